// Opening a project file: its working copy, the connection, the migration and the fix-ups of older files.

#include "diary/document/vlxdocument.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/files/filecopy.h"
#include "platform/files/writability.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QSqlError>

using platform::files::FileCopy;
using platform::files::Writability;
using platform::ui::MessageBox;

bool VLXDocument::openDocument(const QString &path)
{
    if (m_stateValid || !QFileInfo::exists(path))
        return false;
    setWaitCursor();
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    const bool opened = openWorkingCopy(path, workingCopy);
    restoreCursor();
    if (!followFileCheck(opened, workingCopy))
        return false;

    if (m_migrated) {
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Sie öffnen ein Dokument, das mit einer früheren Programmversion erstellt wurde.\n"
                               "Wenn Sie das Dokument speichern, wird es im aktuellen Dateiformat gespeichert.\n"
                               "Sie können das Dokument dann nicht mehr mit füheren Programmversionen bearbeiten.\n"),
                            QMessageBox::Ok);
    }
    return true;
}

bool VLXDocument::openWorkingCopy(const QString &path, const QString &workingCopy)
{
    // A working copy left by an earlier run holds that run's changes and is taken as it is, unless damaged.
    if (!setAsideDamagedWorkingCopy(path, workingCopy))
        return false;
    if (!QFileInfo::exists(workingCopy)) {
        if (!FileCopy::copy(path, workingCopy))
            return false;
        startFileCheck(path);
    }
    // Copied from a read-only file, the copy is read-only too; the document must write to it.
    const QFile::Permissions permissions = QFile::permissions(workingCopy);
    if (!(permissions & QFile::WriteOwner))
        QFile::setPermissions(workingCopy, permissions | QFile::WriteOwner | QFile::WriteUser);

    if (!Writability::isWritable(path)) {
        restoreCursor();
        MessageBox::warning(mainWindow, tr("Datei-Warnung"),
                            tr("Sie haben keine Schreibrechte für die Datei %1.\n"
                               "Wenn Sie die Datei speichern wollen, können Sie dies nur unter einem anderen Namen "
                               "oder in einen anderen Ordner.\n"
                               "Wählen Sie hierzu im Menü 'Datei' den Menüpunkt 'Speichern unter'.")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Ok);
        setWaitCursor();
    }

    if (!openConnection(workingCopy)) {
        MessageBox::warning(nullptr, tr("DB Error"), database().lastError().text(), QMessageBox::Ok);
        releaseConnection();
        return false;
    }
    if (!migrateSchema()) {
        // The working copy keeps the steps that went through; its next open goes on from there.
        releaseConnection();
        return false;
    }

    createModels();
    m_stateValid = true;
    m_stateNew = false;
    m_filepath = path;
    m_filepathWorkingCopy = workingCopy;
    // The folder for exported pictures; the empty suffix leaves its name ending in a point.
    m_tempFolder = tempFileName(QStringLiteral(""));
    QFile::remove(m_tempFolder);
    QDir().mkpath(m_tempFolder);

    readFileVersion();
    emit documentOpened(this);
    documentModified = false;

    const int entryCount = rowCountFetched(m_modelEntryAll);
    freezeCompaniesOfLockedEntries(entryCount);
    renumberPhotoPositions(entryCount);
    return true;
}

void VLXDocument::freezeCompaniesOfLockedEntries(int entryCount)
{
    // Versions 0.0 and 0.1 locked reports without freezing the companies they name.
    if (m_fileVersion != QLatin1String("0.1") && m_fileVersion != QLatin1String("0.0"))
        return;
    for (int row = 0; row < entryCount; ++row) {
        if (!m_modelEntryAll->value(row, QStringLiteral("locked"), Qt::EditRole).toBool())
            continue;
        createEntryModels(entryId(row));
        freezeEntryCompanies(row);
        documentModified = true;
    }
}

void VLXDocument::renumberPhotoPositions(int entryCount)
{
    // Older versions left gaps and doubles in the positions; each report's photos of a type run 1 to m.
    for (int row = 0; row < entryCount; ++row) {
        const int id = entryId(row);
        for (VLXSqlTableModel *photos : {modelEntryPhoto1(id), modelEntryPhoto2(id), modelEntryPhoto3(id)}) {
            const int count = rowCountFetched(photos);
            bool changed = false;
            for (int photo = 0; photo < count; ++photo) {
                if (photos->value(photo, PosField, Qt::EditRole).toInt() == photo + 1)
                    continue;
                photos->setValue(photo, PosField, photo + 1, Qt::EditRole);
                changed = true;
            }
            if (changed)
                photos->submitAllLogged();
        }
    }
}
