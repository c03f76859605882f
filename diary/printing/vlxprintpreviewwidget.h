#pragma once

#include <QWidget>

// The page preview in the dock "Druck-Ansicht". A later issue fills it.
class VLXPrintPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXPrintPreviewWidget(QWidget *parent = nullptr);
};
