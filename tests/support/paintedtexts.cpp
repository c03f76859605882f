/*
 * Records a label's text as each paint event reaches it, before the label itself handles the
 * event.
 */
#include "tests/support/paintedtexts.h"

#include <QEvent>
#include <QLabel>

namespace tests {

PaintedTexts::PaintedTexts(QLabel *label)
    : m_label(label)
{
    label->installEventFilter(this);
}

bool PaintedTexts::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        m_texts << m_label->text();
    return false;
}

} // namespace tests
