#include "ramvero/documents/cdatahonorar.h"

#include "ramvero/documents/fieldrange.h"
#include "ramvero/documents/recordfields.h"

#include <algorithm>

IMPLEMENT_SERIAL(CDataHonorar, CObject, 2)

void CDataHonorar::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    if (!archive.IsStoring())
        FieldRange::Check(IsHoldable());
}

bool CDataHonorar::IsHoldable() const
{
    const double amounts[] = {m_dKostenberechnungBauwerk, m_dKostenberechnungTechnik, m_dKostenanschlagBauwerk,
                              m_dKostenanschlagTechnik, m_dKostenfeststellungBauwerk, m_dKostenfeststellungTechnik,
                              m_dBesondereLeistungen, m_dSonstigeLeistungen, m_dZusaetzlicheLeistungen,
                              m_dZeithonorar, m_dNebenkosten};
    const double percentages[] = {m_dHonorarsatz, m_dUmbauzuschlag, m_dSonstigeZuschlaege, m_dAbzuege};
    return FieldRange::Zone(m_dHonorarzone) && std::all_of(std::begin(amounts), std::end(amounts), FieldRange::Amount)
           && std::all_of(std::begin(percentages), std::end(percentages), FieldRange::Percent)
           && std::all_of(m_dLeistungsphase.begin(), m_dLeistungsphase.end(), FieldRange::Percent);
}

bool CDataHonorar::IsEqual(const CDataHonorar &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataHonorar::Copy(const CDataHonorar &other)
{
    *this = other;
}
