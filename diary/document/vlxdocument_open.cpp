// Opening a project file: its working copy, the connection, the migration and the fix-ups of older files.

#include "diary/document/vlxdocument.h"

#include "diary/document/connectionfile.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/fieldjournal.h"
#include "diary/document/helpers.h"
#include "diary/document/leftchanges.h"
#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfilecopy.h"
#include "diary/document/projectfileownership.h"
#include "diary/document/transactionguard.h"
#include "diary/document/unsavedclosenote.h"
#include "diary/document/unwrittenworkingcopy.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/workingcopyinadvance.h"
#include "diary/document/workingcopy.h"
#include "platform/files/filelock.h"
#include "platform/files/writability.h"
#include "platform/ui/heldinputwork.h"
#include "platform/ui/heldwindowpaints.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/waitbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using platform::files::FileLock;
using platform::files::OwnerFile;
using platform::files::Writability;
using platform::ui::HeldInputWork;
using platform::ui::HeldWindowPaints;
using platform::ui::MessageBox;
using platform::ui::WaitBox;

namespace {

// The facts read beside the copy. The window runs its timers meanwhile, once at least, and keeps its picture until
// the document is open, while what the user types or clicks, and a close of the window, wait for the open's end.
VLXDocument::StoredFacts awaitFacts(WorkingCopyInAdvance *copy)
{
    const HeldWindowPaints paintsHeld(mainWindow);
    processEventsHoldingInput();
    VLXDocument::StoredFacts facts;
    HeldInputWork::run([copy, &facts] { facts = copy->facts(); });
    return facts;
}

} // namespace

bool VLXDocument::openDocument(const QString &path)
{
    return openDocument(path, nullptr);
}

bool VLXDocument::openDocument(const QString &path, std::unique_ptr<WorkingCopyInAdvance> copyInAdvance)
{
    m_openRefusalShown = false;
    m_openCancelled = false;
    if (m_stateValid || !QFileInfo::exists(path))
        return false;
    m_ownerOnFailingDisk.reset();
    // The window is painted once the document is open, not before with the one just closed.
    setWaitCursorUnpainted();
    const WorkingCopy workingSet(path);
    workingSet.makePlace();
    const QString workingCopy = workingSet.path();
    std::unique_ptr<UnwrittenWorkingCopy> unwritten;
    const bool opened = openWorkingCopy(workingSet, copyInAdvance.get(), &unwritten);
    // What the user typed or clicked meanwhile reaches the window once the open has ended.
    restoreCursorHoldingInput();
    if (!followFileCheck(opened, workingCopy)) {
        m_owner.reset();
        return false;
    }
    watchOwner();
    workingSet.removeLeftovers();
    // Not for a document the events above closed.
    if (unwritten && m_stateValid) {
        m_unwritten = std::move(unwritten);
        // The window goes on with the document while the copy is still being written. Once the event loop learns
        // that it is, the connection works on it and lets the copying thread end; once that thread has ended, the
        // copy is taken up without waiting for it.
        m_copyInAdvance = std::move(copyInAdvance);
        m_copyInAdvance->whenWritten([this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_unwritten && m_copyInAdvance->isWritten())
                        m_unwritten->takeUp();
                },
                Qt::QueuedConnection);
        });
        m_copyInAdvance->whenDone([this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_unwritten && m_copyInAdvance->isDone())
                        takeUpWorkingCopy();
                },
                Qt::QueuedConnection);
        });
    }

    if (!m_changesTakenUp.isEmpty() && m_stateValid) {
        const QString file = QDir::toNativeSeparators(path);
        const QString left =
            m_closedUnsaved
                ? tr("Beim letzten Schließen der Datei %1 konnten die Änderungen nicht gespeichert werden: %2.")
                      .arg(file, *m_closedUnsaved)
                : tr("Werklog wurde beendet, ohne die Datei %1 zu schließen.").arg(file);
        MessageBox::information(mainWindow, tr("Wiederhergestellte Änderungen"),
                                tr("%1 Was dabei nicht gespeichert war, ist wieder da:\n\n%2\n\nDiese Änderungen "
                                   "sind noch nicht in der Datei gespeichert. Speichern Sie das Dokument, um sie zu "
                                   "behalten.")
                                    .arg(left, QStringLiteral("- ") + m_changesTakenUp.join(QStringLiteral("\n- "))),
                                QMessageBox::Ok);
    }
    if (!m_triggersRemoved.isEmpty()) {
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Die Datei %1 enthält Trigger, die bei Ihren Änderungen eigene Befehle ausführen "
                               "würden:\n%2\nSie wurden aus der Arbeitskopie entfernt und fehlen der Datei, sobald "
                               "Sie sie speichern. Alles andere in der Datei bleibt erhalten.")
                                .arg(QDir::toNativeSeparators(path), m_triggersRemoved.join(QLatin1Char('\n'))),
                            QMessageBox::Ok);
    }
    if (m_migrated) {
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Sie öffnen ein Dokument, das mit einer früheren Programmversion erstellt wurde.\n"
                               "Wenn Sie das Dokument speichern, wird es im aktuellen Dateiformat gespeichert.\n"
                               "Sie können das Dokument dann nicht mehr mit füheren Programmversionen bearbeiten.\n"),
                            QMessageBox::Ok);
    }
    // Opened, also where the events since closed the document again: its user did, or a copy that failed did with
    // its own box.
    return true;
}

