#pragma once

#include <QDialog>

// The language dialog. A later issue fills it.
class VLXLanguageWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXLanguageWidget(QWidget *parent = nullptr);
};
