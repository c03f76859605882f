/*
 * Puts the inputs and results of a fee document into an export template by replacing placeholders:
 * IN_ names stand for inputs, OUT_ names for results. Inputs come from m_data and results from
 * m_calc; neither is refreshed here, so the export shows the state of the last collection and the
 * last calculation.
 */
#include "ramvero/documents/chonorardoc.h"

#include "ramvero/resource.h"
#include "ramvero/views/crtftemplatefile.h"
#include "ramvero/views/shonorarsummen.h"

// Export in the base class adds the folder and the extension, so one name serves both the .rtf and
// the .txt template.
CString CHonorarDoc::TemplateName() const
{
    return "HONORAR-TEMPLATE";
}

void CHonorarDoc::FillTemplate(CRTFTemplateFile &file)
{
    const CDataHonorar &d = m_data;
    FillHeadPlaceholders(file);
    // The record keeps only the values of zone and rate, so their names are looked up again in the
    // loaded lists.
    file.ReplaceText("IN_HZ", GetHonorarzoneName(d.m_dHonorarzone));
    file.ReplaceText("IN_HS", GetHonorarsatzName(d.m_dHonorarsatz));
    // ReplaceInput writes an empty text when the form field is empty, whereas a direct
    // ReplaceNumber, as for the next four amounts, passes on the 0 of the record.
    ReplaceInput(file, "IN_AK14K3", IDC_KB_BAUWERK, d.m_dKostenberechnungBauwerk);
    ReplaceInput(file, "IN_AK14K4", IDC_KB_TECHNIK, d.m_dKostenberechnungTechnik);
    file.ReplaceNumber("IN_AK57K3", d.m_dKostenanschlagBauwerk, 0);
    file.ReplaceNumber("IN_AK57K4", d.m_dKostenanschlagTechnik, 0);
    file.ReplaceNumber("IN_AK89K3", d.m_dKostenfeststellungBauwerk, 0);
    file.ReplaceNumber("IN_AK89K4", d.m_dKostenfeststellungTechnik, 0);
    // Phases count from 1 and the array from 0: phase 9 fills IN_LP9 from index 8. The name is
    // built from a single digit, which is enough for nine phases.
    for (int phase = 1; phase <= 9; ++phase)
        file.ReplaceNumber("IN_LP" + CString(char('0' + phase)), d.m_dLeistungsphase.at(size_t(phase - 1)), 2);
    ReplaceInput(file, "IN_BL", IDC_BESONDERE_LEISTUNGEN, d.m_dBesondereLeistungen);
    ReplaceInput(file, "IN_SL", IDC_SONSTIGE_LEISTUNGEN, d.m_dSonstigeLeistungen);
    ReplaceInput(file, "IN_ZL", IDC_ZUSAETZLICHE_LEISTUNGEN, d.m_dZusaetzlicheLeistungen);
    ReplaceInput(file, "IN_ZH", IDC_ZEITHONORAR, d.m_dZeithonorar);
    file.ReplaceNumber("IN_UZ", d.m_dUmbauzuschlag, 2);
    ReplaceInput(file, "IN_NK", IDC_NEBENKOSTEN, d.m_dNebenkosten);
    file.ReplaceNumber("IN_SZ", d.m_dSonstigeZuschlaege, 2);
    // Deductions lower the fee.
    file.ReplaceNumber("IN_AB", d.m_dAbzuege * -1, 2);

    const CCalcDataHonorar &r = m_calc;
    file.ReplaceNumber("OUT_AK14", r.m_dAK14, 0);
    file.ReplaceNumber("OUT_AK57", r.m_dAK57, 0);
    file.ReplaceNumber("OUT_AK89", r.m_dAK89, 0);
    for (int phase = 1; phase <= 9; ++phase)
        file.ReplaceNumber("OUT_H" + CString(char('0' + phase)), r.PhaseFee(phase), 0);
    file.ReplaceNumber("OUT_H", r.m_dH, 0);
    file.ReplaceNumber("OUT_BL", r.m_dBL, 0);
    file.ReplaceNumber("OUT_ZL", r.m_dZL, 0);
    file.ReplaceNumber("OUT_SL", r.m_dSL, 0);
    file.ReplaceNumber("OUT_ZH", r.m_dZH, 0);
    file.ReplaceNumber("OUT_NK", r.m_dNK, 0);
    // The surcharge amounts, the total, the tax and the gross sum are not fields taken from
    // m_calc; this helper derives them from it.
    const SHonorarSummen sums(r);
    file.ReplaceNumber("OUT_UZ_H", sums.m_dUmbauzuschlag, 0);
    file.ReplaceNumber("OUT_SZ_H", sums.m_dSonstigeZuschlaege, 0);
    file.ReplaceNumber("OUT_AB_H", sums.m_dAbzuege, 0);
    file.ReplaceNumber("OUT_Z", r.m_dZ, 0);
    file.ReplaceNumber("OUT_H_Z", sums.m_dGesamt, 0);
    file.ReplaceNumber("OUT_H_Z_MWST", sums.m_dMehrwertsteuer, 0);
    file.ReplaceNumber("OUT_H_Z_BRUTTO", sums.m_dBrutto, 0);
}
