#include "diary/widgets/vlxfotoconfigdialog.h"

#include "diary/widgets/settingsdialoglayout.h"

#include <QSize>
#include <QSpinBox>

VLXFotoConfigDialog::VLXFotoConfigDialog(QWidget *parent)
    : VLXSpinSettingDialog(parent, {QLatin1String(SettingsKey), DefaultPixels, 300, 5000, 10, 12},
                           tr("Fotos komprimieren"),
                           tr("Hier können Sie festlegen auf welche Pixelanzahl große Fotos komprimiert werden "
                              "sollen.\nMit höheren Werten, steigt sowohl die Bildqualität als auch die Dateigröße."),
                           tr("Fotos komprimieren auf:"),
                           SettingsDialogLayout::pictureLabel(QStringLiteral(":/VLXMainWindow/Resources/splash.jpg"),
                                                              QSize(100, 100)))
{
    spinBox()->setSuffix(QStringLiteral(" Pixel"));
}
