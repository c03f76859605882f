/*
 * Fits the common yield document to renting out: the constant below gives the base class its
 * texts, template name and document list, and the overrides calculate, show and export. CalcData
 * fills m_calc, from which both the result page and the template are served.
 */
#include "ramvero/documents/cvermietungdoc.h"

#include "ramvero/app/cramveroapp.h"
#include "ramvero/views/crtftemplatefile.h"
#include "ramvero/app/csettings.h"
#include "ramvero/calc/rentfactorverdict.h"
#include "ramvero/views/cvermietungoutputview.h"

namespace {

const CErtragDoc::Art vermietung{
    "VERMIETUNG",
    "Miete",
    "Ohne Angabe eines Mietpreises werden Sie keinen Übeschuß erhalten",
    "Wenn Sie \"Vermietung von PKW-Stellplätzen\" eingeben, ist auch eine Angabe zu dem Vermietungspreis "
    "erforderlich.",
    "Baukosten-Dokument (*.rbk)|*.rbk|Alle Ramvero-Dateien (*.r*)|*.r*|Alle Dateien (*.*)|*.*||",
    "VERMIETUNG-TEMPLATE",
    &CRamveroApp::m_listVermietungDocs,
};

} // namespace

CVermietungDoc::CVermietungDoc() : CErtragDoc(vermietung)
{
}

CVermietungDoc::~CVermietungDoc() = default;

void CVermietungDoc::CalcData()
{
    // The calculation also needs the currency id, the application and the settings; without the
    // last two m_calc keeps its earlier figures.
    if (CRamveroApp *app = App(); app && g_pSettings)
        m_calc.Calc(m_data, m_waehrung.m_nID, *app, *g_pSettings);
}

void CVermietungDoc::ShowResults()
{
    if (auto *view = dynamic_cast<CVermietungOutputView *>(m_pOutputView))
        view->SetResults(m_calc);
}

void CVermietungDoc::FillResultTemplate(CRTFTemplateFile &file) const
{
    file.ReplaceNumber("OUT_IH", m_calc.m_dInstandhaltung, 0);
    file.ReplaceNumber("OUT_VW", m_calc.m_dVerwaltung, 0);
    file.ReplaceNumber("OUT_MA", m_calc.m_dMietausfall, 0);
    file.ReplaceNumber("OUT_FA", m_calc.m_dMietfaktor, 0);
    // The verdict is chosen from the factor itself, not from the text written for OUT_FA.
    file.ReplaceText("OUT_FA_TEXT", RentFactorVerdict(m_calc.m_dMietfaktor));
}
