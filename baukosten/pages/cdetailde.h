#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Decken".
class CDetailDE : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailDE(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Decken()) {}
};
