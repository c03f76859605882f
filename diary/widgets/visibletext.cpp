/*
 * Filters a text one character at a time into a new string, leaving the given one unchanged.
 */
#include "diary/widgets/visibletext.h"

#include <QString>

QString visibleText(const QString &text)
{
    QString visible;
    visible.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            // In "a\r\nb" the carriage return is skipped and the line feed copied next; in "a\rb"
            // it becomes the line feed itself.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                continue;
            visible += QLatin1Char('\n');
        } else if (c == QLatin1Char('\t') || c == QLatin1Char('\n')
                   || (c.category() != QChar::Other_Control && c != QChar::ObjectReplacementCharacter)) {
            visible += c;
        }
    }
    return visible;
}
