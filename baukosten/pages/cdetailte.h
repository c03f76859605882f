#pragma once

#include "baukosten/pages/cdetailelementpage.h"

// The detail calculator's page "Technik".
class CDetailTE : public CDetailElementPage
{
    Q_OBJECT

public:
    explicit CDetailTE(CBaukostenView *view) : CDetailElementPage(view, ElementPage::Technik()) {}
};
