#include "diary/printing/headlineitem.h"

#include "diary/document/longtext.h"

HeadlineItem::HeadlineItem(const QString &text)
    : m_text(LongText::printed(text))
{
}
