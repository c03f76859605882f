#pragma once

#include "baukosten/app/cbaukostentabpage.h"
#include "baukosten/controls/clabel.h"
#include "baukosten/pages/elementpage.h"

// The page of one construction element, made from its description: the quantity, six option rows
// and the texts the detail recalculation fills. The quantity, a check box or a slider recalculates
// at once; a box with an extra area asks for the area, and typing the area asks for the quantity
// and the box first. The quantity caption flashes while the detail tip asks for it.
class CDetailElementPage : public CBaukostenTabPage
{
    Q_OBJECT

public:
    CDetailElementPage(CBaukostenView *view, const ElementPage &element);

    UINT GetDialogId() const override;
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;
    bool OnInitDialog() override;
    const ElementPage &Element() const { return m_element; }

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd *pScrollBar) override;

private:
    static constexpr int optionCount = 6;

    void OnCheckWithArea(const ElementPage::Option &option);
    void OnAreaChange(const ElementPage::Option &option);
    // Quantity, sliders, boxes and areas in the order of the document's members.
    void ExchangeInputs(CDataExchange *pDX);
    void ShowTexts(CDataExchange *pDX);
    void FlashQuantityCaption();

    const ElementPage &m_element;
    CLabel m_lblMenge;
    CLabel m_captions[optionCount];
    CLabel m_lblSumme;
    CLabel m_lblBetrag;  // Technik's last row
};
