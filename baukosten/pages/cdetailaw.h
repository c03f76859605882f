#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Außenwände".
class CDetailAW : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailAW(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Aussenwaende()) {}
};
