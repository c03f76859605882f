/*
 * Prepares a block's text for printing; the length is taken from the raw text and may therefore
 * differ from that of the printed form.
 */
#include "diary/printing/headlineitem.h"

#include "diary/document/longtext.h"

HeadlineItem::HeadlineItem(const QString &text)
    : m_text(LongText::printed(text))
    , m_length(text.size())
    , m_laidOutText(m_text)
{
}
