#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/app/swaehrunginf.h"

class CSettings;

// The currencies of section SETTINGS of rmv.ini, which the start-up takes when the registry holds
// none and the currency dialog's reset returns to: the lists waehrungid, waehrungname,
// waehrungtitle, waehrungfaktor and waehrungstatik, read position by position, and the active
// and reference ids waehrungaktuell and waehrungstandard.
class CurrencyDefaults
{
public:
    // False, leaving this as it was, when the section or a list is missing or the lists differ
    // in length. Positions whose id is not above 0 are left out.
    bool Read(CSettings &settings);

    CArray<SWaehrungInf> m_arrWaehrungen;
    int m_nAktuell = 0;
    int m_nStandard = 0;
};
