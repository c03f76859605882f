/*
 * Decides whether the record can be calculated and carries out the calculation command.
 * OnBerechnen first tests the typed numbers, then collects the form into m_data, runs
 * FirstFailedCheck and only then calls Calculate. A failure empties the result page, so that it
 * does not show a result of older inputs. FirstFailedCheck itself shows nothing and returns the
 * message and the control to go to, which lets CheckInputs use the same rules silently.
 */
#include "ramvero/documents/cbaukostendoc.h"

#include "platform/mfc-ui/afxres.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/resource.h"
#include "ramvero/views/cramveroinputview.h"

namespace {

const char *const shareMessage =
    "Geben Sie für jede Nutzung einen Anteil an der Hauptnutzfläche an. Die Summe aller Anteile muß 100% betragen. "
    "Wenn Sie nur eine Nutzung haben, so ist deren Anteil 100%.";

CString incompleteRowMessage(int row)
{
    // Row 0 is named A, row 3 D.
    return "Bitte füllen Sie die Felder von Nutzungstyp " + CString(char('A' + row)) + " vollständig aus!";
}

// A cost factor that sizes itself by the area to be built on.
struct SizedFactor {
    // Index into the record's m_dMemi.
    int memi;
    const char *message;
};

const SizedFactor sizedFactors[] = {
    {CDataBaukosten::KellerTiefgarage,
     "Wenn Sie \"Keller oder Tiefgarage\" markieren, wird zur Ermittlung der Größenordnung die \"zu bebauende "
     "Grundstücksfläche\" benötigt."},
    {CDataBaukosten::KontaminierterBoden,
     "Wenn Sie \"Kontamination\" markieren, wird zur Ermittlung der Größenordnung die \"zu bebauende "
     "Grundstücksfläche\" benötigt."},
    {CDataBaukosten::AufwendigeGruendung,
     "Wenn Sie \"Aufwendige Gründung\" markieren, wird zur Ermittlung der Größenordnung die \"zu bebauende "
     "Grundstücksfläche\" benötigt."},
};

} // namespace

