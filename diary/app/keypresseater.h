#pragma once

#include <QObject>

// Installed on the application: every key press anywhere marks the document as changed and still reaches
// its widget.
class KeyPressEater : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
