#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

// "Druckeinstellungen": the four page margins of the printouts in whole millimetres, 0 to 70. The spin boxes
// are filled from CWlConfig once; only OK writes them back and saves.
class CWlPrintoutSettings : public QDialog
{
    Q_OBJECT

public:
    explicit CWlPrintoutSettings(QWidget *parent = nullptr);

private slots:
    void save_clicked();
    void default_clicked();

private:
    QPushButton *okButton;
    QPushButton *cancelButton;
    QPushButton *defaultButton;
    QSpinBox *leftMargin;
    QSpinBox *rightMargin;
    QSpinBox *topMargin;
    QSpinBox *bottomMargin;
};
