#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Dächer".
class CDetailDA : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailDA(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Daecher()) {}
};
