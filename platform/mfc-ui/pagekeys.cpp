/*
 * Recognises the page keys, from a Qt event or from a MSG that carries one, and works out the page
 * to go to.
 */
#include "platform/mfc-ui/pagekeys.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/msg.h"

#include <QKeyEvent>

int PageKeys::Step(const QKeyEvent &key)
{
    // The keypad flag is dropped so that PageUp and PageDown on the numeric pad count too.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_PageDown:
            return 1;
        case Qt::Key_PageUp:
            return -1;
        default:
            return 0;
        }
    }
    // Shift+Tab usually arrives from Qt as Key_Backtab, so both keys are accepted.
    const bool backTab = key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Tab;
    return modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && backTab ? -1 : 0;
}

int PageKeys::Step(const MSG &message)
{
    if (message.message != WM_KEYDOWN || !message.event)
        return 0;
    return Step(*static_cast<const QKeyEvent *>(message.event));
}

int PageKeys::Neighbour(int current, int step, int count)
{
    // % keeps the sign, hence the added count: from page 0 of 3, step -1 gives -1, then 2. Without
    // pages `current` comes back.
    return count > 0 ? ((current + step) % count + count) % count : current;
}
