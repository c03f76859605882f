/*
 * Supplies the key, limits and texts for a pixel setting; loading, resetting and saving are the
 * base class's work.
 */
#include "diary/widgets/vlxfotoconfigdialog.h"

#include <QSpinBox>

// A later issue adds the picture beside the explanation.
VLXFotoConfigDialog::VLXFotoConfigDialog(QWidget *parent)
    : VLXSpinSettingDialog(parent, {QLatin1String(SettingsKey), DefaultPixels, 300, 5000, 10, 12},
                           tr("Fotos komprimieren"),
                           tr("Hier können Sie festlegen auf welche Pixelanzahl große Fotos komprimiert werden "
                              "sollen.\nMit höheren Werten, steigt sowohl die Bildqualität als auch die Dateigröße."),
                           tr("Fotos komprimieren auf:"))
{
    // Display only: with "600 Pixel" in the field, value() is still 600, and that number is saved.
    spinBox()->setSuffix(QStringLiteral(" Pixel"));
}