bool VLXDocument::awaitWorkingCopy()
{
    if (m_unwritten) {
        // Shown by the loop's paints; what the user does meanwhile waits for the copy.
        setWaitCursorUnpainted();
        while (m_unwritten && !m_copyInAdvance->isWritten())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        restoreCursor();
        if (m_unwritten)
            takeUpWorkingCopy();
    }
    return m_stateValid;
}

bool VLXDocument::openWorkingCopy(const WorkingCopy &workingSet, WorkingCopyInAdvance *copyInAdvance,
                                  std::unique_ptr<UnwrittenWorkingCopy> *stillWritten)
{
    const QString &path = workingSet.projectFile();
    const QString workingCopy = workingSet.path();
    bool copiedNow = true;
    std::unique_ptr<ProjectFileConnection> fileConnection;
    // A copy still being written is opened already: the open reads the file meanwhile.
    std::unique_ptr<UnwrittenWorkingCopy> unwritten;
    QString reason;
    ProjectFileCopy::Result copied = ProjectFileCopy::Copied;
    // A copy of another diary's file is not taken: the open below names that diary.
    const bool copiedInAdvance =
        copyInAdvance && copyInAdvance->workingCopy() == workingCopy && copyInAdvance->owned();
    // Nothing touches the working copy before the file is this diary's. A working copy another diary marks as its
    // own is left to it even where the owner file beside the file was removed meanwhile; one named by neither is
    // given the time a running diary takes to name it again before it counts as a crash's leftover.
    if (!copiedInAdvance)
        workingSet.awaitNaming();
    if (copiedInAdvance) {
        m_owner = copyInAdvance->takeOwner();
    } else if (const std::optional<OwnerFile::Owner> marker = workingSet.markedByRunning()) {
        m_openRefusalShown = true;
        ProjectFileOwnership::showHeld(mainWindow, workingSet.projectFile(), *marker);
        return false;
    } else if (ProjectFileOwnership::take(mainWindow, workingSet, &m_owner)
               == ProjectFileOwnership::Refused) {
        m_openRefusalShown = true;
        return false;
    }
    if (copiedInAdvance) {
        // The file holds what its copy will: what the open needs of it is read while the copy is being written.
        // The window keeps its picture meanwhile, not painted with the document before closed; what the user does
        // waits for the open's end.
        const HeldWindowPaints paintsHeld(mainWindow);
        HeldInputWork::run([&] {
            copied = copyInAdvance->beginReading(&unwritten, &fileConnection, &reason,
                                                 [this, workingCopy] { return takeWorkingCopyLock(workingCopy); });
        });
    } else {
        // A working copy left by an earlier run holds that run's changes and is taken as it is, unless damaged.
        if (!takeUpLeftWorkingCopy(workingSet))
            return false;
        copiedNow = !QFileInfo::exists(workingCopy);
        if (copiedNow)
            copied = ProjectFileCopy::make(path, workingCopy, &fileConnection, &reason);
        else
            fileConnection = ProjectFileConnection::remembering(path);
    }
    if (copied == ProjectFileCopy::Busy) {
        m_openRefusalShown = true;
        restoreCursor();
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Die Datei %1 wird gerade von einem anderen Programm geschrieben und wurde nicht "
                               "geöffnet.\nVersuchen Sie es später noch einmal.")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Ok);
        setWaitCursor();
        return false;
    }
    if (copied != ProjectFileCopy::Copied) {
        if (!reason.isEmpty())
            showOpenFailure(path, openFailureReason(workingSet, reason));
        return false;
    }
    // A journal without its database would be played into the fresh copy as if it belonged to it.
    if (copiedNow)
        QFile::remove(workingSet.sqliteJournal());
    // The fields a crashed diary's report held unsubmitted belong to the copy it left.
    m_fieldJournal->open(workingSet, !copiedNow);
    // A copy left by a close that could not save it is told of as such; a fresh copy takes its note away too.
    const std::optional<QString> closedUnsaved = UnsavedCloseNote::takeUp(workingSet);
    m_closedUnsaved = copiedNow ? std::nullopt : closedUnsaved;
    if (!unwritten) {
        // Another diary may have taken up a copy made just now before it was locked: then it is that diary's.
        if (copiedNow && !lockWorkingCopy(workingSet))
            return false;
        prepareWorkingCopy(path, workingCopy, copiedNow, fileConnection->recordLocksWork());
    }
    // A copy made by this open holds nothing but the file: an open that refuses the file leaves nothing behind.
    const auto refuse = [this, copiedNow, &workingSet, &workingCopy, &unwritten] {
        releaseConnection();
        // A copy another diary took up once it was written stays its own.
        const bool heldElsewhere = unwritten && unwritten->isHeldElsewhere();
        unwritten.reset();
        if (heldElsewhere) {
            showOpenedElsewhere(workingSet);
        } else if (copiedNow) {
            QFile::remove(workingCopy);
            QFile::remove(workingSet.sqliteJournal());
        }
        m_workingCopyLock.reset();
        return false;
    };

    warnWhenReadOnly(workingSet);

    if (!openConnection(workingCopy, copiedNow,
                        unwritten ? copyInAdvance->recordLocksWork() : workingCopyTakesRecordLocks(),
                        unwritten.get())) {
        MessageBox::warning(nullptr, tr("DB Error"), database().lastError().text(), QMessageBox::Ok);
        return refuse();
    }
    if (!diaryTablesAreTables(path) || !hasRequiredTables() || !dropTriggers())
        return refuse();
    if (!migrateSchema()) {
        // The working copy keeps the steps that went through; its next open goes on from there.
        releaseConnection();
        unwritten.reset();
        m_workingCopyLock.reset();
        return false;
    }
    // What a crash left is told once the document shows; the typed fields go back into the report as it opens. A
    // copy this open migrated differs from its older file in every converted row: its box is the migration's.
    m_changesTakenUp =
        copiedNow || m_migrated ? QStringList() : LeftChanges(database(), path,
                                            m_fieldJournal->tookUpChanges() ? m_fieldJournal->takenUpEntry() : 0)
                                    .lines();

    // The connection is opened, its schema brought up to date and the models read while the facts are still being
    // read from the file. Facts read before another program's write are dropped, and so are those a migration may
    // have changed: the open then reads them anew. The reports are read along their ids until the facts tell
    // whether that is the list's order; if not, they are read again in it. Their count comes with the facts too.
    const bool factsAwaited = copiedInAdvance && !m_migrated;
    createModels(true, factsAwaited, false);
    if (!selectReportsWaiting(path)) {
        deleteModels();
        return refuse();
    }
    const StoredFacts facts = factsAwaited ? awaitFacts(copyInAdvance) : StoredFacts();
    const bool readAlongIds = m_modelEntryAll->readsAlongIds();
    m_modelEntryAll->assumeIdsRiseWith(QString());
    m_modelEntryAll->awaitCount(false);
    if (readAlongIds && !facts.numbersRiseWithIds)
        m_modelEntryAll->select();
    else if (factsAwaited)
        m_modelEntryAll->countSelected(facts.reportCount);
    if (!unwritten)
        m_fileConnection = std::move(fileConnection);
    m_stateValid = true;
    m_stateNew = false;
    m_filepath = path;
    m_filepathWorkingCopy = workingCopy;
    // The folder for exported pictures; the empty suffix leaves its name ending in a point.
    m_tempFolder = tempFileName(QStringLiteral(""));
    QFile::remove(m_tempFolder);
    QDir().mkpath(m_tempFolder);

    readFileVersion();
    // The fix-ups come first, so that whoever fills views from the document finds it complete.
    const bool frozen = freezeCompaniesOfLockedEntries();
    if (!facts.photosInOrder)
        renumberPhotoPositions();
    // The dates serve those who learn of the open; later changes are the model's to read. The numbers serve the
    // list's fit of its number column, until a submission.
    m_modelEntryAll->setStoredDates(facts.reportDates);
    m_modelEntryAll->setStoredNumbers(facts.reportNumbers);
    emit documentOpened(this);
    m_modelEntryAll->setStoredDates(std::nullopt);
    // A working copy left by an earlier run holds changes the file never got: closing asks for them.
    documentModified = frozen || !copiedNow;
    *stillWritten = std::move(unwritten);
    return true;
}

