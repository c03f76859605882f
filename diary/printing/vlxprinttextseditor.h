#pragma once

#include <QDialog>

// The modal editor of the printout texts. A later issue fills it.
class VLXPrintTextsEditor : public QDialog
{
    Q_OBJECT

public:
    explicit VLXPrintTextsEditor(QWidget *parent = nullptr);
};
