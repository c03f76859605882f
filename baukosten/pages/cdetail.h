#pragma once

#include "baukosten/app/cbaukostentabpage.h"

// The detail calculator's tab of the main view (template 131). Its strip of cost-group pages,
// tip line and dialogs come with the detail calculator.
class CDetail : public CBaukostenTabPage
{
    Q_OBJECT

public:
    explicit CDetail(CBaukostenView *view);

    UINT GetDialogId() const override;
    void FillTabInfo(MyTabCtrl::TabInfo *info) override;
};
