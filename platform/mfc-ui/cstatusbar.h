#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QStatusBar>

// A status bar: the message pane (ID_SEPARATOR), which shows the idle prompt when nothing else,
// and indicator panes showing their strings.
class CStatusBar : public QStatusBar, public CWnd
{
    Q_OBJECT

public:
    explicit CStatusBar(QWidget *parent = nullptr);

    bool Create(CWnd *parentFrame, quint32 style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    bool SetIndicators(const UINT *ids, int count);
    UINT GetItemID(int index) const { return m_indicators.value(index); }
    int GetCount() const { return m_indicators.size(); }
    QString GetPaneText(int index) const;

private:
    void ShowIdleMessage(const QString &message);

    QVector<UINT> m_indicators;
};
