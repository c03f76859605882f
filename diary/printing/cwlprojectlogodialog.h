#pragma once

#include <QDialog>

class CWlProjectLogoPanel;
class QPushButton;

// "Logo bearbeiten": the project's two logos on two tabs. OK saves each in a transaction of its own and
// closes, whether or not they succeeded; cancelling stores nothing.
class CWlProjectLogoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CWlProjectLogoDialog(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void settings_clicked();
    void accept_clicked();

private:
    CWlProjectLogoPanel *firstPanel;
    CWlProjectLogoPanel *secondPanel;
    QPushButton *settingsButton;
    QPushButton *cancelButton;
    QPushButton *okButton;
};
