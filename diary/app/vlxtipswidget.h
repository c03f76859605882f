#pragma once

#include <QDialog>

// The tips dialog. A later issue fills it.
class VLXTipsWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXTipsWidget(QWidget *parent = nullptr);
};
