#pragma once

#include "ui_vlxcompanydialog.h"

#include <QDialog>

// Asks for a new entry of the company lists: a person involved (mode 2), a trade or company (mode 1), or
// either at the user's choice (mode 3). It only collects the texts; the caller stores the row.
class VLXCompanyDialog : public QDialog
{
    Q_OBJECT

public:
    VLXCompanyDialog(int mode, QWidget *parent);

    // The texts as typed, empty unless the dialog was accepted.
    QString company() const;
    QString lastName() const;
    QString type() const;
    // 1 a person involved (list 1), 2 a trade or company (list 2).
    int kind() const;

private slots:
    void on_pBt_ok_clicked();
    void on_pBt_cancel_clicked();
    void on_rdBt_addPerson_toggled(bool checked);
    void on_rdBt_addCompany_toggled(bool checked);

private:
    Ui_VLXCompanyDialogClass ui;
    QString m_company;
    QString m_lastName;
    QString m_type;
    int m_kind = 0;
};
