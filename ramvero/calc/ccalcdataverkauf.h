#pragma once

#include "ramvero/calc/ccalcdataertrag.h"

class CDataVerkauf;

// The yield of selling the building: investment plus one year of interim-financing and equity
// interest against the proceeds of the usable area and the parking spaces.
class CCalcDataVerkauf : public CCalcDataErtrag
{
public:
    ~CCalcDataVerkauf() override = default;

    // Every amount of the record is in the document's currency already.
    void Calc(const CDataVerkauf &input);
    void CopyResults(const CCalcDataVerkauf &other);

    double m_dInvest = 0;  // the total cost, rounded
};
