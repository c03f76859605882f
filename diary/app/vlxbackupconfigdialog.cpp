/*
 * Hands the base dialog the setting's key, default and limits together with the German texts, and
 * adds no behaviour of its own.
 */
#include "diary/app/vlxbackupconfigdialog.h"

#include "diary/document/vlxdocument.h"

#include <QSpinBox>

VLXBackupConfigDialog::VLXBackupConfigDialog(QWidget *parent)
    : VLXSpinSettingDialog(
          parent, {QLatin1String(backupCountSettingsKey), 4, 0, 25, 1, 7}, tr("Datensicherung Backups"),
          tr("Hier legen Sie fest, wieviele Backup-Dateien maximal erzeugt werden.\nEine neue Backup-Datei wird immer "
             "dann erzeugt, wenn Sie das\nWerklog speichern.\nSie dient der Wiederherstellung vorheriger Versionen "
             "durch\nUmbenennen der Dateiendung.\nJe höher die Anzahl, desto ältere Versionen können\n"
             "wiederhergestellt werden aber desto größer ist der Speicherbedarf.\n"),
          tr("Anzahl der Sicherungs-Dateien:"))
{
    // The spin box comes from the base class, so it can be named only here, after the base
    // constructor has run.
    spinBox()->setObjectName(QStringLiteral("spinBoxBackups"));
}
