#pragma once

#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/drawitemstruct.h"
#include "platform/mfc-ui/nmhdr.h"

#include <QHeaderView>

// What GetItem and SetItem exchange of a header column.
enum : UINT { HDI_WIDTH = 0x1, HDI_TEXT = 0x2, HDI_FORMAT = 0x4 };
// Column formats.
enum : int {
    HDF_LEFT = 0,
    HDF_RIGHT = 1,
    HDF_CENTER = 2,
    HDF_JUSTIFYMASK = 3,
    HDF_STRING = 0x4000,
    HDF_OWNERDRAW = 0x8000,
};
// A column heading was clicked, in the ANSI and the wide form.
enum : int { HDN_ITEMCLICKA = -302, HDN_ITEMCLICKW = -322 };

// One column of a header. GetItem copies the text into pszText, at most cchTextMax - 1 bytes and
// a terminating zero; SetItem reads it as a zero-terminated text in code page 1252.
struct HDITEM {
    UINT mask = 0;
    int cxy = 0;
    char *pszText = nullptr;
    int cchTextMax = 0;
    int fmt = HDF_LEFT;
};

// HDN_ITEMCLICK: the column and the mouse button (0 left, 1 right, 2 middle).
struct NMHEADER {
    NMHDR hdr;
    int iItem = 0;
    int iButton = 0;
};

// The column header of a report list (its child window with id 0): headings with their width and
// format. A click on a heading, with any mouse button, notifies the list (WM_NOTIFY with
// HDN_ITEMCLICKW); columns with HDF_OWNERDRAW are painted by DrawItem. The texts and formats live
// in the list's model, so a header that takes another's place keeps them.
class CHeaderCtrl : public QHeaderView, public CWnd
{
    Q_OBJECT

public:
    explicit CHeaderCtrl(QWidget *parent = nullptr);
    // A list showing this header gets a plain one back.
    ~CHeaderCtrl() override;

    int GetItemCount() const { return count(); }
    bool GetItem(int index, HDITEM *item) const;
    bool SetItem(int index, const HDITEM *item);

    // Takes the place of a list's header (the list's child with id 0), with its column widths;
    // false for any other window.
    bool SubclassWindow(QWidget *header);

protected:
    // Paints a column with HDF_OWNERDRAW; itemID is the column, itemState ODS_SELECTED while the
    // heading is pressed.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class CListCtrl;
    // The column format is kept in the model beside the heading.
    static constexpr int formatRole = Qt::UserRole;

    int Format(int index) const;
    void NotifyItemClick(int index, int button);

    int m_nPressed = -1;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};