bool VLXDocument::selectReportsWaiting(const QString &path)
{
    // A report may hold a text of hundreds of megabytes, which takes seconds to read. The window keeps its
    // picture meanwhile, drawn where the window system asks for it, and nothing else reads the connection while
    // its wait box is up.
    const HeldWindowPaints paintsHeld(mainWindow);
    const QSqlDatabase connection = database();
    m_openCancelled = !WaitBox::runInThread(
        tr("Dokument öffnen"), tr("Die Datei %1 wird geöffnet ...").arg(QDir::toNativeSeparators(path)),
        [this] { m_modelEntryAll->select(); }, [connection] { ConnectionFile::interrupt(connection); });
    return !m_openCancelled;
}

void VLXDocument::prepareWorkingCopy(const QString &path, const QString &workingCopy, bool copiedNow,
                                     bool recordLocks)
{
    if (copiedNow)
        startFileCheck(path, recordLocks);
    // Copied from a read-only file, the copy is read-only too; the document must write to it.
    const QFile::Permissions permissions = QFile::permissions(workingCopy);
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(workingCopy, permissions | QFile::WriteOwner | QFile::WriteUser);
}

bool VLXDocument::takeUpWorkingCopy()
{
    const std::unique_ptr<WorkingCopyInAdvance> copyInAdvance = std::move(m_copyInAdvance);
    std::unique_ptr<UnwrittenWorkingCopy> unwritten = std::move(m_unwritten);
    const QString path = m_filepath;
    const QString workingCopy = m_filepathWorkingCopy;
    // Only a copy whose thread has not ended yet keeps the window waiting; the take-up of one that has, run from
    // the event loop, shows no cursor of its own.
    const bool waits = !copyInAdvance->isDone();
    if (waits)
        setWaitCursorUnpainted();
    const bool takenUp = unwritten->takeUp();
    const bool heldElsewhere = unwritten->isHeldElsewhere();
    unwritten.reset();
    std::unique_ptr<ProjectFileConnection> fileConnection;
    QString reason;
    const ProjectFileCopy::Result copied = copyInAdvance->take(&fileConnection, &reason);
    if (!takenUp || copied != ProjectFileCopy::Copied) {
        // The close and its box show the wait cursor.
        setWaitCursorUnpainted();
        // The working copy another diary took up once it was written stays its own.
        if (heldElsewhere)
            m_filepathWorkingCopy.clear();
        closeDocument();
        if (heldElsewhere)
            showOpenedElsewhere(WorkingCopy(path));
        else if (!reason.isEmpty())
            showOpenFailure(path, openFailureReason(WorkingCopy(path), reason));
        restoreCursor();
        return false;
    }
    prepareWorkingCopy(path, workingCopy, true, fileConnection->recordLocksWork());
    watchFileCheck();
    ConnectionFile::openJournal(database(), true);
    m_fileConnection = std::move(fileConnection);
    if (waits)
        restoreCursor();
    return true;
}

