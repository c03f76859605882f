#pragma once

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/nmhdr.h"

#include <QTreeWidget>

class CHeaderCtrl;

// List styles (window style) and extended list styles (SetExtendedStyle).
enum : quint32 {
    LVS_REPORT = 0x0001,
    LVS_SINGLESEL = 0x0004,
    LVS_SHOWSELALWAYS = 0x0008,
    LVS_EDITLABELS = 0x0200,
    LVS_NOSORTHEADER = 0x8000,

    LVS_EX_GRIDLINES = 0x0001,
    LVS_EX_FULLROWSELECT = 0x0020,
    LVS_EX_ONECLICKACTIVATE = 0x0040,
};

// Item masks, item states, GetNextItem flags and column formats.
enum : UINT {
    LVIF_TEXT = 0x1,
    LVIF_IMAGE = 0x2,
    LVIF_PARAM = 0x4,
    LVIF_STATE = 0x8,

    LVIS_FOCUSED = 0x1,
    LVIS_SELECTED = 0x2,
    LVIS_CUT = 0x4,
    LVIS_DROPHILITED = 0x8,
    LVIS_OVERLAYMASK = 0x0F00,
    LVIS_STATEIMAGEMASK = 0xF000,

    LVNI_ALL = 0x0,
    LVNI_FOCUSED = 0x1,
    LVNI_SELECTED = 0x2,
};
enum : int { LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2 };

// The in-place edit of a label ended; item.pszText is none when it was cancelled.
enum : int { LVN_ENDLABELEDITA = -106, LVN_ENDLABELEDITW = -176 };

// One item (row) or subitem (column) of a list. SetItem reads pszText as a zero-terminated text
// in code page 1252; GetItem copies at most cchTextMax - 1 bytes of it and a terminating zero.
struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    char *pszText = nullptr;
    int cchTextMax = 0;
    int iImage = 0;
    LPARAM lParam = 0;
};

struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};

// A list window in report view: rows of items with a text per column under a CHeaderCtrl, each
// item with an image number, a number of its owner's (item data) and state bits. The rows keep
// the order they are inserted in. With LVS_EDITLABELS, F2 or a click on the selected item edits
// its label in place; the new text is taken only when the list itself (reflection) or its parent
// answers LVN_ENDLABELEDITA with a result other than 0.
class CListCtrl : public QTreeWidget, public CWnd
{
    Q_OBJECT

public:
    explicit CListCtrl(QWidget *parent = nullptr);

    bool Create(quint32 style, const CRect &rect, CWnd *parent, UINT id);

    quint32 GetExtendedStyle() const { return m_dwListExStyle; }
    // Returns the previous extended styles.
    quint32 SetExtendedStyle(quint32 style);
    CHeaderCtrl *GetHeaderCtrl() const;

    // A width of -1 leaves the column its default width. Returns the new column's index.
    int InsertColumn(int column, const CString &heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnWidth(int column) const;
    bool SetColumnWidth(int column, int width);

    int GetItemCount() const { return topLevelItemCount(); }
    // An index beyond the last row appends. Returns the new row's index, or -1.
    int InsertItem(int item, const CString &text);
    bool DeleteItem(int item);
    bool DeleteAllItems();
    CString GetItemText(int item, int subItem) const;
    bool SetItemText(int item, int subItem, const CString &text);
    quintptr GetItemData(int item) const;
    bool SetItemData(int item, quintptr data);
    bool GetItem(LVITEM *item) const;
    bool SetItem(const LVITEM *item);
    UINT GetItemState(int item, UINT mask) const;
    bool SetItemState(int item, UINT state, UINT mask);
    UINT GetSelectedCount() const;
    // The next row after `start` (-1: from the first) with the LVNI_ state, or -1.
    int GetNextItem(int start, UINT flags) const;
    // Starts the in-place edit of a row's label; LVS_EDITLABELS only.
    bool EditLabel(int item);

    // The list area with its header, without frame and scroll bars.
    void GetClientRect(CRect *rect) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // After the window was made by Create; -1 fails the creation.
    virtual int OnCreate() { return 0; }
    // WM_NOTIFY of a child (the header); true when handled, with its result.
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult);
    // A notification of this list, offered to the list before its parent (reflection); true when
    // handled, with its result.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);

    void ApplyStyle() override;
    bool PreTranslateMessage(MSG *pMsg) override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected slots:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class CHeaderCtrl;

    QTreeWidgetItem *Row(int item) const;
    void InsertColumnBefore(int index);
    // Puts `header` in place of the current one, which goes, keeping the column widths.
    void TakeHeader(CHeaderCtrl *header);
    void SetUpHeader();
    void EndLabelEdit(int item, const QString *text);

    quint32 m_dwListExStyle = 0;
    int m_nEditItem = -1;
};
