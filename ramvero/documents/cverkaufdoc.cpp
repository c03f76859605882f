/*
 * Fits the common yield document to the sale: the constant below gives the base class its texts,
 * template name and document list, and the overrides calculate, show and export. Page and export
 * both read m_calc, so they show the figures of the last CalcData.
 */
#include "ramvero/documents/cverkaufdoc.h"

#include "ramvero/app/cramveroapp.h"
#include "ramvero/views/crtftemplatefile.h"
#include "ramvero/views/cverkaufoutputview.h"

namespace {

const CErtragDoc::Art verkauf{
    "VERKAUF",
    "Preis",
    "Ohne Angabe eines Verkaufspreises werden Sie keinen Überschuß erhalten",
    "Wenn Sie \"Verkauf von PKW-Stellplätzen\" eingeben, ist auch eine Angabe zu dem Verkaufspreis erforderlich.",
    "Baukosten-Dokument (*.rbk)|*.rbk|Alle Kalkuvo Dateien (*.r*)|*.r*|Alle Dateien (*.*)|*.*||",
    "VERKAUF-TEMPLATE",
    &CRamveroApp::m_listVerkaufDocs,
};

} // namespace

CVerkaufDoc::CVerkaufDoc() : CErtragDoc(verkauf)
{
}

CVerkaufDoc::~CVerkaufDoc() = default;

void CVerkaufDoc::CalcData()
{
    m_calc.Calc(m_data);
}

void CVerkaufDoc::ShowResults()
{
    // The cast yields null while no sale result page is registered; the results then simply stay
    // in m_calc.
    if (auto *view = dynamic_cast<CVerkaufOutputView *>(m_pOutputView))
        view->SetResults(m_calc);
}

void CVerkaufDoc::FillResultTemplate(CRTFTemplateFile &file) const
{
    file.ReplaceNumber("OUT_GP", m_calc.m_dInvest, 0);
    // A quarter of the interim-financing interest may be saved by paying as the building goes.
    file.ReplaceNumber("OUT_Z_B", m_calc.m_dZins * 0.25, 0);
}
