/*
 * Opens maximised around a table view that the caller reaches through tableView(); the close
 * button ends the dialog with accept().
 */
#include "diary/editor/vlxtableviewdialog.h"

VLXTableViewDialog::VLXTableViewDialog(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setWindowState(windowState() | Qt::WindowMaximized);
}

VLXTableView *VLXTableViewDialog::tableView() const
{
    return ui.tableView;
}

void VLXTableViewDialog::on_pushButtonClose_clicked()
{
    accept();
}
