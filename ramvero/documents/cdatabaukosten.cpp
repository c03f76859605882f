#include "ramvero/documents/cdatabaukosten.h"

#include "ramvero/documents/fieldrange.h"
#include "ramvero/documents/recordfields.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDataBaukosten, CObject, 7)

void CDataBaukosten::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    if (!archive.IsStoring())
        FieldRange::Check(IsHoldable());
}

bool CDataBaukosten::IsHoldable() const
{
    const double amounts[] = {m_dGrundstueckspreis, m_dGrundstuecksgroesse, m_dBebauteFlaeche, m_dHauptnutzflaeche,
                              m_dEntschaedigung, m_dErschliessung, m_dAbbruchFlaeche, m_dAbbruchPreis,
                              m_dStellplaetzeAbloese, m_dAbloeseProStellplatz, m_dNeueStellplaetze,
                              m_dKostenProNeuemStellplatz, m_dAussenanlagePreis, m_dKunstPreis};
    const double rates[] = {m_dMakler, m_dNotar, m_dGrunderwerbsteuer};
    const auto usable = [](const SNutzung &row) {
        return row.m_nSchluessel >= 0 && FieldRange::Percent(row.m_nAnteil) && FieldRange::Amount(row.m_dAusbau);
    };
    return std::all_of(std::begin(amounts), std::end(amounts), FieldRange::Amount)
           && std::all_of(std::begin(rates), std::end(rates), FieldRange::TenthsOfPercent)
           && std::all_of(m_nutzung.begin(), m_nutzung.end(), usable)
           && std::all_of(m_dPreisProQm.begin(), m_dPreisProQm.end(), FieldRange::Amount)
           && std::all_of(m_dMemi.begin(), m_dMemi.begin() + Konjunktur, FieldRange::Box)
           && FieldRange::BoxPair(m_dMemi[Konjunktur]) && FieldRange::BoxPair(m_dMemi[Lage]);
}

bool CDataBaukosten::IsEqual(const CDataBaukosten &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataBaukosten::Copy(const CDataBaukosten &other)
{
    *this = other;
}
