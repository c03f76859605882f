#pragma once

#include "baukosten/controls/cmytabpage.h"

#include <functional>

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
    // A whole-number field: `changed` runs on each change that leaves a text the field can hold. A text it
    // cannot hold is taken for nothing and calculates nothing; once the focus has gone to another control of the
    // window, the page's exchange refuses it and puts the focus back.
    void MapNumberField(UINT id, std::function<void()> changed);
    // The caption's text without its colon: the name of the field beside it.
    CString CaptionText(UINT captionId) const;

    CBaukostenDoc *m_pDoc = nullptr;
    CBaukostenView *m_pView;

private:
    bool HoldsNumber(UINT id) const;
    void RefuseUnheldNumber(UINT id);
};