bool VLXDocument::lockWorkingCopy(const WorkingCopy &workingSet)
{
    if (takeWorkingCopyLock(workingSet.path()))
        return true;
    showOpenedElsewhere(workingSet);
    return false;
}

bool VLXDocument::takeWorkingCopyLock(const QString &workingCopy)
{
    auto lock = std::make_unique<FileLock>(workingCopy);
    if (lock->state() == FileLock::HeldElsewhere)
        return false;
    // Where no lock can be had at all the document works as it did before there were any.
    m_workingCopyLock = std::move(lock);
    return true;
}

bool VLXDocument::workingCopyTakesRecordLocks() const
{
    return !m_workingCopyLock || m_workingCopyLock->recordLocksWork();
}

void VLXDocument::showOpenedElsewhere(const WorkingCopy &workingSet)
{
    m_openRefusalShown = true;
    restoreCursor();
    MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                        tr("Die Datei %1 ist bereits in einem anderen laufenden Werklog geöffnet: %2. Es bearbeitet "
                           "ihre Arbeitskopie %3; die Datei wurde hier nicht geöffnet.\nSchließen Sie die Datei "
                           "dort, bevor Sie sie hier öffnen.")
                            .arg(QDir::toNativeSeparators(workingSet.projectFile()),
                                 ProjectFileOwnership::lockHolder(workingSet),
                                 QDir::toNativeSeparators(workingSet.path())),
                        QMessageBox::Ok);
    setWaitCursor();
}

