#include "diary/widgets/widesttext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace {

const QChar AnyDigit = QLatin1Char('0');

// The text with each of its ASCII digits as the digit zero.
QString digitsAsZero(const QString &text)
{
    QString form = text;
    for (QChar &c : form) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = AnyDigit;
    }
    return form;
}

// Whether every digit sets alike beside each other and beside the characters that stand next to digits in the
// forms: alone, in every pair of digits and on either side of each such character.
bool digitsSetAlike(const QFontMetricsF &metrics, const QSet<QChar> &neighbours)
{
    const qreal digit = metrics.horizontalAdvance(AnyDigit);
    for (char d = '0'; d <= '9'; ++d) {
        const QChar first = QLatin1Char(d);
        if (metrics.horizontalAdvance(first) != digit)
            return false;
        for (char e = '0'; e <= '9'; ++e) {
            if (metrics.horizontalAdvance(QString(first) + QLatin1Char(e)) != 2 * digit)
                return false;
        }
        for (const QChar neighbour : neighbours) {
            const qreal alone = metrics.horizontalAdvance(neighbour);
            if (metrics.horizontalAdvance(QString(first) + neighbour) != digit + alone
                || metrics.horizontalAdvance(QString(neighbour) + first) != alone + digit)
                return false;
        }
    }
    return true;
}

int widestOfEach(const QFontMetrics &metrics, const QStringList &texts)
{
    int widest = -1;
    for (const QString &text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return widest;
}

} // namespace

int widestAdvance(const QFont &font, const QStringList &texts)
{
    const QFontMetrics metrics(font);
    QHash<QString, QString> forms;
    QSet<QChar> neighbours;
    for (const QString &text : texts) {
        const QString form = digitsAsZero(text);
        if (forms.contains(form))
            continue;
        forms.insert(form, text);
        for (int i = 0; i < form.size(); ++i) {
            if (form.at(i) != AnyDigit)
                continue;
            if (i > 0 && form.at(i - 1) != AnyDigit)
                neighbours.insert(form.at(i - 1));
            if (i + 1 < form.size() && form.at(i + 1) != AnyDigit)
                neighbours.insert(form.at(i + 1));
        }
    }
    // The check costs a hundred short measures and three for each digit with each neighbour: done only where it
    // saves more than it costs.
    const int checkMeasures = 110 + 30 * neighbours.size();
    if (texts.size() - forms.size() <= checkMeasures || !digitsSetAlike(QFontMetricsF(font), neighbours))
        return widestOfEach(metrics, texts);
    int widest = -1;
    for (const QString &text : qAsConst(forms))
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return widest;
}
