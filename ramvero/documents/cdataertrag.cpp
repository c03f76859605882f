/*
 * Stores, compares and copies the inputs that the sale and the rental record have in common. The
 * tuple from FieldsOf sets both the archive order and what IsEqual looks at. IMPLEMENT_SERIAL is
 * left to the two derived classes, so each registers under its own name.
 */
#include "ramvero/documents/cdataertrag.h"

#include "ramvero/documents/recordfields.h"

void CDataErtrag::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    if (!archive.IsStoring())
        FieldRange::Check(Numbers());
}

std::vector<FieldRange::Named> CDataErtrag::Numbers()
{
    // Both interest rates and the shares are int fields and are not in this list.
    return {{"Eigenkapital", &m_dEigenkapital},
            {"Gesamtsumme Kosten brutto", &m_dGesamtkosten},
            {"Erzielbare Hauptnutzfläche", &m_dHauptnutzflaeche},
            {"Preis der Nutzung A", &m_nutzung[0].m_dPreis},
            {"Preis der Nutzung B", &m_nutzung[1].m_dPreis},
            {"Preis der Nutzung C", &m_nutzung[2].m_dPreis},
            {"Preis der Nutzung D", &m_nutzung[3].m_dPreis},
            {"PKW-Stellplätze", &m_dStellplaetze},
            {"Preis pro Stellplatz", &m_dPreisProStellplatz}};
}

bool CDataErtrag::IsEqual(const CDataErtrag &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataErtrag::Copy(const CDataErtrag &other)
{
    *this = other;
}
