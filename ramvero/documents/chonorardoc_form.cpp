/*
 * Exchanges the fee form with m_data through two tables, one for the amount fields and one for the
 * option lists. LoadIniSection puts the names of an option into its list and the numbers into
 * m_arrWerte; CollectInputs turns the selected position into a number, and FillInputs selects the
 * position of a stored number. LoadIniSection must therefore run first. The enum OptionList, the
 * key table and m_arrWerte share one index, so a new option has to be added at the same place in
 * each, and to OptionField.
 */
#include "ramvero/documents/chonorardoc.h"

#include "ramvero/app/csettings.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/resource.h"

namespace {

// An option list of the form with its keys in section HONORAR.
struct OptionKeys {
    UINT id;
    const char *names;
    const char *values;
    // The key of the entry to select at first; its setting is compared with the shown names, not
    // with the numbers.
    const char *preset;
};

// In the order of CHonorarDoc::OptionList.
const OptionKeys optionKeys[CHonorarDoc::OptionListCount] = {
    {IDC_HONORARZONE, "honorarzone", "honorarzonedata", "honorarzonedefault"},
    {IDC_HONORARSATZ, "honorarsatz", "honorarsatzdata", "honorarsatzdefault"},
    {IDC_LPHASE1, "lphase1", "lphase1data", "lphase1default"},
    {IDC_LPHASE2, "lphase2", "lphase2data", "lphase2default"},
    {IDC_LPHASE3, "lphase3", "lphase3data", "lphase3default"},
    {IDC_LPHASE4, "lphase4", "lphase4data", "lphase4default"},
    {IDC_LPHASE5, "lphase5", "lphase5data", "lphase5default"},
    {IDC_LPHASE6, "lphase6", "lphase6data", "lphase6default"},
    {IDC_LPHASE7, "lphase7", "lphase7data", "lphase7default"},
    {IDC_LPHASE8, "lphase8", "lphase8data", "lphase8default"},
    {IDC_LPHASE9, "lphase9", "lphase9data", "lphase9default"},
    {IDC_UMBAUZUSCHLAG, "uz", "uzdata", "uzdefault"},
    {IDC_SONSTIGE_ZUSCHLAEGE, "sz", "szdata", "szdefault"},
    {IDC_ABZUEGE, "ab", "abdata", "abdefault"},
};

} // namespace

// Besides the exchange with the form, this table decides which fields show the currency as a hint
// and which are converted, so only money amounts belong here. Its size is fixed in the class
// declaration and has to change with it.
const CHonorarDoc::AmountField CHonorarDoc::s_amountFields[11] = {
    {IDC_KB_BAUWERK, &CDataHonorar::m_dKostenberechnungBauwerk},
    {IDC_KB_TECHNIK, &CDataHonorar::m_dKostenberechnungTechnik},
    {IDC_KA_BAUWERK, &CDataHonorar::m_dKostenanschlagBauwerk},
    {IDC_KA_TECHNIK, &CDataHonorar::m_dKostenanschlagTechnik},
    {IDC_KF_BAUWERK, &CDataHonorar::m_dKostenfeststellungBauwerk},
    {IDC_KF_TECHNIK, &CDataHonorar::m_dKostenfeststellungTechnik},
    {IDC_BESONDERE_LEISTUNGEN, &CDataHonorar::m_dBesondereLeistungen},
    {IDC_SONSTIGE_LEISTUNGEN, &CDataHonorar::m_dSonstigeLeistungen},
    {IDC_ZUSAETZLICHE_LEISTUNGEN, &CDataHonorar::m_dZusaetzlicheLeistungen},
    {IDC_ZEITHONORAR, &CDataHonorar::m_dZeithonorar},
    {IDC_NEBENKOSTEN, &CDataHonorar::m_dNebenkosten},
};

// Returns a reference, so that CollectInputs can write and FillInputs can read through the same
// mapping. The index must be a member of OptionList before OptionListCount.
double &CHonorarDoc::OptionField(CDataHonorar &data, int list)
{
    switch (list) {
    case Honorarzone:
        return data.m_dHonorarzone;
    case Honorarsatz:
        return data.m_dHonorarsatz;
    case Umbauzuschlag:
        return data.m_dUmbauzuschlag;
    case SonstigeZuschlaege:
        return data.m_dSonstigeZuschlaege;
    case Abzuege:
        return data.m_dAbzuege;
    default:
        // The phases lie one after another in the enum: Lphase1 is 2, so list 4 is the third phase
        // and gives index 2.
        return data.m_dLeistungsphase.at(size_t(list - Lphase1));
    }
}

bool CHonorarDoc::LoadIniSection()
{
    if (!g_pSettings || !g_pSettings->FindSection("HONORAR"))
        return false;
    const CSettings &settings = *g_pSettings;
    // A missing list stays empty; its field then reads as 0.
    for (int list = 0; list < OptionListCount; ++list) {
        const OptionKeys &keys = optionKeys[list];
        CStringArray names;
        settings.GetStringList(keys.names, names);
        // Cleared first, so that no numbers of an earlier call remain when the key is missing.
        m_arrWerte[size_t(list)].clear();
        settings.GetDoubleList(keys.values, m_arrWerte[size_t(list)]);
        // Only the names of zone and rate are kept, because the export looks them up by value; the
        // other names live in their lists alone.
        if (list == Honorarzone)
            m_arrHonorarzoneNamen = names;
        else if (list == Honorarsatz)
            m_arrHonorarsatzNamen = names;
        // FillList appends, so the lists must be empty when this method runs.
        FillList(keys.id, names, settings.GetValue(keys.preset));
    }
    SetCurrencyHints();
    return true;
}

// Uses the name in m_waehrung, so it has to run again after each change of the currency;
// ConvertAmounts calls it through the base class for this reason.
void CHonorarDoc::SetCurrencyHints()
{
    for (const AmountField &amount : s_amountFields) {
        if (CNumEdit *field = NumEdit(amount.id))
            field->SetText(m_waehrung.m_strName);
    }
}

void CHonorarDoc::CollectInputs()
{
    CollectProjekt();
    for (const AmountField &amount : s_amountFields)
        m_data.*amount.field = GetNumber(amount.id);
    // A list without a selection reads as 0.
    for (int list = 0; list < OptionListCount; ++list)
        OptionField(m_data, list) = SelectedValue(optionKeys[list].id, m_arrWerte[size_t(list)]);
}

void CHonorarDoc::FillInputs()
{
    FillProjekt();
    for (const AmountField &amount : s_amountFields)
        SetNumber(amount.id, m_data.*amount.field);
    for (int list = 0; list < OptionListCount; ++list) {
        // A stored number is searched among the loaded values, and the entry at its position is
        // selected.
        if (CComboBoxEx2 *box = List(optionKeys[list].id))
            box->SelectByDouble(OptionField(m_data, list), m_arrWerte[size_t(list)]);
    }
}

CString CHonorarDoc::GetHonorarzoneName(double value) const
{
    return NameOfValue(value, m_arrWerte[Honorarzone], m_arrHonorarzoneNamen);
}

CString CHonorarDoc::GetHonorarsatzName(double value) const
{
    return NameOfValue(value, m_arrWerte[Honorarsatz], m_arrHonorarsatzNamen);
}
