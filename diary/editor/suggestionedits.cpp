/*
 * Decides, key by key, whether an edit or its completer acts and whether the popup stays open. An
 * edit asks isPopupKey first, types the key unless isSuggestionShortcut claims it, and then hands
 * its new text to keepsSuggestions, which may hide the popup. Nothing is remembered between calls.
 */
#include "diary/editor/suggestionedits.h"

#include "diary/editor/vlxcompleter.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

const QString EndOfWord = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");
const int ButtonWidth = 14;

bool endsSuggestions(const QKeyEvent *event, const QString &prefix)
{
    const bool controlOrShift = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool otherModifier = event->modifiers() != Qt::NoModifier && !controlOrShift;
    const QString text = event->text();
    // The space is not in EndOfWord, so a prefix of several words goes on being matched.
    return otherModifier || text.isEmpty() || prefix.isEmpty() || EndOfWord.contains(text.right(1));
}

} // namespace

bool isPopupKey(const VLXCompleter *completer, const QKeyEvent *event, bool escapeToo)
{
    if (!completer->popup()->isVisible())
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
        return escapeToo;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

bool isSuggestionShortcut(const QKeyEvent *event)
{
    return (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_E;
}

bool keepsSuggestions(VLXCompleter *completer, const QKeyEvent *event, bool shortcut, const QString &prefix)
{
    // The edits set the new prefix after this call, so the completer still holds the former one:
    // with "Maie" set and "Maier" its only match, typing the "r" closes the popup.
    const bool completesItself = completer->completionCount() == 1 && completer->currentCompletion() == prefix;
    if ((!shortcut && endsSuggestions(event, prefix)) || completesItself) {
        completer->popup()->hide();
        return false;
    }
    return true;
}

bool isPickerKey(const QKeyEvent *event)
{
    // Without the keypad flag, Alt+Down matches from the numeric keypad too; Ctrl+Alt+Down does
    // not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier)
           || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

void placeArrowButton(QWidget *edit, QToolButton *button, bool fullHeight)
{
    // With frame 1, an edit of 100 by 24 gets a full-height button of 14 by 21 at (85, 2).
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    button->resize(ButtonWidth, fullHeight ? edit->height() - 2 * frame - 1 : ButtonWidth);
    button->move(edit->width() - button->width() - frame, frame + 1);
    // Typed text stops before the button instead of running under it.
    if (auto *line = qobject_cast<QLineEdit *>(edit); line && line->textMargins().right() != button->width())
        line->setTextMargins(0, 0, button->width(), 0);
}
