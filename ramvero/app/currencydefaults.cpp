/*
 * Builds the currency table from five parallel lists in section SETTINGS of rmv.ini and reads the
 * current and standard currency numbers. If a list is missing or differs in length, the function
 * returns false and leaves the members as they were.
 */
#include "ramvero/app/currencydefaults.h"

#include "platform/mfc-core/numbertext.h"
#include "ramvero/app/csettings.h"

bool CurrencyDefaults::Read(CSettings &settings)
{
    CArray<long> ids;
    CStringArray names;
    CStringArray titles;
    CArray<double> factors;
    CArray<bool> fixed;
    if (!settings.FindSection("SETTINGS") || !settings.GetLongList("waehrungid", ids)
        || !settings.GetStringList("waehrungname", names) || !settings.GetStringList("waehrungtitle", titles)
        || !settings.GetDoubleList("waehrungfaktor", factors) || !settings.GetFlagList("waehrungstatik", fixed))
        return false;
    const int count = ids.size();
    if (names.size() != count || titles.size() != count || factors.size() != count || fixed.size() != count)
        return false;
    m_arrWaehrungen.clear();
    for (int i = 0; i < count; ++i) {
        // An id of 0 or less drops its entry from the table: ids 1, 0, 3 give two currencies,
        // taken from positions 0 and 2.
        if (ids.at(i) > 0)
            m_arrWaehrungen.append(SWaehrungInf(names.at(i), titles.at(i), factors.at(i), int(ids.at(i)), fixed.at(i)));
    }
    m_nAktuell = int(NumberText::Atol(settings.GetValue("waehrungaktuell")));
    m_nStandard = int(NumberText::Atol(settings.GetValue("waehrungstandard")));
    return true;
}