void VLXDocument::watchOwner()
{
    if (!m_owner)
        return;
    connect(m_owner.get(), &OwnerFile::heldElsewhere, this, [this](const OwnerFile::Owner &other) {
        ProjectFileOwnership::showHeldByBoth(mainWindow, m_filepath, m_owner->owner(), other);
    });
    // The working copy is marked as this diary's: another open that finds it so leaves it alone.
    m_owner->alsoName(m_filepathWorkingCopy);
}

void VLXDocument::warnWhenReadOnly(const WorkingCopy &workingSet)
{
    const QString &path = workingSet.projectFile();
    const QString file = QDir::toNativeSeparators(path);
    QString text;
    switch (inPlaceObstacle(path)) {
    case InPlaceObstacle::None:
        return;
    case InPlaceObstacle::FolderNotWritable:
        text = tr("Sie haben keine Schreibrechte für den Ordner %1 der Datei %2.\n")
                   .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), file);
        break;
    default:
        text = tr("Sie haben keine Schreibrechte für die Datei %1.\n").arg(file);
        break;
    }
    text += tr("Wenn Sie die Datei speichern wollen, können Sie dies nur unter einem anderen Namen oder in einen "
               "anderen Ordner.\nWählen Sie hierzu im Menü 'Datei' den Menüpunkt 'Speichern unter'.");
    // A diary that may write the file holds it beside it: what it saves there is not seen here before an open.
    if (workingSet.inUserCache()) {
        const QString holder = ProjectFileOwnership::runningHolder(path);
        if (!holder.isEmpty())
            text += tr("\n\nDie Datei ist zugleich in einem anderen laufenden Werklog geöffnet: %1.\nWas dort "
                       "gespeichert wird, sehen Sie hier erst, wenn Sie die Datei erneut öffnen.")
                        .arg(holder);
    }
    restoreCursor();
    MessageBox::warning(mainWindow, tr("Datei-Warnung"), text, QMessageBox::Ok);
    setWaitCursor();
}

QString VLXDocument::openFailureReason(const WorkingCopy &workingSet, const QString &reason)
{
    // The system's words name no file; where the user lacks a right, the box says which.
    const QByteArray file = QFile::encodeName(workingSet.projectFile());
    const int readable = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
    if (readable >= 0)
        ::close(readable);
    else if (errno == EACCES)
        return tr("Sie haben keine Leserechte für die Datei.");
    const QString folder = QFileInfo(workingSet.path()).absolutePath();
    if (!Writability::isWritable(folder))
        return tr("Ihre Arbeitskopie kann nicht angelegt werden, da Sie für den Ordner %1 keine Schreibrechte "
                  "besitzen.")
            .arg(QDir::toNativeSeparators(folder));
    return reason;
}

