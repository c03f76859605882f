/*
 * Configures the base dialog for the size limit, with key and default taken from the class
 * constants and the German texts given here.
 */
#include "diary/app/vlxfilesizeconfigdialog.h"

#include <QSpinBox>

VLXFileSizeConfigDialog::VLXFileSizeConfigDialog(QWidget *parent)
    : VLXSpinSettingDialog(parent, {QLatin1String(SettingsKey), DefaultMegabytes, 0, 2000, 10, 10},
                           tr("Einstellungen Stammdaten Export"),
                           tr("Hier stellen Sie die Dateigröße ein, ab der beim Laden eine\nAufforderung zum Anlegen "
                              "einer Folgedatei angezeigt wird.\nHiermit wird das übermäßige Anwachsen der Datei "
                              "vermieden.\n"),
                           tr("Dateigröße (in MB):"))
{
    // Set in the body because the base constructor has to run before spinBox() can be asked.
    spinBox()->setObjectName(QStringLiteral("spinBoxFileSize"));
}
