// Saving of VLXDocument: save as, save in place with backups, and the automatic settings backup.

#include "diary/document/vlxdocument.h"

#include "diary/document/connectionfile.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfilecopy.h"
#include "diary/document/projectfileownership.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/workingcopy.h"
#include "platform/files/deferredremoval.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/deferredsync.h"
#include "platform/files/filecopy.h"
#include "platform/files/filelock.h"
#include "platform/files/filegenerations.h"
#include "platform/files/filenames.h"
#include "platform/files/filesystemcalls.h"
#include "platform/files/filewrite.h"
#include "platform/files/pendingfile.h"
#include "platform/files/writability.h"
#include "platform/ui/heldinputwork.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>

using platform::files::DeferredRemoval;
using platform::files::DeferredSideFiles;
using platform::files::DeferredSync;
using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::FileLock;
using platform::files::FileNames;
using platform::files::FileSystemCalls;
using platform::files::FileWrite;
using platform::files::OwnerFile;
using platform::files::PendingFile;
using platform::files::Writability;
using platform::ui::HeldInputWork;
using platform::ui::MessageBox;

namespace {

const int SettingsGenerations = 12;

// Hands the working copy at path to `copy`, through the descriptor its lock keeps open where the lock is on it:
// closing another descriptor of the file would end the connection's record locks, which belong to the process,
// and which a query of a model still reading keeps SQLite from taking again. By its name otherwise.
template <typename Copy>
bool readWorkingCopy(const FileLock *lock, const QString &path, const Copy &copy)
{
    return lock && lock->isOn(path) ? copy(lock->descriptor()) : copy(path);
}

// Writes the project file from the working copy at path, read as readWorkingCopy reads it, and syncs it. The file
// bears the time of the save, not that of the working copy's last edit: it is a new version, and programs that
// compare times (sync clients, backup tools, the Dropbox synchronisation) must not take it for older than the one it
// replaces.
bool writeFromWorkingCopy(const FileLock *lock, const QString &workingCopy, PendingFile &file, QString *reason)
{
    return readWorkingCopy(lock, workingCopy, [&file, reason](const auto &source) {
               return FileCopy::writeInto(source, file, reason, FileCopy::TimeOfCopy);
           })
           && file.sync(reason);
}

// A journal of a working copy that is replaced belongs to it, and would be played into the new one.
bool removeJournalsOf(const WorkingCopy &workingSet, QString *reason)
{
    // So do the fields its report held unsubmitted.
    QFile::remove(workingSet.fieldJournal());
    QFile::remove(workingSet.fieldJournalInUserFolder());
    return DeferredRemoval::remove(workingSet.sqliteJournal()) || errno == ENOENT || FileSystemCalls::fail(reason);
}

// Why the project file at path cannot be saved in place, and the way out.
QString inPlaceRefusal(const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    QString reason;
    switch (VLXDocument::inPlaceObstacle(path)) {
    case VLXDocument::InPlaceObstacle::MissingFolder:
        reason = VLXDocument::tr("Sie können die Datei %1 nicht speichern, da ihr Ordner %2 nicht mehr vorhanden ist.\n")
                     .arg(file, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        break;
    case VLXDocument::InPlaceObstacle::MissingFile:
        reason = VLXDocument::tr("Sie können die Datei %1 nicht speichern, da sie nicht mehr vorhanden ist.\n").arg(file);
        break;
    case VLXDocument::InPlaceObstacle::NoWritePermission:
    case VLXDocument::InPlaceObstacle::None:
        reason = VLXDocument::tr("Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.\n").arg(file);
        break;
    case VLXDocument::InPlaceObstacle::FolderNotWritable:
        reason = VLXDocument::tr("Sie können die Datei %1 nicht speichern, da Sie für ihren Ordner %2 keine "
                                 "Schreibrechte besitzen.\n")
                     .arg(file, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        break;
    }
    return reason
           + VLXDocument::tr("Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\n"
                             "um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.\n");
}

} // namespace

// One save, as its steps hand it on.
struct VLXDocument::SaveRun {
    SaveRun(const QString &path, const QString &openFile)
        : saveAs(!path.isEmpty())
        , target(saveAs ? path : openFile)
        , workingSet(target)
        , otherFile(saveAs && !FileNames::sameFile(path, openFile))
    {
    }

    // Under another name (which may be the open file's own); else in place.
    const bool saveAs;
    // The file written, and its working set.
    const QString target;
    const WorkingCopy workingSet;
    // Saved as a file other than the open one.
    const bool otherFile;
    // Save as: a working copy other than the document's bears the new file's working copy name.
    bool nameTaken = false;
    // In place: the file may not be written.
    bool unwritable = false;
    // Taken for this diary before anything touches it: the owner file of another file saved as.
    std::unique_ptr<OwnerFile> targetOwner;
    // The connection that keeps other writers off the target while the save writes it: the open file's own or
    // targetConnection; null once they are let in.
    std::unique_ptr<ProjectFileConnection> targetConnection;
    ProjectFileConnection *writersKeptOut = nullptr;
    // In place: another program changed the file since the open or the last save.
    bool changedSinceOpen = false;
    // Save as: the user has the document replace the working copy a session left beside the new file.
    bool replaceLeftWorkingCopy = false;
    // Save as from a failing working copy, which the document left for one beside the new file first.
    bool rescued = false;
    // The working copy lost its name, and the save wrote it anew from the connection.
    bool workingCopyGone = false;
    NewWorkingCopy newWorkingCopy = NewWorkingCopy::Kept;
};

int VLXDocument::saveDocument(const QString &path)
{
    if (!awaitWorkingCopy())
        return 2;
    SaveRun save(path, m_filepath);
    save.nameTaken = save.saveAs && workingCopyNameTaken(save.workingSet);
    save.unwritable = !save.saveAs && inPlaceObstacle(m_filepath) != InPlaceObstacle::None;
    if (const int refused = holdSaveTarget(save))
        return refused;
    // From then on other programs may write the file again.
    const auto writersLetIn = qScopeGuard([this, &save] { letWritersIn(save); });
    if (const int refused = keepWritersOut(save))
        return refused;
    if (const int answer = askBeforeSaving(save))
        return answer;
    if (const int failed = writeSavedFile(save))
        return failed;
    return goOnAfterSave(save);
}

int VLXDocument::holdSaveTarget(SaveRun &save)
{
    // Another file is taken for this diary before anything touches it or its working copy; a folder that takes
    // no owner file takes no file either. The open file's owner file stands again where it went, and another
    // diary working on it keeps this one from writing it.
    if (!save.otherFile && !m_filepath.isEmpty()) {
        const bool hadOwner = m_owner != nullptr;
        if (ProjectFileOwnership::hold(mainWindow, WorkingCopy(m_filepath), &m_owner)
            == ProjectFileOwnership::Refused)
            return 1;
        if (!hadOwner)
            watchOwner();
    }
    if (!save.otherFile)
        return 0;
    // A folder that takes no files (a working set in the user's cache tells) takes no file saved as either.
    if (save.workingSet.inUserCache()) {
        SaveFailureBox::show(mainWindow, save.target,
                             tr("Sie haben keine Schreibrechte für ihren Ordner %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(save.target).absolutePath())));
        return 2;
    }
    // A running diary whose two files a tool removed at once is given the time to write them again before the file
    // is taken: its working copy would else count as a crash's leftover, to be replaced or taken up.
    save.workingSet.awaitNaming();
    QString reason;
    // Its owner file is written while the window goes on: a slow share may take long to sync it.
    switch (ProjectFileOwnership::take(mainWindow, save.workingSet, &save.targetOwner, &reason,
                                       HeldInputWork::run)) {
    case ProjectFileOwnership::Refused:
        return 1;
    case ProjectFileOwnership::Unowned:
        SaveFailureBox::show(mainWindow, save.target, reason);
        return 2;
    case ProjectFileOwnership::Taken:
        break;
    }
    return 0;
}

int VLXDocument::keepWritersOut(SaveRun &save)
{
    // No other program may write the file from here until the new one has taken its place: a write it committed
    // then would go into the former file, the backup. One under way is waited for, and what it changed asked about.
    // The file's own connection, kept since the open, knows what other programs committed meanwhile.
    if (save.unwritable)
        return 0;
    setWaitCursorHoldingInput();
    // Also for a save as onto the open file, whose connection would keep its write-ahead log open.
    if (m_fileConnection && !save.otherFile) {
        m_fileConnection->begin(ProjectFileConnection::Writing);
        save.writersKeptOut = m_fileConnection.get();
    } else {
        save.targetConnection = std::make_unique<ProjectFileConnection>(save.target, ProjectFileConnection::Writing);
        save.writersKeptOut = save.targetConnection.get();
    }
    restoreCursorHoldingInput();
    // The events the wait cursor let through may have brought the check's verdict: a damaged file is closed.
    if (!m_stateValid)
        return 2;
    if (const int refused = refuseWhenNotHeld(*save.writersKeptOut, save.target))
        return refused;
    save.changedSinceOpen = !save.saveAs && save.writersKeptOut == m_fileConnection.get()
                            && m_fileConnection->changedSinceRemembered();
    return 0;
}

void VLXDocument::letWritersIn(SaveRun &save)
{
    // A check that closes a damaged file under the save takes the file's connection with it.
    if (save.writersKeptOut
        && (save.writersKeptOut == save.targetConnection.get() || save.writersKeptOut == m_fileConnection.get()))
        save.writersKeptOut->end();
    save.writersKeptOut = nullptr;
    save.targetConnection.reset();
}

void VLXDocument::releaseSaveTarget(SaveRun &save)
{
    if (save.writersKeptOut && save.writersKeptOut == m_fileConnection.get())
        m_fileConnection.reset();
    save.writersKeptOut = nullptr;
    save.targetConnection.reset();
}

int VLXDocument::askBeforeSaving(SaveRun &save)
{
    // The check of the opened file goes on while the new file is written, and no file is replaced before it has
    // passed. A question lets the event loop run, where a check that fails would close the document under the
    // save: then it is decided first, a damaged file closed here.
    const bool asks = save.nameTaken || save.unwritable || save.changedSinceOpen || m_migrated;
    if ((asks || (m_fileCheck && m_fileCheck->isFinished())) && !settleFileCheck())
        return 2;
    // Checked before anything is written, so that the refusal leaves the document open.
    if (const int answer = settleLeftWorkingCopy(save))
        return answer;

    setFileVersion(QStringLiteral("0.2"));

    if (save.unwritable) {
        MessageBox::warning(mainWindow, tr("Speicher-Fehler"), inPlaceRefusal(m_filepath), QMessageBox::Ok);
        return 1;
    }
    if (save.changedSinceOpen && !confirmOverwritingChangedFile())
        return SaveUnderAnotherName;
    if (m_migrated
        && MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                               tr("Das Dokument wurde mit einer früheren Programmversion erstellt.\n"
                                  "Wenn Sie das Dokument jetzt speichern, wird es im aktuellen Dateiformat gespeichert.\n"
                                  "Sie können das Dokument dann nicht mehr mit füheren Programmversionen bearbeiten.\n\n"
                                  "Vorgang fortsetzen?"),
                               QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return 1;
    return 0;
}

int VLXDocument::settleLeftWorkingCopy(SaveRun &save)
{
    if (!save.nameTaken)
        return 0;
    switch (save.workingSet.verdict(m_filepathWorkingCopy)) {
    case WorkingCopy::Verdict::HeldByRunning: {
        // Another running program works on it: it is neither taken up nor replaced from here.
        const QString leftWorkingCopy = save.workingSet.path();
        SaveFailureBox::show(mainWindow, save.target,
                             tr("Sie ist in einem anderen laufenden Werklog geöffnet: %1. Es bearbeitet ihre "
                                "Arbeitskopie %2.")
                                 .arg(ProjectFileOwnership::lockHolder(save.workingSet),
                                      QDir::toNativeSeparators(leftWorkingCopy)));
        return 2;
    }
    case WorkingCopy::Verdict::LeftByEnded:
        break;
    case WorkingCopy::Verdict::None:
    case WorkingCopy::Verdict::Own:
        return 0;
    }
    const int answer = askAboutLeftWorkingCopy(save.workingSet);
    if (answer == 0)
        return TakeUpLeftWorkingCopy;
    if (answer != 1)
        return 1;
    save.replaceLeftWorkingCopy = true;
    return 0;
}

int VLXDocument::writeSavedFile(SaveRun &save)
{
    // The files are written from the working copy while the document stays open on it: a failure leaves
    // the document as it was, and only a complete save goes on with it on another working copy.
    database().commit();
    QString reason;
    // Saved as from a working copy whose disk fails, the document first goes on with a working copy beside the new
    // file, from where the save goes on as from its own file.
    save.rescued = save.saveAs && !workingCopyFailure().isEmpty();
    if (save.rescued) {
        const QString refusal = saveAsRefusal();
        if (!refusal.isEmpty()) {
            SaveFailureBox::show(mainWindow, save.target, refusal + QStringLiteral(".\n\n") + keptWhileDiskFails());
            return 2;
        }
        if (!takeWorkingCopyBeside(save.workingSet, save.replaceLeftWorkingCopy, &reason)) {
            SaveFailureBox::show(mainWindow, save.target, reason);
            return 2;
        }
        save.replaceLeftWorkingCopy = false;
    }
    // A name the old working copy lost may be another's by now.
    save.workingCopyGone = ConnectionFile::isGone(database());
    save.newWorkingCopy =
        save.saveAs ? newWorkingCopyFor(save.workingSet, save.workingCopyGone) : NewWorkingCopy::Kept;
    // A file system that replaces no file that is open (smbnetfs) gets the target closed first: from then on other
    // programs may write it again.
    const auto releaseTarget = [this, &save] { releaseSaveTarget(save); };
    const bool written =
        save.saveAs ? writeFileAs(save.workingSet, save.newWorkingCopy, save.replaceLeftWorkingCopy, releaseTarget,
                                  &reason)
                    : writeFileInPlace(save.writersKeptOut->descriptor(), releaseTarget, &reason);
    // A failed save may have touched the file itself (its backup name made and taken back): as long as nothing
    // else did, that is what it was and is again.
    if (!written && m_stateValid && m_fileConnection && save.writersKeptOut == m_fileConnection.get()
        && !save.changedSinceOpen)
        m_fileConnection->remember();
    letWritersIn(save);
    if (written)
        return 0;
    // Refused for a damaged file, the save closes it, unless its check has closed it already.
    if (!m_stateValid || !settleFileCheck())
        return 2;
    relockWorkingCopy();
    SaveFailureBox::show(mainWindow, save.target, reason);
    return 2;
}

int VLXDocument::goOnAfterSave(SaveRun &save)
{
    // The new file is in place: the former one, under its backup name now, is let go, and the new one remembered.
    m_fileConnection = ProjectFileConnection::remembering(save.target);
    save.workingSet.removeLeftovers();
    // It is in the current format: a later save has nothing to ask about it.
    m_migrated = false;

    // Saved in place from the working copy the connection works on, the document goes on as it is: nothing it
    // shows is read anew.
    if (!save.saveAs && !ConnectionFile::isGone(database())) {
        // Where the working copy was read by its name, that ended the connection's locks, which belong to the process.
        relockWorkingCopy(true);
        m_stateNew = false;
        exportSettings();
        documentModified = false;
        return 0;
    }
    return goOnWithNewWorkingCopy(save);
}

int VLXDocument::goOnWithNewWorkingCopy(SaveRun &save)
{
    // Saved as another file, or from a working copy written anew, the document goes on with it: the connection is
    // opened on the new working copy, and the models read from it, while what the window shows of them stays. The
    // window is painted and its timers run once more before, while it still shows the document on its former copy.
    processEventsHoldingInput();
    const QString previousWorkingCopy = m_filepathWorkingCopy;
    // Whatever the working copy holds is in the file now: closing it need not wait for the disk.
    QSqlQuery(database()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    database().close();
    // The former file's owner file goes once its working copy has, and then a folder they took in the user's cache.
    const WorkingCopy previousWorkingSet(m_filepath);
    const auto previousFolderLeft = qScopeGuard([&save, &previousWorkingSet] {
        if (save.otherFile && previousWorkingSet.inUserCache())
            previousWorkingSet.removeLeftovers();
    });
    std::unique_ptr<OwnerFile> previousOwner;
    if (save.saveAs) {
        m_filepath = save.target;
        m_filepathWorkingCopy = save.workingSet.path();
    }
    if (save.otherFile) {
        previousOwner = std::move(m_owner);
        m_owner = std::move(save.targetOwner);
        watchOwner();
    }
    // The working copy, closed, takes the new file's name on its file system, which copies nothing. The file is
    // saved: a working copy that can be neither moved nor copied after all closes the document.
    QString reason;
    if (save.newWorkingCopy == NewWorkingCopy::Moved
        && !moveWorkingCopy(previousWorkingCopy, save.replaceLeftWorkingCopy, &reason)) {
        closeDocument();
        SaveFailureBox::show(mainWindow, m_filepathWorkingCopy, reason);
        return 2;
    }
    // A new working copy, or one written anew from the connection, is locked in place of the former, which a copy
    // leaves behind.
    if (!m_workingCopyLock || !m_workingCopyLock->isOn(m_filepathWorkingCopy))
        m_workingCopyLock = std::make_unique<FileLock>(m_filepathWorkingCopy);
    if (save.newWorkingCopy != NewWorkingCopy::Kept && !save.workingCopyGone && QFileInfo::exists(previousWorkingCopy))
        DeferredRemoval::remove(previousWorkingCopy);

    exportSettings();

    // Nor need the connection's first write, for the same reason. The file is saved: a connection that cannot be
    // opened on its copy closes the document.
    if (!reconnect(m_filepathWorkingCopy, true, workingCopyTakesRecordLocks())) {
        const QString failure = database().lastError().text();
        closeDocument();
        SaveFailureBox::show(mainWindow, m_filepathWorkingCopy, failure);
        return 2;
    }
    m_stateNew = false;
    // The rescue's submits selected their models anew.
    m_modelsReadAnew = !reselectModels() || save.rescued;
    emit documentFileChanged(this);
    documentModified = false;
    return 0;
}

bool VLXDocument::copyFileTo(const QString &target, QString *reason) const
{
    // Copied as the open copies it, through the file's own connection: closing another descriptor of the file would
    // end the connection's locks, which belong to the process, and what other programs committed may be in the
    // write-ahead log that connection keeps alive.
    // What another program's log holds goes into the file first: the copy then has the file's bytes and time, and
    // no checkpoint when the last connection closes changes the file after the copy.
    if (m_fileConnection && m_fileConnection->descriptor() >= 0 && m_fileConnection->bearsTheName()) {
        QString failure;
        if (!m_fileConnection->checkpointLog(&failure)) {
            if (reason)
                *reason = failure;
            return false;
        }
        return ProjectFileCopy::makeThrough(*m_fileConnection, target, reason) == ProjectFileCopy::Copied;
    }
    return FileCopy::copy(m_filepath, target, reason);
}

int VLXDocument::refuseWhenNotHeld(const ProjectFileConnection &writersKeptOut, const QString &target)
{
    switch (writersKeptOut.outcome()) {
    case ProjectFileConnection::Busy:
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Die Datei %1 wird gerade von einem anderen Programm geschrieben und wurde nicht "
                               "gespeichert.\nVersuchen Sie es später noch einmal.")
                                .arg(QDir::toNativeSeparators(target)),
                            QMessageBox::Ok);
        return 1;
    case ProjectFileConnection::LogKeptAlive:
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Die Datei %1 ist noch in einem anderen Programm geöffnet, das ihre Änderungen in der "
                               "Protokolldatei %2 führt, und wurde nicht gespeichert.\nSchließen Sie die Datei in dem "
                               "anderen Programm und versuchen Sie es dann noch einmal.")
                                .arg(QDir::toNativeSeparators(target),
                                     QDir::toNativeSeparators(target + QStringLiteral("-wal"))),
                            QMessageBox::Ok);
        return 1;
    case ProjectFileConnection::Failed:
        SaveFailureBox::show(mainWindow, target, writersKeptOut.failure());
        return 2;
    default:
        return 0;
    }
}

int VLXDocument::askAboutLeftWorkingCopy(const WorkingCopy &workingSet)
{
    platform::ui::MessageRequest request;
    request.parent = mainWindow;
    request.icon = QMessageBox::Warning;
    request.title = tr("Datei-Warnung");
    request.text =
        tr("Neben der Datei %1 liegt die Arbeitskopie %2 einer Sitzung, die nicht ordnungsgemäß beendet wurde. "
           "Sie enthält die Änderungen dieser Sitzung, die nicht gespeichert wurden.\n\n"
           "Übernehmen: Die Datei wird mit dieser Arbeitskopie geöffnet. Das aktuelle Dokument wird vorher "
           "geschlossen; seine Änderungen können Sie dabei speichern.\n"
           "Ersetzen: Das aktuelle Dokument wird unter diesem Namen gespeichert und ersetzt die Arbeitskopie.")
            .arg(QDir::toNativeSeparators(workingSet.projectFile()), QDir::toNativeSeparators(workingSet.path()));
    request.buttons = QMessageBox::NoButton;
    request.customButtons = {{tr("Übernehmen"), QMessageBox::AcceptRole},
                             {tr("Ersetzen"), QMessageBox::DestructiveRole},
                             {tr("Abbrechen"), QMessageBox::RejectRole}};
    request.defaultCustomButton = 0;
    return MessageBox::ask(request).customButton;
}

bool VLXDocument::confirmOverwritingChangedFile()
{
    platform::ui::MessageRequest request;
    request.parent = mainWindow;
    request.icon = QMessageBox::Warning;
    request.title = tr("Datei-Warnung");
    request.text = tr("Die Datei %1 wurde seit dem Öffnen von einem anderen Programm geändert oder ersetzt.\n"
                      "Wenn Sie sie überschreiben, gehen diese Änderungen verloren.\n"
                      "Wenn Sie das Dokument unter einem anderen Namen speichern, bleiben beide erhalten.")
                       .arg(QDir::toNativeSeparators(m_filepath));
    request.buttons = QMessageBox::NoButton;
    // Escape keeps both, as the default does.
    request.customButtons = {{tr("Überschreiben"), QMessageBox::AcceptRole},
                             {tr("Unter anderem Namen speichern"), QMessageBox::RejectRole}};
    request.defaultCustomButton = 1;
    return MessageBox::ask(request).customButton == 0;
}

VLXDocument::InPlaceObstacle VLXDocument::inPlaceObstacle(const QString &path)
{
    // A new document has no file yet, which is no file gone.
    const QFileInfo info(path);
    if (path.isEmpty())
        return InPlaceObstacle::NoWritePermission;
    if (!info.exists())
        return info.dir().exists() ? InPlaceObstacle::MissingFile : InPlaceObstacle::MissingFolder;
    if (!Writability::isWritable(path))
        return InPlaceObstacle::NoWritePermission;
    return Writability::isWritable(info.absolutePath()) ? InPlaceObstacle::None : InPlaceObstacle::FolderNotWritable;
}

bool VLXDocument::workingCopyNameTaken(const WorkingCopy &workingSet) const
{
    const QFileInfo workingCopy(workingSet.path());
    return workingCopy.exists() && workingCopy != QFileInfo(m_filepathWorkingCopy);
}

VLXDocument::NewWorkingCopy VLXDocument::newWorkingCopyFor(const WorkingCopy &workingSet, bool workingCopyGone) const
{
    if (workingCopyGone)
        return NewWorkingCopy::FromConnection;
    const QString workingCopy = workingSet.path();
    // Saving as the own file keeps the working copy that already bears the name.
    if (FileNames::sameFile(workingCopy, m_filepathWorkingCopy))
        return NewWorkingCopy::Kept;
    struct stat current {};
    struct stat folder {};
    const bool oneFileSystem =
        ::stat(QFile::encodeName(m_filepathWorkingCopy).constData(), &current) == 0
        && ::stat(QFile::encodeName(QFileInfo(workingCopy).absolutePath()).constData(), &folder) == 0
        && current.st_dev == folder.st_dev;
    return oneFileSystem ? NewWorkingCopy::Moved : NewWorkingCopy::Copied;
}

bool VLXDocument::writeFileAs(const WorkingCopy &workingSet, NewWorkingCopy newWorkingCopy,
                              bool replaceLeftWorkingCopy, const std::function<void()> &releaseTarget, QString *reason)
{
    const QString workingCopy = workingSet.path();
    if (replaceLeftWorkingCopy && !removeJournalsOf(workingSet, reason))
        return false;
    // A copy onto another file system is whole before the file is written, so that a copy that fails half-way
    // leaves the document as it was.
    const bool gone = newWorkingCopy == NewWorkingCopy::FromConnection;
    const bool copied = newWorkingCopy == NewWorkingCopy::Copied;
    if (gone && !ConnectionFile::copyTo(database(), workingCopy, reason))
        return false;
    PendingFile file(workingSet.projectFile());
    file.releaseTargetWhenBusy(releaseTarget);
    const auto writeNewFile = [&] {
        const QString source = gone ? workingCopy : m_filepathWorkingCopy;
        return (!copied || copyWorkingCopy(m_filepathWorkingCopy, workingCopy, replaceLeftWorkingCopy, reason))
               && writeFromWorkingCopy(m_workingCopyLock.get(), source, file, reason);
    };
    if (writeWhileWindowGoesOn(writeNewFile) && fileCheckPasses() && file.replaceTarget(reason))
        return true;
    if (gone || copied)
        QFile::remove(workingCopy);
    return false;
}

QString VLXDocument::workingCopyFailure() const
{
    // The disk's own error where the working copy cannot be read: SQLite may name that of a later call, or take a
    // page the disk did not give for a damaged one. Read through the lock's descriptor: closing another would end
    // the connection's locks.
    char byte = 0;
    QString reason;
    if (m_workingCopyLock && m_workingCopyLock->isOn(m_filepathWorkingCopy)
        && FileSystemCalls::current().readAt(m_workingCopyLock->descriptor(), &byte, 1, 0) < 0) {
        FileSystemCalls::fail(&reason);
        return reason;
    }
    // The fields the report holds unsubmitted were refused.
    if (!m_fieldJournal->refusal().isEmpty())
        return m_fieldJournal->refusal();
    // So were edits that wait in their models.
    for (VLXSqlTableModel *model : models()) {
        if (!model->isDirty())
            continue;
        reason = ConnectionFile::fileFailure(database(), model->lastError());
        if (!reason.isEmpty())
            return reason;
    }
    return reason;
}

QString VLXDocument::saveAsRefusal() const
{
    // Reads every page, from the connection's cache where it holds it.
    QSqlQuery check(database());
    if (check.exec(QStringLiteral("PRAGMA quick_check(1)")))
        return QString();
    QString reason = workingCopyFailure();
    if (reason.isEmpty())
        reason = ConnectionFile::fileFailure(database(), check.lastError());
    if (reason.isEmpty())
        reason = check.lastError().text();
    return tr("'Speichern unter' ist nicht möglich, da das Dokument nicht mehr ganz aus der Arbeitskopie gelesen "
              "werden kann: %1")
        .arg(reason);
}

QString VLXDocument::keptWhileDiskFails() const
{
    QString text = tr("Die Änderungen seit dem letzten Speichern bleiben ungespeichert in der Arbeitskopie %1")
                       .arg(QDir::toNativeSeparators(m_filepathWorkingCopy));
    if (!m_fieldJournal->place().isEmpty())
        text += tr(", die Eingaben im Bericht in %1").arg(QDir::toNativeSeparators(m_fieldJournal->place()));
    return text
           + tr(". Beim nächsten Öffnen der Datei %1 werden sie wieder angeboten, sobald ihr Datenträger wieder "
                "erreichbar ist.")
                 .arg(QDir::toNativeSeparators(m_filepath));
}

QString VLXDocument::saveAsWhileDiskFails() const
{
    const QString refusal = saveAsRefusal();
    return refusal.isEmpty()
               ? tr("Mit 'Speichern unter' auf einem anderen Datenträger werden sie mit dem Dokument gespeichert.")
               : refusal + QLatin1Char('.');
}

bool VLXDocument::takeWorkingCopyBeside(const WorkingCopy &workingSet, bool replaceLeftWorkingCopy, QString *reason)
{
    const QString workingCopy = workingSet.path();
    // What the connection still reads, from its cache where the disk fails, is the document but for the refused
    // edits.
    if ((replaceLeftWorkingCopy && !removeJournalsOf(workingSet, reason))
        || !ConnectionFile::copyTo(database(), workingCopy, reason))
        return false;
    // The failing working copy is left as it is, only let go.
    database().close();
    m_workingCopyLock = std::make_unique<FileLock>(workingCopy);
    m_filepathWorkingCopy = workingCopy;
    if (!reconnect(workingCopy, true, workingCopyTakesRecordLocks())) {
        *reason = database().lastError().text();
        closeDocument();
        return false;
    }
    reselectModels(true);
    for (VLXSqlTableModel *model : models()) {
        if (model->isDirty() && !model->submitAllLogged()) {
            const QString failure = ConnectionFile::fileFailure(database(), model->lastError());
            *reason = failure.isEmpty() ? model->lastError().text() : failure;
            return false;
        }
    }
    return true;
}

bool VLXDocument::copyWorkingCopy(const QString &source, const QString &target, bool replace, QString *reason) const
{
    return readWorkingCopy(m_workingCopyLock.get(), source, [&target, replace, reason](const auto &from) {
        return replace ? FileCopy::replace(from, target, reason) : FileCopy::copy(from, target, reason);
    });
}

bool VLXDocument::writeWhileWindowGoesOn(const std::function<bool()> &write)
{
    // Only files are touched in the thread, the connection stays with this one: what the events might write into
    // the working copy comes from the user's input, which waits.
    ProjectFileCheck *check = m_fileCheck;
    if (check)
        check->start();
    bool written = false;
    m_writingFile = true;
    HeldInputWork::run([&] {
        written = write();
        if (check)
            check->awaitStarted();
    });
    m_writingFile = false;
    return written && m_stateValid;
}

bool VLXDocument::moveWorkingCopy(const QString &previous, bool replaceLeftWorkingCopy, QString *reason)
{
    return FileSystemCalls::current().rename(QFile::encodeName(previous).constData(),
                                             QFile::encodeName(m_filepathWorkingCopy).constData())
               == 0
           || copyWorkingCopy(previous, m_filepathWorkingCopy, replaceLeftWorkingCopy, reason);
}

bool VLXDocument::writeFileInPlace(int fileDescriptor, const std::function<void()> &releaseFile, QString *reason)
{
    setWaitCursorHoldingInput();
    const int backups = ProjectBackups::keptCount();
    // The file is written from the working copy, which first comes back from the connection if it lost its name.
    PendingFile file(m_filepath);
    file.releaseTargetWhenBusy(releaseFile);
    std::shared_ptr<PendingFile> previous;
    const auto writeNewFile = [&] {
        return writeFromWorkingCopy(m_workingCopyLock.get(), m_filepathWorkingCopy, file, reason)
               && ProjectBackups::keepPrevious(m_filepath, fileDescriptor, backups, &previous, reason);
    };
    // The events the wait cursor let through may have brought the check's verdict, which closes a damaged file.
    const bool written = m_stateValid
        && (!ConnectionFile::isGone(database()) || ConnectionFile::copyTo(database(), m_filepathWorkingCopy, reason))
        && writeWhileWindowGoesOn(writeNewFile) && fileCheckPasses()
        && ProjectBackups::replaceKeeping(file, previous, backups, reason);
    restoreCursorHoldingInput();
    return written;
}

void VLXDocument::relockWorkingCopy(bool saved)
{
    // POSIX locks belong to the process, so closing any descriptor of the file ended the connection's
    // locks without its knowledge. Released and taken again, they keep other processes out once more.
    QSqlQuery query(database());
    query.exec(QStringLiteral("PRAGMA locking_mode = NORMAL"));
    query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    query.exec(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
    query.exec(QStringLiteral("COMMIT TRANSACTION"));
    // Back in normal locking mode SQLite closed the journal. The working copy just saved whole need not wait for
    // the disk: the file holds what it holds.
    ConnectionFile::openJournal(database(), saved);
}

bool VLXDocument::exportSettings()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir(folder).exists() && !QDir().mkpath(folder)) {
        MessageBox::critical(nullptr, tr("Fehler"),
                             tr("Ordner %1 \nzum Speichern der Einstellungen konnte nicht angelegt werden!").arg(folder),
                             QMessageBox::Ok);
        return false;
    }
    const QString base = QDir(folder).absoluteFilePath(QStringLiteral("WLG-Settings"));
    const auto generation = [base](int number) {
        return QStringLiteral("%1.%2.sxf").arg(base, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    };
    // The settings as they are now, written once the user has the window again; nor is their way to the disk
    // waited for.
    const QByteArray content = settingsExchangeContent();
    DeferredSideFiles::add([generation, content] {
        FileGenerations::shift(generation, 1, SettingsGenerations);
        if (FileWrite::replace(generation(1), content, nullptr, PendingFile::NoSync))
            DeferredSync::sync(generation(1));
    });
    return true;
}
