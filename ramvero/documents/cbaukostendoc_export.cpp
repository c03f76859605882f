/*
 * Fills the template of the cost estimate with its inputs and results. FillTemplate takes the
 * inputs from m_data and the amounts from m_calc, so the results are those of the last
 * calculation. Values that the user picked from a list are turned back into the entry's name by
 * the Get...Name methods, which need the lists loaded by LoadIniSection.
 */
#include "ramvero/documents/cbaukostendoc.h"

#include "ramvero/resource.h"
#include "ramvero/views/crtftemplatefile.h"

#include <cmath>

namespace {

// Tick boxes and exclusive pairs go into a template as "X" or a single blank.
CString mark(bool set)
{
    return set ? CString("X") : CString(" ");
}

} // namespace

CString CBaukostenDoc::TemplateName() const
{
    return "BAUKOSTEN-TEMPLATE";
}

CString CBaukostenDoc::GetNutztypName(int key) const
{
    for (int i = 0; i < m_arrNutzTypPreise.size() && i < m_arrNutzTypNamen.size(); ++i) {
        // The record keeps only the whole part of the price as the key, so a price of 1250.75 is
        // found by key 1250. Of two use types with the same whole part the first one's name is
        // given.
        if (std::trunc(m_arrNutzTypPreise.at(i)) == key)
            return ShownUseTypeName(m_arrNutzTypNamen.at(i));
    }
    // No price has this key, so the caller gets an empty text.
    return CString();
}

CString CBaukostenDoc::GetAbbruchName(double value) const
{
    // The demolition price is kept unrounded, so unlike the use type it is found by its exact
    // value.
    return NameOfValue(value, m_arrAbbruchPreise, m_arrAbbruchNamen);
}

CString CBaukostenDoc::GetAusbauName(double value) const
{
    return NameOfValue(value, m_arrAusbauWerte, m_arrAusbauNamen);
}

CString CBaukostenDoc::GetAussenflName(double value) const
{
    return NameOfValue(value, m_arrAussenflPreise, m_arrAussenflNamen);
}

CString CBaukostenDoc::GetKunstwName(double value) const
{
    return NameOfValue(value, m_arrKunstwPreise, m_arrKunstwNamen);
}

void CBaukostenDoc::FillTemplate(CRTFTemplateFile &file)
{
    const CDataBaukosten &d = m_data;
    FillHeadPlaceholders(file);
    file.ReplaceNumber("IN_GP", d.m_dGrundstueckspreis, 0);
    // Rates are kept in tenths of a percent.
    file.ReplaceNumber("IN_MAKLER", d.m_dMakler / 10, 1);
    // A stored 35 is passed on as 3.5.
    file.ReplaceNumber("IN_NOTAR", d.m_dNotar / 10, 1);
    file.ReplaceNumber("IN_GSTEUER", d.m_dGrunderwerbsteuer / 10, 1);
    file.ReplaceNumber("IN_FREIM", d.m_dEntschaedigung, 0);
    file.ReplaceNumber("IN_ERSCHL", d.m_dErschliessung, 0);
    file.ReplaceNumber("IN_ABBRUCH", d.m_dAbbruchFlaeche, 0);
    file.ReplaceText("IN_ABBRUCHKOSTEN", GetAbbruchName(d.m_dAbbruchPreis));
    file.ReplaceNumber("IN_STELLPL", d.m_dStellplaetzeAbloese, 0);
    file.ReplaceNumber("IN_STELLPLKOSTEN", d.m_dAbloeseProStellplatz, 0);
    file.ReplaceNumber("IN_NF", d.m_dHauptnutzflaeche, 0);
    for (int row = 0; row < 4; ++row) {
        const CDataBaukosten::SNutzung &usage = d.m_nutzung[size_t(row)];
        // Row 0 gives IN_NUA, and with the suffixes IN_NUAVH, IN_NUAPPQ and IN_NUAAU.
        const CString prefix = "IN_NU" + CString(char('A' + row));
        file.ReplaceText(prefix, GetNutztypName(usage.m_nSchluessel));
        file.ReplaceInt(prefix + "VH", usage.m_nAnteil);
        // The row prices lie in an array of their own, with the same row index as m_nutzung.
        file.ReplaceNumber(prefix + "PPQ", d.m_dPreisProQm[size_t(row)], 0);
        file.ReplaceText(prefix + "AU", GetAusbauName(usage.m_dAusbau));
    }
    file.ReplaceNumber("IN_NEWSTELLPL", d.m_dNeueStellplaetze, 0);
    ReplaceInput(file, "IN_NEWSTELLPLKOSTEN", IDC_KOSTEN_NEUER_STELLPLATZ, d.m_dKostenProNeuemStellplatz);
    file.ReplaceNumber("IN_FBG", d.m_dGrundstuecksgroesse, 0);
    file.ReplaceNumber("IN_BF", d.m_dBebauteFlaeche, 0);
    file.ReplaceText("IN_AUSSENFLPREIS", GetAussenflName(d.m_dAussenanlagePreis));
    file.ReplaceText("IN_KUNSTPREIS", GetKunstwName(d.m_dKunstPreis));
    // Factors 0 to 5 are the plain tick boxes and give IN_MEMIA to IN_MEMIF.
    for (int factor = 0; factor < 6; ++factor)
        file.ReplaceText("IN_MEMI" + CString(char('A' + factor)), mark(d.m_dMemi[size_t(factor)] == 1));
    // The pair shares one number: 1 marks the first placeholder, -1 the second, and 0 leaves both
    // blank.
    const double boom = d.m_dMemi[CDataBaukosten::Konjunktur];
    file.ReplaceText("IN_MEMIGA", mark(boom == 1));
    file.ReplaceText("IN_MEMIGB", mark(boom == -1));
    const double location = d.m_dMemi[CDataBaukosten::Lage];
    file.ReplaceText("IN_MEMIHA", mark(location == 1));
    file.ReplaceText("IN_MEMIHB", mark(location == -1));

    const CCalcDataBaukosten &r = m_calc;
    const std::pair<const char *, double> results[] = {
        {"OUT_KG100", r.m_dKG100},       {"OUT_KG200", r.m_dKG200},     {"OUT_KG300", r.m_dKG300},
        {"OUT_KG400", r.m_dKG400},       {"OUT_KG500", r.m_dKG500},     {"OUT_KG600", r.m_dKG600},
        {"OUT_KG700", r.m_dKG700},       {"OUT_UNVORHER", r.m_dUnvorher}, {"OUT_STEUERN", r.m_dSteuern},
        {"OUT_GESAMTS", r.m_dGesamt},    {"OUT_INV", r.m_dInvProQm},
    };
    for (const auto &[name, amount] : results)
        file.ReplaceNumber(name, amount, 0);
}
