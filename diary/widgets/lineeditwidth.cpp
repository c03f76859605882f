#include "diary/widgets/lineeditwidth.h"

#include <QFontMetrics>
#include <QLineEdit>

int lineEditWidthFor(const QLineEdit *edit, const QString &text)
{
    // QLineEdit's size hint is the room of 17 "x" with everything around it; subclasses may answer otherwise.
    const QFontMetrics metrics = edit->fontMetrics();
    const int around = edit->QLineEdit::sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    // A few pixels more for the text cursor behind the last character and the glyphs' overhang, which the edit
    // keeps room for before it scrolls.
    return metrics.horizontalAdvance(text) + around + 3;
}
