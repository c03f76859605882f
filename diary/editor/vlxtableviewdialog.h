#pragma once

#include "ui_vlxtableviewdialog.h"

#include <QDialog>

class VLXTableView;

// A table view's enlarged, maximised twin: its view shows the model, selection and rules of the view
// that opens it.
class VLXTableViewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXTableViewDialog(QWidget *parent = nullptr);

    VLXTableView *tableView() const;

private slots:
    void on_pushButtonClose_clicked();

private:
    Ui_VLXTableViewDialogClass ui;
};
