/*
 * Fills a main window's status bar with a message area and sunken labels whose texts come from the
 * string resources. Whenever the message becomes empty, messageChanged leads to ShowIdleMessage,
 * which puts the idle prompt back. m_indicators keeps the separators too, though they get no
 * label, so GetPaneText finds a label by its stored id and not by its position.
 */
#include "platform/mfc-ui/cstatusbar.h"

#include "platform/mfc-ui/resources.h"

#include <QLabel>
#include <QMainWindow>
#include <QVariant>

CStatusBar::CStatusBar(QWidget *parent) : QStatusBar(parent), CWnd(this)
{
    setSizeGripEnabled(true);
    connect(this, &QStatusBar::messageChanged, this, &CStatusBar::ShowIdleMessage);
}

bool CStatusBar::Create(CWnd *parentFrame, quint32 style, UINT id)
{
    auto *window = qobject_cast<QMainWindow *>(parentFrame ? parentFrame->GetSafeHwnd() : nullptr);
    if (!window)
        return false;
    InitControl(id, style, 0, QString(), QRect(), false);
    window->setStatusBar(this);
    setVisible(style & WS_VISIBLE);
    // No message has changed yet, so the first prompt is asked for directly.
    ShowIdleMessage(QString());
    return true;
}

bool CStatusBar::SetIndicators(const UINT *ids, int count)
{
    // The old labels are found by their object name and removed, so that a second call replaces
    // the panes and does not add to them.
    for (QLabel *pane : findChildren<QLabel *>(QStringLiteral("indicator")))
        delete pane;
    m_indicators.clear();
    for (int i = 0; i < count; ++i) {
        m_indicators << ids[i];
        if (ids[i] == ID_SEPARATOR)
            continue;
        auto *pane = new QLabel(Resources::QtString(ids[i]), this);
        pane->setObjectName(QStringLiteral("indicator"));
        pane->setProperty("indicatorId", ids[i]);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        // The key states are not known here; the panes show their text greyed, as when off.
        pane->setEnabled(false);
        addPermanentWidget(pane);
    }
    return true;
}

QString CStatusBar::GetPaneText(int index) const
{
    // An index out of range reads as a separator and so answers the current message.
    if (m_indicators.value(index, ID_SEPARATOR) == ID_SEPARATOR)
        return currentMessage();
    for (QLabel *pane : findChildren<QLabel *>(QStringLiteral("indicator"))) {
        if (pane->property("indicatorId").toUInt() == m_indicators.at(index))
            return pane->text();
    }
    return QString();
}

void CStatusBar::ShowIdleMessage(const QString &message)
{
    if (message.isEmpty())
        showMessage(Resources::QtString(AFX_IDS_IDLEMESSAGE));
}
