// Saving of VLXDocument: save as, save in place with backups, and the automatic settings backup.

#include "diary/document/vlxdocument.h"

#include "diary/document/connectionfile.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/settingsexchangefile.h"
#include "platform/files/deferredremoval.h"
#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/writability.h"
#include "platform/system/systemerror.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <cerrno>

using platform::files::DeferredRemoval;
using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::Writability;
using platform::ui::MessageBox;

namespace {

const int SettingsGenerations = 12;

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
        reason = VLXDocument::tr("Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.\n").arg(file);
        break;
    }
    return reason
           + VLXDocument::tr("Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\n"
                             "um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.\n");
}

} // namespace

int VLXDocument::saveDocument(const QString &path)
{
    if (!m_stateValid)
        return 2;
    // Nothing is written before the opened file has passed its check; a damaged one is closed here.
    if (!settleFileCheck())
        return 2;
    const bool saveAs = !path.isEmpty();
    // Checked before anything is written, so that the refusal leaves the document open.
    if (saveAs && workingCopyNameTaken(path)) {
        SaveFailureBox::show(mainWindow, path + QLatin1String(WorkingCopySuffix),
                             platform::system::SystemError::text(EEXIST));
        return 2;
    }

    setFileVersion(QStringLiteral("0.2"));

    if (!saveAs && !Writability::isWritable(m_filepath)) {
        MessageBox::warning(mainWindow, tr("Speicher-Fehler"), inPlaceRefusal(m_filepath), QMessageBox::Ok);
        return 1;
    }
    if (m_migrated
        && MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                               tr("Das Dokument wurde mit einer früheren Programmversion erstellt.\n"
                                  "Wenn Sie das Dokument jetzt speichern, wird es im aktuellen Dateiformat gespeichert.\n"
                                  "Sie können das Dokument dann nicht mehr mit füheren Programmversionen bearbeiten.\n\n"
                                  "Vorgang fortsetzen?"),
                               QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return 1;

    // The files are written from the working copy while the document stays open on it: a failure leaves
    // the document as it was, and only a complete save closes and reopens it.
    database().commit();
    QString reason;
    if (!(saveAs ? writeFileAs(path, &reason) : writeFileInPlace(&reason))) {
        relockWorkingCopy();
        SaveFailureBox::show(mainWindow, saveAs ? path : m_filepath, reason);
        return 2;
    }

    const QString previousWorkingCopy = m_filepathWorkingCopy;
    // A name the old working copy lost may be another's by now.
    const bool previousWorkingCopyOurs = !ConnectionFile::isGone(database());
    emit documentClosed(this);
    m_stateValid = false;
    deleteModels();
    releaseConnection();
    if (saveAs) {
        m_filepath = path;
        m_filepathWorkingCopy = path + QLatin1String(WorkingCopySuffix);
    }

    exportSettings();

    if (!openConnection(m_filepathWorkingCopy, false)) {
        SaveFailureBox::show(mainWindow, m_filepathWorkingCopy, database().lastError().text());
        return 2;
    }
    if (previousWorkingCopyOurs && QFileInfo(previousWorkingCopy) != QFileInfo(m_filepathWorkingCopy))
        DeferredRemoval::remove(previousWorkingCopy);
    m_stateValid = true;
    m_stateNew = false;
    createModels();
    emit documentOpened(this);
    documentModified = false;
    return 0;
}

VLXDocument::InPlaceObstacle VLXDocument::inPlaceObstacle(const QString &path)
{
    // A new document has no file yet, which is no file gone.
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return InPlaceObstacle::NoWritePermission;
    return info.dir().exists() ? InPlaceObstacle::MissingFile : InPlaceObstacle::MissingFolder;
}

bool VLXDocument::workingCopyNameTaken(const QString &path) const
{
    const QFileInfo workingCopy(path + QLatin1String(WorkingCopySuffix));
    return workingCopy.exists() && workingCopy != QFileInfo(m_filepathWorkingCopy);
}

bool VLXDocument::writeFileAs(const QString &path, QString *reason)
{
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    // Saving as the own file keeps the working copy that already bears the name. Otherwise the new one is a
    // whole copy before the old one goes: a move to another file system is a copy that can fail half-way.
    const bool newWorkingCopy = QFileInfo(workingCopy) != QFileInfo(m_filepathWorkingCopy);
    // A working copy that has lost its name is written from the connection, which still holds every edit.
    const bool gone = ConnectionFile::isGone(database());
    if (gone ? !ConnectionFile::copyTo(database(), workingCopy, reason)
             : newWorkingCopy && !FileCopy::copy(m_filepathWorkingCopy, workingCopy, reason))
        return false;
    if (FileCopy::replace(gone ? workingCopy : m_filepathWorkingCopy, path, reason))
        return true;
    if (newWorkingCopy || gone)
        QFile::remove(workingCopy);
    return false;
}

bool VLXDocument::writeFileInPlace(QString *reason)
{
    setWaitCursor();
    const int backups = QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt();
    // The file is written from the working copy, which first comes back from the connection if it lost its name.
    const bool written =
        (!ConnectionFile::isGone(database()) || ConnectionFile::copyTo(database(), m_filepathWorkingCopy, reason))
        && ProjectBackups::rotate(m_filepath, backups, reason)
        && FileCopy::replace(m_filepathWorkingCopy, m_filepath, reason);
    restoreCursor();
    return written;
}

void VLXDocument::relockWorkingCopy()
{
    // POSIX locks belong to the process, so closing any descriptor of the file ended the connection's
    // locks without its knowledge. Released and taken again, they keep other processes out once more.
    QSqlQuery query(database());
    query.exec(QStringLiteral("PRAGMA locking_mode = NORMAL"));
    query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    query.exec(QStringLiteral("BEGIN EXCLUSIVE TRANSACTION"));
    query.exec(QStringLiteral("COMMIT TRANSACTION"));
    // Back in normal locking mode SQLite closed the journal.
    ConnectionFile::openJournal(database(), false);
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
    const auto generation = [&base](int number) {
        return QStringLiteral("%1.%2.sxf").arg(base, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    };
    FileGenerations::shift(generation, 1, SettingsGenerations);
    return writeSettingsExchangeFile(generation(1));
}
