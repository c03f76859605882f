/*
 * Looks up each text measure by font, width, flags and text, and calls CWlPrintout only when
 * nothing is kept for that key. Multi-line and single-line rectangles share one hash, while
 * wrappable texts and line lists have their own. The key names no device, so clear must run before
 * measuring on another one.
 */
#include "diary/report/cwltextmeasures.h"

#include "diary/printing/cwlprintout.h"

#include <QPainter>

// Must give equal keys equal hashes, so it uses the same four fields as operator==.
uint qHash(const CWlTextMeasures::Key &key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ uint(key.width * 31 + key.flags);
}

namespace {

// The value kept for key, made by make when there is none yet.
template <typename Value, typename Key, typename Make>
Value cachedValue(QHash<Key, Value> &values, const Key &key, Make make)
{
    auto found = values.constFind(key);
    if (found == values.constEnd())
        found = values.insert(key, make());
    return *found;
}

} // namespace

QRect CWlTextMeasures::rect(QPainter *painter, int width, const QString &text, int flags)
{
    return cachedValue(m_rects, Key{painter->font(), width, flags, text},
                       [&] { return CWlPrintout::textRect(painter, QRect(0, 0, width, 0), text, flags); });
}

QRect CWlTextMeasures::singleLine(QPainter *painter, const QString &text)
{
    // Width -1 keeps these entries apart from those that rect files for widths of 0 and more.
    return cachedValue(m_rects, Key{painter->font(), -1, 0, text},
                       [&] { return CWlPrintout::singleLineTextRect(painter, text); });
}

int CWlTextMeasures::lineHeight(QPainter *painter)
{
    return singleLine(painter, QStringLiteral("Xy")).height();
}

QString CWlTextMeasures::wrappable(QPainter *painter, int width, const QString &text)
{
    return cachedValue(m_wrappables, Key{painter->font(), width, 0, text},
                       [&] { return CWlPrintout::wrappableText(painter, text, width); });
}

QStringList CWlTextMeasures::lines(QPainter *painter, int width, const QString &text)
{
    return cachedValue(m_lines, Key{painter->font(), width, 0, text},
                       [&] { return CWlPrintout::wrappedLines(painter, text, width); });
}

void CWlTextMeasures::clear()
{
    m_rects.clear();
    m_wrappables.clear();
    m_lines.clear();
}
