#pragma once

#include "diary/editor/reportnumberdialog.h"
#include "ui_vlxentrynumberdialog.h"

// Asks for a new number of the current report.
class VLXEntryNumberDialog : public ReportNumberDialog
{
    Q_OBJECT

public:
    explicit VLXEntryNumberDialog(QWidget *parent = nullptr);

private:
    Ui_VLXEntryNumberDialogClass ui;
};