void VLXDocument::showOpenFailure(const QString &file, const QString &reason)
{
    m_openRefusalShown = true;
    restoreCursor();
    MessageBox::critical(mainWindow, tr("Datei-Fehler"),
                         tr("Die Datei %1 konnte nicht geöffnet werden: %2").arg(QDir::toNativeSeparators(file), reason),
                         QMessageBox::Ok);
    setWaitCursor();
}

bool VLXDocument::freezeCompaniesOfLockedEntries()
{
    // Versions 0.0 and 0.1 locked reports without freezing the companies they name.
    if (m_fileVersion != QLatin1String("0.1") && m_fileVersion != QLatin1String("0.0"))
        return false;
    const int entryCount = rowCountFetched(m_modelEntryAll);
    bool frozen = false;
    for (int row = 0; row < entryCount; ++row) {
        if (!m_modelEntryAll->value(row, QStringLiteral("locked"), Qt::EditRole).toBool())
            continue;
        createEntryModels(entryId(row));
        freezeEntryCompanies(row);
        frozen = true;
    }
    return frozen;
}

bool VLXDocument::misnumberedPhotoGroups(const QSqlDatabase &connection, QList<QPair<int, int>> &photoGroups)
{
    QSqlQuery groups(connection);
    if (!groups.exec(QStringLiteral(
            "SELECT entry_id, type FROM entry_photo WHERE type IN (1, 2, 3) "
            "AND EXISTS (SELECT 1 FROM entry WHERE entry.id = entry_photo.entry_id) GROUP BY entry_id, type "
            "HAVING MIN(pos) <> 1 OR MAX(pos) <> COUNT(*) OR COUNT(DISTINCT pos) <> COUNT(*)"))) {
        qDebug() << "VLXDocument::misnumberedPhotoGroups:" << groups.lastError().text();
        return false;
    }
    while (groups.next())
        photoGroups.append({groups.value(0).toInt(), groups.value(1).toInt()});
    return true;
}

void VLXDocument::renumberPhotoPositions()
{
    // Older versions left gaps and doubles in the positions; each report's photos of a type run 1 to m in the
    // order the photo models show them. Only the reports of the file and the three photo types count.
    QList<QPair<int, int>> photoGroups;
    if (!misnumberedPhotoGroups(database(), photoGroups) || photoGroups.isEmpty())
        return;

    QList<int> entryIds;
    TransactionGuard transaction(this);
    QSqlQuery photos(database());
    photos.prepare(QStringLiteral("SELECT id, pos FROM entry_photo WHERE entry_id = :entry AND type = :type "
                                  "ORDER BY pos, id"));
    QSqlQuery update(database());
    update.prepare(QStringLiteral("UPDATE entry_photo SET pos = :pos WHERE id = :id"));
    for (const auto &[entry, type] : qAsConst(photoGroups)) {
        photos.bindValue(QStringLiteral(":entry"), entry);
        photos.bindValue(QStringLiteral(":type"), type);
        if (!photos.exec())
            continue;
        QList<QPair<qlonglong, int>> moved;
        for (int position = 1; photos.next(); ++position) {
            if (photos.value(1).toInt() != position)
                moved.append({photos.value(0).toLongLong(), position});
        }
        photos.finish();
        for (const auto &[id, position] : qAsConst(moved)) {
            update.bindValue(QStringLiteral(":pos"), position);
            update.bindValue(QStringLiteral(":id"), id);
            if (!update.exec())
                qDebug() << "VLXDocument::renumberPhotoPositions:" << update.lastError().text();
        }
        if (entryIds.isEmpty() || entryIds.constLast() != entry)
            entryIds.append(entry);
    }
    transaction.end();
    // Models of these reports made before were selected with the old positions.
    for (int entry : qAsConst(entryIds)) {
        if (m_entryModelUse.contains(entry))
            releaseEntryModels(entry);
    }
}
