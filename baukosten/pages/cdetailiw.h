#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Innenwände".
class CDetailIW : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailIW(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Innenwaende()) {}
};
