#include "diary/editor/suggestionedits.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace {

const QString EndOfWord = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");
const int ButtonWidth = 14;

} // namespace

bool isSuggestionShortcut(const QKeyEvent *event)
{
    return (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_E;
}

bool endsSuggestions(const QKeyEvent *event, const QString &prefix)
{
    const bool controlOrShift = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool otherModifier = event->modifiers() != Qt::NoModifier && !controlOrShift;
    const QString text = event->text();
    return otherModifier || text.isEmpty() || prefix.isEmpty() || EndOfWord.contains(text.right(1));
}

bool completesItself(const QCompleter *completer, const QString &prefix)
{
    return completer->completionCount() == 1 && completer->currentCompletion() == prefix;
}

void placeSuggestionButton(QWidget *edit, QToolButton *button, bool fullHeight)
{
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    button->resize(ButtonWidth, fullHeight ? edit->height() - 2 * frame - 1 : ButtonWidth);
    button->move(edit->width() - button->width() - frame, frame + 1);
}
