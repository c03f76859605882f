/*
 * Runs three preference pages on the presets held by CSettings and, after OK, passes the new
 * prices on to the open documents.
 */
#include "ramvero/app/csettings.h"

#include "ramvero/app/cramveroapp.h"
#include "ramvero/dialogs/cpreisedlg.h"
#include "ramvero/dialogs/cpreiseprozentsaetzedlg.h"
#include "ramvero/dialogs/cpreisesonstigesdlg.h"
#include "ramvero/dialogs/cpropertysheetex2.h"

void CSettings::EditPreferences()
{
    CPropertySheetEx2 sheet("Voreinstellungen", nullptr, 0);
    CPreiseDlg prices(m_arrNutzTypNamen, m_arrNutzTypPreise, m_strJoker);
    CPreiseSonstigesDlg otherPrices(m_arrAussenflNamen, m_arrAussenfl, m_arrKunstwNamen, m_arrKunstw,
                                    m_arrAbbruchkostNamen, m_arrAbbruchkost, m_arrMemi, m_arrInstandhaltung);
    // The order differs from GetPercentages: land transfer tax comes before VAT and the
    // contingency after it. As these are plain doubles, the compiler would not notice a swap.
    CPreiseProzentSaetzeDlg percentages(m_dAnteilKg3, m_dAnteilKg4, m_dBaunebenkosten, m_dGrErwerbssteuer,
                                        m_dMWSteuer, m_dUnvorhergesehen, m_dVW, m_dMA);
    sheet.AddPage(&prices);
    sheet.AddPage(&otherPrices);
    sheet.AddPage(&percentages);
    if (sheet.DoModal() != IDOK)
        return;
    if (CRamveroApp *app = GetRamveroApp())
        app->PropagateChanges(CRamveroApp::PricesChanged, -1);
}