// The order of the checks decides which message the user sees when several inputs are wrong; an
// empty result means that the record passes.
std::optional<CBaukostenDoc::FailedCheck> CBaukostenDoc::FirstFailedCheck() const
{
    const CDataBaukosten &d = m_data;
    if (d.m_dHauptnutzflaeche == 0)
        return FailedCheck{"Die erzielbare Hauptnutzfläche ist das, was Sie bauen wollen. Wenn diese 0 beträgt, "
                           "entstehen zwar keine Kosten, aber auch kein Bauwerk.",
                           IDC_HAUPTNUTZFLAECHE};
    const CDataBaukosten::SNutzung &first = d.m_nutzung[0];
    // The key is the whole part of the use type's price, 0 without a selection.
    if (first.m_nSchluessel <= 0)
        return FailedCheck{"Geben Sie mindestens einen Nutzungstyp an.", IDC_NUTZTYP_A};
    if (first.m_nAnteil == 0)
        return FailedCheck{shareMessage, IDC_ANTEIL_A};
    if (first.m_dAusbau == 0)
        return FailedCheck{incompleteRowMessage(0), IDC_AUSBAU_A};
    // Rows B to D are optional: without a use type their share and fit-out are not asked for. The
    // control ids of the rows follow each other, so the id of row A plus the row number gives the
    // row's control.
    for (UINT row = 1; row < 4; ++row) {
        const CDataBaukosten::SNutzung &usage = d.m_nutzung[row];
        if (usage.m_nSchluessel <= 0)
            continue;
        if (usage.m_nAnteil == 0)
            return FailedCheck{shareMessage, IDC_ANTEIL_A + row};
        if (usage.m_dAusbau == 0)
            return FailedCheck{incompleteRowMessage(int(row)), IDC_AUSBAU_A + row};
    }
    // Rows without a use type count too.
    qint64 shares = 0; // shares of any size a file holds add up without overflow
    // Row A at 60 and row B at 40 pass; a further share of 10 left in a row without a use type
    // makes it 110 and fails.
    for (const CDataBaukosten::SNutzung &usage : d.m_nutzung)
        shares += usage.m_nAnteil;
    if (shares != 100)
        return FailedCheck{shareMessage, IDC_ANTEIL_A};
    // Plot size and built-on area go together: both above 0 or neither. Written as !(x > 0), a
    // negative value counts as missing.
    if (d.m_dGrundstuecksgroesse > 0 && !(d.m_dBebauteFlaeche > 0))
        return FailedCheck{"Wenn Sie eine \"Grundstücksgröße\" angeben, wird zur Ermittlung der Fläche der "
                           "Außenanlage auch die \"zu bebauende Grundstücksfläche\" benötigt.",
                           IDC_BEBAUTE_FLAECHE};
    if (!(d.m_dGrundstuecksgroesse > 0) && d.m_dBebauteFlaeche > 0)
        return FailedCheck{"Wenn Sie eine \"zu bebauende Grundstücksfläche\" angeben, wird zur Ermittlung der "
                           "Fläche der Außenanlage auch die \"Grundstücksgröße\" benötigt.",
                           IDC_GRUNDSTUECKSGROESSE};
    for (const SizedFactor &factor : sizedFactors) {
        if (!(d.m_dBebauteFlaeche > 0) && d.m_dMemi[size_t(factor.memi)] != 0)
            return FailedCheck{factor.message, IDC_BEBAUTE_FLAECHE};
    }
    // The same pairing holds for the new parking spaces and their price.
    if (!(d.m_dNeueStellplaetze > 0) && d.m_dKostenProNeuemStellplatz > 0)
        return FailedCheck{"Wenn Sie einen \"Preis pro Stellplatz\" eingeben, ist auch eine Angabe zu der Anzahl "
                           "der Stellplätze erfordelich. Lesen Sie hierzu auch die Hilfe.",
                           IDC_NEUE_STELLPLAETZE};
    if (d.m_dNeueStellplaetze > 0 && !(d.m_dKostenProNeuemStellplatz > 0))
        return FailedCheck{"Wenn Sie \"Herstellbare PKW-Stellplätze\" eingeben, ist auch eine Angabe zu den "
                           "Herstellkosten erforderlich erfordelich. Lesen Sie hierzu auch die Hilfe.",
                           IDC_KOSTEN_NEUER_STELLPLATZ};
    return std::nullopt;
}

bool CBaukostenDoc::CheckInputs() const
{
    return !FirstFailedCheck();
}

void CBaukostenDoc::OnBerechnen()
{
    // Nothing has been collected yet, so text that is no number leaves the record as it was.
    if (!FormHoldsTypedNumbers(m_bShowMessages)) {
        ClearResultPage();
        return;
    }
    CollectInputs();
    if (const std::optional<FailedCheck> failed = FirstFailedCheck()) {
        ClearResultPage();
        if (m_bShowMessages) {
            ShowMessageDlgEx(failed->message, MB_OK, MB_ICONEXCLAMATION, 0);
            if (m_pInputView)
                m_pInputView->ScrollToControl(failed->focus);
        }
        return;
    }
    // Only a hint against counting the garage twice; the calculation follows all the same.
    if (m_bShowMessages && m_data.m_dNeueStellplaetze > 0 && m_data.m_dMemi[CDataBaukosten::KellerTiefgarage] != 0) {
        ShowMessageDlgEx("Wenn die Kosten für \"Keller oder Tiefgarage\" bereits bei \"Herstellbare "
                         "PKW-Stellplätze\" vollständig berücksichtigt wurden, brauchen Sie diesen Punkt nicht zu "
                         "aktivieren.",
                         MB_OK, MB_ICONINFORMATION, 0);
        if (m_pInputView)
            m_pInputView->ScrollToControl(IDC_KELLER);
    }
    Calculate();
}

// Runs the whole command, so the form is collected and a failed check still empties the result
// page; just the boxes and the scrolling are left out.
void CBaukostenDoc::RecalcSilently()
{
    m_bShowMessages = false;
    OnBerechnen();
    m_bShowMessages = true;
}
