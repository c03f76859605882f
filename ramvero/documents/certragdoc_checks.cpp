/*
 * Decides whether the current record can be calculated. FirstFailedCheck tests in a fixed order
 * and returns at the first failure with the message and the control to bring into view, so the
 * user sees one problem at a time. CheckInputs reduces the same answer to yes or no, which keeps
 * the silent check and the command in step.
 */
#include "ramvero/documents/certragdoc.h"

#include "ramvero/documents/cdataertrag.h"
#include "ramvero/resource.h"

std::optional<CErtragDoc::FailedCheck> CErtragDoc::FirstFailedCheck() const
{
    const CDataErtrag &d = Data();
    if (d.m_dGesamtkosten == 0)
        return FailedCheck{"Ohne Angaben zu den Kosten kann keine Kosten-Nutzen- Gegenüberstellung erfolgen",
                           IDC_GESAMTKOSTEN};
    if (d.m_dHauptnutzflaeche == 0)
        return FailedCheck{"Die erzielbare Hauptnutzfläche ist das, was Sie verkaufen wollen. Wenn diese 0 beträgt, "
                           "haben Sie auch keine Einnahmen.",
                           IDC_ERTRAG_HAUPTNUTZFLAECHE};
    // An empty usage name (an entry without use-type data) is no use type either: the result
    // page would stay empty.
    CString firstUsage = d.m_nutzung[0].m_strNutzTyp;
    // Trim changes the string in place, hence the copy; the record keeps its spaces.
    if (firstUsage.Trim().IsEmpty())
        return FailedCheck{"Geben Sie mindestens einen Nutzungstyp an.", IDC_NUTZTYP_A};
    qint64 shares = 0; // shares of any size a file holds add up without overflow
    for (const CDataErtrag::SNutzung &usage : d.m_nutzung)
        shares += usage.m_nAnteil;
    // All four rows count, named or not: 60 + 40 + 0 + 0 passes, 50 + 30 + 10 + 0 gives 90 and
    // fails.
    if (shares != 100)
        return FailedCheck{"Geben Sie für jede Nutzung einen Anteil an der Hauptnutzfläche an. Die Summe aller "
                           "Anteile muß 100% betragen. Wenn Sie nur eine Nutzung haben, so ist der Anteil 100 %.",
                           IDC_ANTEIL_A};
    if (d.m_nutzung[0].m_dPreis == 0)
        return FailedCheck{m_art.missingPriceMessage, IDC_ERTRAG_PREIS_A};
    // Number and price of spaces go together: 0 and 0 passes, 0 spaces at 5000 fails here, 10
    // spaces at 0 fails in the next check.
    if (!(d.m_dStellplaetze > 0) && d.m_dPreisProStellplatz > 0)
        return FailedCheck{"Wenn Sie einen \"Preis pro Stellplatz\" eingeben, ist auch eine Angabe zu der Anzahl der "
                           "Stellplätze erforderlich.",
                           IDC_STELLPLAETZE};
    if (d.m_dStellplaetze > 0 && !(d.m_dPreisProStellplatz > 0))
        return FailedCheck{m_art.spacesWithoutPriceMessage, IDC_PREIS_PRO_STELLPLATZ};
    return std::nullopt;
}

bool CErtragDoc::CheckInputs() const
{
    return !FirstFailedCheck();
}
