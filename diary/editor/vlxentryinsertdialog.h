#pragma once

#include "diary/editor/reportnumberdialog.h"
#include "ui_vlxentryinsertdialog.h"

// Asks for the number of a report to be inserted.
class VLXEntryInsertDialog : public ReportNumberDialog
{
    Q_OBJECT

public:
    explicit VLXEntryInsertDialog(QWidget *parent = nullptr);

private:
    Ui_VLXEntryInsertDialogClass ui;
};
