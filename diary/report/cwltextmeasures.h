#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// The text measures of one print job. A text laid out in the same font, width and flags on the same device
// measures the same every time, and a daily report measures most of its texts several times in each of its two
// passes; each is laid out once here.
class CWlTextMeasures
{
public:
    // CWlPrintout::textRect of the text from (0, 0) at width, in the painter's font.
    QRect rect(QPainter *painter, int width, const QString &text, int flags);
    // CWlPrintout::singleLineTextRect in the painter's font.
    QRect singleLine(QPainter *painter, const QString &text);
    // The height of a line of "Xy" in the painter's font.
    int lineHeight(QPainter *painter);
    // CWlPrintout::wrappableText of the text at width in the painter's font.
    QString wrappable(QPainter *painter, int width, const QString &text);
    // CWlPrintout::wrappedLines of the text at width in the painter's font.
    QStringList lines(QPainter *painter, int width, const QString &text);
    // The next job may paint on another device.
    void clear();

private:
    struct Key {
        QFont font;
        int width; // -1 for a single line
        int flags;
        QString text;

        bool operator==(const Key &other) const
        {
            return width == other.width && flags == other.flags && text == other.text && font == other.font;
        }
    };
    friend uint qHash(const Key &key, uint seed);

    QHash<Key, QRect> m_rects;
    QHash<Key, QString> m_wrappables;
    QHash<Key, QStringList> m_lines;
};
