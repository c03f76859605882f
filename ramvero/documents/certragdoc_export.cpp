/*
 * Fills the export template with the inputs and results of a yield document. The values come from
 * Data() and Results() as they stand; nothing is collected from the form or calculated here.
 * Shared placeholders are replaced first, then FillResultTemplate lets the sale or rental document
 * add its own. The placeholder names are the contract with the template files, so renaming one
 * here leaves it unfilled there.
 */
#include "ramvero/documents/certragdoc.h"

#include "ramvero/calc/ccalcdataertrag.h"
#include "ramvero/documents/cdataertrag.h"
#include "ramvero/resource.h"
#include "ramvero/views/certragoutputview.h"
#include "ramvero/views/crtftemplatefile.h"

CString CErtragDoc::TemplateName() const
{
    return m_art.templateName;
}

// The inputs as last taken from the form and the results of the last calculation.
void CErtragDoc::FillTemplate(CRTFTemplateFile &file)
{
    const CDataErtrag &data = Data();
    // The letter at index i names row i in the placeholders, so row 2 becomes "IN_NUC", "IN_NUCVH"
    // and "IN_NUCPR".
    const CString rows[] = {"A", "B", "C", "D"};
    FillHeadPlaceholders(file);
    file.ReplaceNumber("IN_GP", data.m_dGesamtkosten, 0);
    file.ReplaceNumber("IN_EK", data.m_dEigenkapital, 0);
    file.ReplaceNumber("IN_NF", data.m_dHauptnutzflaeche, 0);
    // Rates are kept in tenths of a percent.
    file.ReplaceNumber("IN_ZS", data.m_nZinssatz / 10.0, 1);
    // The divisor must be 10.0: a stored 45 gives 4.5, while integer division would give 4.
    file.ReplaceNumber("IN_EKZINSSATZ", data.m_nEigenkapitalZinssatz / 10.0, 1);
    for (int row = 0; row < 4; ++row)
        file.ReplaceText("IN_NU" + rows[row], data.m_nutzung[size_t(row)].m_strNutzTyp);
    for (int row = 0; row < 4; ++row)
        file.ReplaceInt("IN_NU" + rows[row] + "VH", data.m_nutzung[size_t(row)].m_nAnteil);
    for (int row = 0; row < 4; ++row) {
        const double price = data.m_nutzung[size_t(row)].m_dPreis;
        // Adding the row to the id of field A requires the four price controls to have consecutive
        // ids in the resources; row 3 uses IDC_ERTRAG_PREIS_A + 3.
        ReplaceInput(file, "IN_NU" + rows[row] + "PR", IDC_ERTRAG_PREIS_A + UINT(row), price);
    }
    ReplaceInput(file, "IN_NEWSTELLPL", IDC_STELLPLAETZE, data.m_dStellplaetze);
    ReplaceInput(file, "IN_NEWSTELLPLKOSTEN", IDC_PREIS_PRO_STELLPLATZ, data.m_dPreisProStellplatz);

    const CCalcDataErtrag &results = Results();
    file.ReplaceNumber("OUT_Z", results.m_dZins, 0);
    file.ReplaceNumber("OUT_EKZ", results.m_dEKZins, 0);
    file.ReplaceNumber("OUT_KSUMME", results.m_dKostenSumme, 0);
    for (int row = 0; row < 4; ++row)
        file.ReplaceText("OUT_NU" + rows[row], results.m_strNutzung[size_t(row)]);
    // The results keep the proceeds in four separate members; the array puts them in row order for
    // the loop.
    const double proceeds[] = {results.m_dNutzenA, results.m_dNutzenB, results.m_dNutzenC, results.m_dNutzenD};
    for (int row = 0; row < 4; ++row)
        file.ReplaceNumber("OUT_N" + rows[row], proceeds[row], 0);
    file.ReplaceNumber("OUT_NSTPL", results.m_dStellplaetze, 0);
    file.ReplaceNumber("OUT_NSUMME", results.m_dNutzenSumme, 0);
    // Word and amount are both taken from m_dSumme, so they describe the same result.
    file.ReplaceText("OUT_UEBER_UNTER", CErtragOutputView::SurplusWord(results.m_dSumme));
    file.ReplaceNumber("OUT_SUMME", results.m_dSumme, 0);
    file.ReplaceNumber("OUT_REN", results.m_dRendite, 2);
    FillResultTemplate(file);
}
