#include "diary/app/keypresseater.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxentrywidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// A key that writes into or deletes from a text.
bool isTypingKey(const QKeyEvent *key)
{
    for (QKeySequence::StandardKey edit :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine}) {
        if (key->matches(edit))
            return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
        return true;
    // With Control a letter is a shortcut; a text field takes it as the fields of Qt do.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

// Up and down step the value of a spin box and the choice of a combo box.
bool isSteppingKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(key->modifiers() & Qt::AltModifier);
    default:
        return false;
    }
}

} // namespace

bool KeyPressEater::changesInput(const QWidget *receiver, const QKeyEvent *key)
{
    const bool typing = isTypingKey(key);
    if (const auto *line = qobject_cast<const QLineEdit *>(receiver))
        return typing && !line->isReadOnly();
    // A multi-line text also takes Return, and Tab unless Tab moves the focus.
    const auto changesText = [key, typing](bool readOnly, bool tabChangesFocus) {
        const bool newLine = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        return (typing || newLine || (tab && !tabChangesFocus)) && !readOnly;
    };
    if (const auto *text = qobject_cast<const QTextEdit *>(receiver))
        return changesText(text->isReadOnly(), text->tabChangesFocus());
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(receiver))
        return changesText(text->isReadOnly(), text->tabChangesFocus());
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(receiver))
        return (typing || isSteppingKey(key)) && !spin->isReadOnly();
    if (qobject_cast<const QComboBox *>(receiver))
        return typing || isSteppingKey(key);
    // A table that starts editing on any key takes the typed text into the cell.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(receiver))
        return typing && view->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed);
    if (const auto *button = qobject_cast<const QAbstractButton *>(receiver))
        return button->isCheckable() && key->key() == Qt::Key_Space;
    return false;
}

bool KeyPressEater::editsDocument(const QWidget *receiver)
{
    for (const QWidget *widget = receiver; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const VLXEntryWidget *>(widget))
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

bool KeyPressEater::eventFilter(QObject *watched, QEvent *event)
{
    // The window of the widget sees the key first; the widget decides.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *receiver = static_cast<QWidget *>(watched);
        if (editsDocument(receiver) && changesInput(receiver, static_cast<QKeyEvent *>(event)))
            documentModified = true;
    }
    return QObject::eventFilter(watched, event);
}
