// Saving of VLXDocument: save as, save in place with backups, and the automatic settings backup.

#include "diary/document/vlxdocument.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/settingsexchangefile.h"
#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/writability.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>

using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::Writability;
using platform::ui::MessageBox;

namespace {

const int SettingsGenerations = 12;

} // namespace

int VLXDocument::saveDocument(const QString &path)
{
    if (!m_stateValid)
        return 2;
    const bool saveAs = !path.isEmpty();
    // Checked before anything is written, so that the refusal leaves the document open.
    if (saveAs && workingCopyNameTaken(path))
        return 2;

    setFileVersion(QStringLiteral("0.2"));

    if (!saveAs && !Writability::isWritable(m_filepath)) {
        MessageBox::warning(mainWindow, tr("Speicher-Fehler"),
                            tr("Sie können die Datei %1 nicht speichern, da sie keine Schreibrechte besitzen.\n"
                               "Wählen Sie im Menü 'Datei' den Menüpunkt 'Speichern unter',\n"
                               "um die Datei unter einem anderen Namen oder in einen anderen Ordner zu speichern.\n")
                                .arg(QDir::toNativeSeparators(m_filepath)),
                            QMessageBox::Ok);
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

    emit documentClosed(this);
    m_stateValid = false;
    deleteModels();
    database().commit();
    releaseConnection();

    const int written = saveAs ? writeFileAs(path) : writeFileInPlace();
    if (written != 0)
        return written;

    exportSettings();

    if (!openConnection(m_filepathWorkingCopy))
        return 2;
    m_stateValid = true;
    m_stateNew = false;
    createModels();
    emit documentOpened(this);
    documentModified = false;
    return 0;
}

bool VLXDocument::workingCopyNameTaken(const QString &path) const
{
    const QFileInfo workingCopy(path + QLatin1String(WorkingCopySuffix));
    return workingCopy.exists() && workingCopy != QFileInfo(m_filepathWorkingCopy);
}

int VLXDocument::writeFileAs(const QString &path)
{
    m_filepath = path;
    if (!FileCopy::replace(m_filepathWorkingCopy, path))
        return 2;
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    // Saving as the own file keeps the working copy that already bears the name.
    if (QFileInfo(workingCopy) != QFileInfo(m_filepathWorkingCopy)
        && !QFile::rename(m_filepathWorkingCopy, workingCopy))
        return 2;
    m_filepathWorkingCopy = workingCopy;
    return 0;
}

int VLXDocument::writeFileInPlace()
{
    if (m_filepath.isEmpty())
        return 2;
    setWaitCursor();
    const int backups = QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt();
    ProjectBackups::rotate(m_filepath, backups);
    const bool replaced = FileCopy::replace(m_filepathWorkingCopy, m_filepath);
    restoreCursor();
    return replaced ? 0 : 2;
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
