#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Baugrube".
class CDetailBG : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailBG(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Baugrube()) {}
};
