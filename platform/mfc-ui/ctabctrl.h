#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QTabBar>

// What GetItem and SetItem pass for one tab: the fields named in `mask`. GetItem copies the
// caption as code page 1252 into pszText, at most cchTextMax bytes with the terminating zero.
struct TCITEM {
    UINT mask = 0;
    char *pszText = nullptr;
    int cchTextMax = 0;
    LPARAM lParam = 0;
};

// A tab control: a row of tabs along its top over the display area, where the owner puts the
// page of the selected tab. A selection the user makes notifies the parent (TCN_SELCHANGE);
// SetCurSel does not. With TCS_OWNERDRAWFIXED a derived class paints the control itself.
class CTabCtrl : public QTabBar, public CWnd
{
    Q_OBJECT

public:
    explicit CTabCtrl(QWidget *parent = nullptr);

    bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);

    int GetItemCount() const { return count(); }
    // index beyond the end appends; answers the new tab's index.
    int InsertItem(int index, const CString &text);
    bool DeleteItem(int index);
    bool DeleteAllItems();
    bool GetItem(int index, TCITEM *item) const;
    bool SetItem(int index, const TCITEM *item);
    int GetCurSel() const { return currentIndex(); }
    // Answers the previous selection, or -1 for an index outside the tabs.
    int SetCurSel(int index);
    bool GetItemRect(int index, CRect *rect) const;
    // The display area of a control rectangle, or with `larger` the control rectangle of a
    // display area.
    void AdjustRect(bool larger, CRect *rect) const;

protected:
    // The height of the tab row.
    int RowHeight() const;
    // Takes over the tabs and the selection of a tab control it replaces.
    void TakeContentOf(CWnd *replaced) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bSettingSel = false;
};
