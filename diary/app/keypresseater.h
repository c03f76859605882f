#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Installed on the application: a key press that changes an input of the report editor marks the document as
// changed, before its field hands the text to the document; every key press still reaches its widget. Keys that
// only move, choose a command or close a window (Alt+F4, Escape, Tab, shortcuts, a button's Return) change
// nothing and leave the mark as it is, and so do keys typed elsewhere: a search text, a file name, a dialog's
// fields, which mark the document once they change it.
class KeyPressEater : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the key, pressed in the widget, changes what the widget holds.
    static bool changesInput(const QWidget *receiver, const QKeyEvent *key);
    // Whether the widget is an input of the report editor, in its window: a field or a table's cell.
    static bool editsDocument(const QWidget *receiver);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
