#pragma once

#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/views/cramveroinputview.h"

#include <QFont>
#include <QPair>
#include <QVector>

#include <array>

class CBaukostenDoc;
class RamveroPage;

// The input form of a cost estimate (dialog 150): land, development, building with its four use
// rows and parking spaces, outdoor facilities and art, and the cost factors. Picking a row's use
// type or fit-out prices the row; on paper it draws the page "Eingabe - Baukostenüberschlag".
class CBaukostenInputView : public CRamveroInputView
{
    Q_OBJECT

public:
    explicit CBaukostenInputView(QWidget *parent = nullptr);

    CBaukostenDoc *GetDocument() const;

    // The price per m² HNF of a row (0 for A to 3 for D): the chosen use type's preset price at
    // today's index in the document's currency, times the chosen fit-out percentage. A row
    // without a use type or fit-out keeps its price field.
    void RecalcUsageRow(int row);
    void UpdateCurrencyLabels(bool erase) override;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void DrawInputPage(CDC *pDC) override;
    void DecorateStatic(CCtlColorDC *pDC, CWnd *pWnd) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    // A box of an exclusive pair was clicked: checking it clears the other.
    void OnExclusiveBox(UINT clicked, UINT other);

    // The page's parts, each from y down; they return the y of the rule that closes them.
    int DrawSection(RamveroPage &page, int y, const char *heading, const QVector<QPair<const char *, CString>> &rows);
    int DrawBuildingSection(RamveroPage &page, int y);
    int DrawFactorSection(RamveroPage &page, int y);
    // The selected entry of a list, or -1.
    int ListSelection(UINT id) const;

    std::array<CComboBoxEx2, 18> m_lists;
    std::array<CNumEdit, 15> m_fields;
    std::array<CHelpBitmap, 25> m_helpIcons;
    CLabel m_lblTitel;
    QFont m_boldFont;
};
