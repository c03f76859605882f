#include "diary/widgets/pastedtextfilter.h"

#include "diary/widgets/visibletext.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

PastedTextFilter::PastedTextFilter(QLineEdit *edit)
    : QObject(edit)
    , m_edit(edit)
{
    edit->installEventFilter(this);
}

bool PastedTextFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit)
        return false;
    // The edit is asked only for the events that paste: others also come while it is destroyed.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (m_edit->isReadOnly() || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        paste(QClipboard::Clipboard);
        return true;
    case QEvent::MouseButtonRelease:
        // Where the system has a selection, a middle click pastes it.
        if (m_edit->isReadOnly() || static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_edit->deselect();
        paste(QClipboard::Selection);
        return true;
    case QEvent::ContextMenu:
        if (m_edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        showContextMenu(*static_cast<QContextMenuEvent *>(event));
        return true;
    case QEvent::Drop:
        return !m_edit->isReadOnly() && drop(*static_cast<QDropEvent *>(event));
    default:
        return false;
    }
}

void PastedTextFilter::paste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty() || m_edit->hasSelectedText())
        m_edit->insert(visibleText(text));
}

void PastedTextFilter::showContextMenu(const QContextMenuEvent &event)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    // The edit's own menu, its paste action told by the edit's text for it.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *action : menu->actions()) {
        if (!action->text().startsWith(pasteText))
            continue;
        action->disconnect(m_edit);
        connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

bool PastedTextFilter::drop(QDropEvent &event)
{
    const QString text = event.mimeData()->text();
    const QString visible = visibleText(text);
    if (m_dropping || visible == text)
        return false;
    // The edit takes the drop of the text as shown, as it takes any other.
    QMimeData shown;
    shown.setText(visible);
    QDropEvent shownDrop(event.posF(), event.possibleActions(), &shown, event.mouseButtons(),
                         event.keyboardModifiers());
    shownDrop.setDropAction(event.dropAction());
    m_dropping = true;
    QCoreApplication::sendEvent(m_edit, &shownDrop);
    m_dropping = false;
    event.setDropAction(shownDrop.dropAction());
    event.setAccepted(shownDrop.isAccepted());
    return true;
}
