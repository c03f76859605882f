#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QPushButton;

// The notice on opening a large file: OK asks for the master-data export, and the check box switches the
// notice off for this file. Closed any other way, it asks for neither.
class VLXFileSizeDialog : public QDialog
{
    Q_OBJECT

public:
    VLXFileSizeDialog(QWidget *parent, const QString &text);

    // The check box when a button closed the dialog.
    bool doNotShowAgain() const;
    // Closed with OK.
    bool exportRequested() const;

private slots:
    void ok_clicked();
    void cancel_clicked();

private:
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QCheckBox *checkBox = nullptr;
    bool m_doNotShowAgain = false;
    bool m_exportRequested = false;
};
