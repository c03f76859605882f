#include "diary/printing/headlineitem.h"

HeadlineItem::HeadlineItem(const QString &text)
    : m_text(text)
{
}
