#pragma once

#include <QDialog>

// The modal dialog of the printout fonts. A later issue fills it.
class CWlConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CWlConfigDialog(QWidget *parent = nullptr);
};
