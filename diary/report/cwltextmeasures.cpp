#include "diary/report/cwltextmeasures.h"

#include "diary/printing/cwlprintout.h"

#include <QPainter>

uint qHash(const CWlTextMeasures::Key &key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ uint(key.width * 31 + key.flags);
}

QRect CWlTextMeasures::rect(QPainter *painter, int width, const QString &text, int flags)
{
    const Key key{painter->font(), width, flags, text};
    auto found = m_rects.constFind(key);
    if (found == m_rects.constEnd())
        found = m_rects.insert(key, CWlPrintout::textRect(painter, QRect(0, 0, width, 0), text, flags));
    return *found;
}

QRect CWlTextMeasures::singleLine(QPainter *painter, const QString &text)
{
    const Key key{painter->font(), -1, 0, text};
    auto found = m_rects.constFind(key);
    if (found == m_rects.constEnd())
        found = m_rects.insert(key, CWlPrintout::singleLineTextRect(painter, text));
    return *found;
}

int CWlTextMeasures::lineHeight(QPainter *painter)
{
    return singleLine(painter, QStringLiteral("Xy")).height();
}

void CWlTextMeasures::clear()
{
    m_rects.clear();
}
