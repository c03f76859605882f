#pragma once

#include "baukosten/controls/cmytabpage.h"

class CBaukostenDoc;
class CBaukostenView;

// The base of the calculator pages: each exchanges its controls with the document of the view it
// belongs to. Enter and Escape leave a page alone.
class CBaukostenTabPage : public MyTabCtrl::CMyTabPage
{
    Q_OBJECT

public:
    explicit CBaukostenTabPage(CBaukostenView *view);

    // Takes the document before the first exchange.
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    // A bold dark red caption with the help introduction and a hand over the tab; pages put their
    // own topic in place.
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;

protected:
    CBaukostenDoc *m_pDoc = nullptr;
    CBaukostenView *m_pView;
};
