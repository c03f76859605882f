/*
 * Hands both boxes to ReportNumberDialog once setupUi has created them.
 */
#include "diary/editor/vlxentrynumberdialog.h"

VLXEntryNumberDialog::VLXEntryNumberDialog(QWidget *parent)
    : ReportNumberDialog(parent)
{
    ui.setupUi(this);
    setBoxes(ui.spinBoxNumber, ui.spinBoxLetter);
}
