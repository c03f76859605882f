#include "ramvero/documents/cdataertrag.h"

#include "ramvero/documents/fieldrange.h"
#include "ramvero/documents/recordfields.h"

#include <algorithm>

void CDataErtrag::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    if (!archive.IsStoring())
        FieldRange::Check(IsHoldable());
}

bool CDataErtrag::IsHoldable() const
{
    const double amounts[] = {m_dGesamtkosten, m_dEigenkapital, m_dHauptnutzflaeche, m_dStellplaetze,
                              m_dPreisProStellplatz};
    const auto usable = [](const SNutzung &row) {
        return FieldRange::Percent(row.m_nAnteil) && FieldRange::Amount(row.m_dPreis);
    };
    return std::all_of(std::begin(amounts), std::end(amounts), FieldRange::Amount)
           && FieldRange::TenthsOfPercent(m_nZinssatz) && FieldRange::TenthsOfPercent(m_nEigenkapitalZinssatz)
           && std::all_of(m_nutzung.begin(), m_nutzung.end(), usable);
}

bool CDataErtrag::IsEqual(const CDataErtrag &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataErtrag::Copy(const CDataErtrag &other)
{
    *this = other;
}
