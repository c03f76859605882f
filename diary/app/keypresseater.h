#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Installed on the application: a key press that changes an input marks the document as changed; every key
// press still reaches its widget. Keys that only move, choose a command or close a window (Alt+F4, Escape,
// Tab, shortcuts, a button's Return) change nothing and leave the mark as it is.
class KeyPressEater : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the key, pressed in the widget, changes what the widget holds.
    static bool changesInput(const QWidget *receiver, const QKeyEvent *key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
