/*
 * Stores, compares and copies the inputs of a cost estimate. Serialize and IsEqual both walk the
 * tuple of references that FieldsOf builds, so a field listed there is part of the file and of the
 * comparison at once, while Copy takes every member by plain assignment. After a load, Numbers
 * pairs the double fields with their form labels for FieldRange::Check.
 */
#include "ramvero/documents/cdatabaukosten.h"

#include "ramvero/documents/recordfields.h"

// The 7 is the schema number stored with the class; it stands for the field order in FieldsOf, so
// changing that order changes the file layout.
IMPLEMENT_SERIAL(CDataBaukosten, CObject, 7)

void CDataBaukosten::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
    // The check has to follow the read, because Numbers points at the members just filled.
    if (!archive.IsStoring())
        FieldRange::Check(Numbers());
}

std::vector<FieldRange::Named> CDataBaukosten::Numbers()
{
    // The pointers lead into this object, so the list must not outlive the record.
    return {{"Grundstückspreis", &m_dGrundstueckspreis},
            {"Grundstücksgröße", &m_dGrundstuecksgroesse},
            {"Zu bebauende Grundstücksfläche", &m_dBebauteFlaeche},
            {"Erzielbare Hauptnutzfläche", &m_dHauptnutzflaeche},
            {"Maklercourtage", &m_dMakler},
            {"Notar- und Gerichtskosten", &m_dNotar},
            {"Grunderwerbsteuer", &m_dGrunderwerbsteuer},
            {"Entschädigung", &m_dEntschaedigung},
            {"Erschließungskosten", &m_dErschliessung},
            {"Abzubrechende Fläche", &m_dAbbruchFlaeche},
            {"Art des Abbruches", &m_dAbbruchPreis},
            {"Abzulösende Stellplätze", &m_dStellplaetzeAbloese},
            {"Ablösekosten pro Stellplatz", &m_dAbloeseProStellplatz},
            {"Ausbau der Nutzung A", &m_nutzung[0].m_dAusbau},
            {"Ausbau der Nutzung B", &m_nutzung[1].m_dAusbau},
            {"Ausbau der Nutzung C", &m_nutzung[2].m_dAusbau},
            {"Ausbau der Nutzung D", &m_nutzung[3].m_dAusbau},
            {"Außenanlage", &m_dAussenanlagePreis},
            {"Kunstwerke", &m_dKunstPreis},
            {"Kosten pro m² HNF der Nutzung A", &m_dPreisProQm[0]},
            {"Kosten pro m² HNF der Nutzung B", &m_dPreisProQm[1]},
            {"Kosten pro m² HNF der Nutzung C", &m_dPreisProQm[2]},
            {"Kosten pro m² HNF der Nutzung D", &m_dPreisProQm[3]},
            {"Aufwendige Gründung?", &m_dMemi[AufwendigeGruendung]},
            {"Kontaminierter Boden?", &m_dMemi[KontaminierterBoden]},
            {"Aufwendige Konstruktion?", &m_dMemi[AufwendigeKonstruktion]},
            {"Hochwertige Fassade?", &m_dMemi[HochwertigeFassade]},
            {"Keller oder Tiefgarage?", &m_dMemi[KellerTiefgarage]},
            {"Beengte Baustelle?", &m_dMemi[BeengteBaustelle]},
            {"Konjunktur", &m_dMemi[Konjunktur]},
            {"Lage", &m_dMemi[Lage]},
            {"Herstellbare PKW-Stellplätze", &m_dNeueStellplaetze},
            {"Kosten pro Stellplatz", &m_dKostenProNeuemStellplatz}};
}

bool CDataBaukosten::IsEqual(const CDataBaukosten &other) const
{
    // Doubles are compared exactly, without tolerance: 0.1 + 0.2 against 0.3 counts as a change.
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataBaukosten::Copy(const CDataBaukosten &other)
{
    *this = other;
}
