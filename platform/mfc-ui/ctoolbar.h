#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QPixmap>
#include <QToolBar>
#include <QVector>

class CCmdUI;
class CFrameWnd;
class QToolButton;

// A toolbar laid out as Windows lays it out: from a 2-pixel border, buttons of the image size plus
// 7 by 7 pixels and separators 8 pixels wide (or as wide as SetButtonInfo says), so that item
// rectangles are known at once and windows can be placed over items. Buttons and the child
// windows of the bar send their command to the owning frame; with CBRS_TOOLTIPS they show the
// tip of their command's string (after the line break), with CBRS_FLYBY its prompt.
class CToolBar : public QToolBar, public CWnd
{
    Q_OBJECT

public:
    explicit CToolBar(QWidget *parent = nullptr);

    bool Create(CWnd *parentFrame, quint32 style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    bool LoadToolBar(UINT resourceId);

    int GetCount() const { return m_items.size(); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, CRect *rect) const;
    void SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth);
    void GetButtonInfo(int index, UINT &id, UINT &style, int &imageOrWidth) const;
    quint32 GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(quint32 style);
    // The frame sides the bar may sit at (CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM).
    void EnableDocking(quint32 sides);

    // Enables and checks the buttons and child windows by the frame's command handlers.
    void OnUpdateCmdUI(CFrameWnd *target, bool disableIfNoHandler);

    QWidget *GetControlParent() const override { return m_strip; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int imageOrWidth = 0;
        QToolButton *button = nullptr;
    };

    void Layout();
    void ApplyTips(QWidget *widget, UINT id) const;
    CWnd *Owner() const;

    QWidget *m_strip;
    QVector<Item> m_items;
    QVector<QPixmap> m_images;
    QSize m_buttonSize = QSize(23, 22);
    quint32 m_dwBarStyle = 0;
};
