/*
 * Stores, compares and copies the inputs of an architect's fee. FieldsOf supplies one tuple of
 * references for reading, writing and comparing, so its order is the file format. Numbers is a
 * second list of the same values with their form labels, used for the range check after a load; a
 * new field has to be entered in both.
 */
#include "ramvero/documents/cdatahonorar.h"

#include "ramvero/documents/recordfields.h"

// The 2 is the schema number that goes with the present field order.
IMPLEMENT_SERIAL(CDataHonorar, CObject, 2)

void CDataHonorar::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    if (!archive.IsStoring())
        FieldRange::Check(Numbers());
}

std::vector<FieldRange::Named> CDataHonorar::Numbers()
{
    // Phase n sits at index n - 1, so "L.-Phase 9" is element 8. Eight values before the phases,
    // nine phases and eight after them make the 25 numbers.
    return {{"Honorarzone", &m_dHonorarzone},
            {"Honorarsatz", &m_dHonorarsatz},
            {"Kostenberechnung: Bauwerk", &m_dKostenberechnungBauwerk},
            {"Kostenberechnung: Technik", &m_dKostenberechnungTechnik},
            {"Kostenanschlag: Bauwerk", &m_dKostenanschlagBauwerk},
            {"Kostenanschlag: Technik", &m_dKostenanschlagTechnik},
            {"Kostenfeststellung: Bauwerk", &m_dKostenfeststellungBauwerk},
            {"Kostenfeststellung: Technik", &m_dKostenfeststellungTechnik},
            {"L.-Phase 1", &m_dLeistungsphase[0]},
            {"L.-Phase 2", &m_dLeistungsphase[1]},
            {"L.-Phase 3", &m_dLeistungsphase[2]},
            {"L.-Phase 4", &m_dLeistungsphase[3]},
            {"L.-Phase 5", &m_dLeistungsphase[4]},
            {"L.-Phase 6", &m_dLeistungsphase[5]},
            {"L.-Phase 7", &m_dLeistungsphase[6]},
            {"L.-Phase 8", &m_dLeistungsphase[7]},
            {"L.-Phase 9", &m_dLeistungsphase[8]},
            {"Besondere Leistungen", &m_dBesondereLeistungen},
            {"Sonstige L.", &m_dSonstigeLeistungen},
            {"Zusätzliche Leistungen", &m_dZusaetzlicheLeistungen},
            {"Zeithonorar", &m_dZeithonorar},
            {"Umbauzuschlag", &m_dUmbauzuschlag},
            {"Nebenkosten", &m_dNebenkosten},
            {"Sonstige Zuschläge", &m_dSonstigeZuschlaege},
            {"Abzüge", &m_dAbzuege}};
}

bool CDataHonorar::IsEqual(const CDataHonorar &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataHonorar::Copy(const CDataHonorar &other)
{
    *this = other;
}
