#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Gründung".
class CDetailGR : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailGR(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Gruendung()) {}
};
