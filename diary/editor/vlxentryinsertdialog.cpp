/*
 * Builds the form first, since setupUi creates the boxes handed to ReportNumberDialog.
 */
#include "diary/editor/vlxentryinsertdialog.h"

VLXEntryInsertDialog::VLXEntryInsertDialog(QWidget *parent)
    : ReportNumberDialog(parent)
{
    ui.setupUi(this);
    setBoxes(ui.spinBoxNumber, ui.spinBoxLetter);
}
