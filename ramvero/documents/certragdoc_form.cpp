/*
 * Moves values between the input form, the settings and the record of the document. LoadIniSection
 * fills the drop-down lists from the section named in m_art and keeps, beside each rate, share and
 * use-type list, an array with the value behind each position. CollectInputs turns a selected
 * position into a value through these arrays, and FillInputs finds the position for a stored
 * value. LoadIniSection therefore has to run before either of them. The four usage rows are
 * reached by adding the row to the id of row A, so the ids of such a column must be consecutive.
 */
#include "ramvero/documents/certragdoc.h"

#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/cdataertrag.h"
#include "ramvero/resource.h"

namespace {

// The usage name of a row whose use-type list has no selection: no use type.
const CString noUsage(" ");

// The number fields of the form and the record's fields they show.
struct NumberField {
    UINT id;
    double CDataErtrag::*field;
};

// CollectInputs and FillInputs both loop over this table, so one entry covers both directions. A
// field that holds money must also be named in ConvertInputs, or it keeps its old number when the
// currency changes.
const NumberField numberFields[] = {
    {IDC_GESAMTKOSTEN, &CDataErtrag::m_dGesamtkosten},
    {IDC_EIGENKAPITAL, &CDataErtrag::m_dEigenkapital},
    {IDC_ERTRAG_HAUPTNUTZFLAECHE, &CDataErtrag::m_dHauptnutzflaeche},
    {IDC_STELLPLAETZE, &CDataErtrag::m_dStellplaetze},
    {IDC_PREIS_PRO_STELLPLATZ, &CDataErtrag::m_dPreisProStellplatz},
};

// The lists of a rate, with the record's field and the document's values.
struct RateList {
    UINT id;
    int CDataErtrag::*field;
    CArray<int> CErtragDoc::*values;
};

// The selected position in the list is used as the index into the value array, so the names and
// the values in the settings must stand in the same order.
const RateList rateLists[] = {
    {IDC_ZINSSATZ, &CDataErtrag::m_nZinssatz, &CErtragDoc::m_arrZinsWerte},
    {IDC_EK_ZINSSATZ, &CDataErtrag::m_nEigenkapitalZinssatz, &CErtragDoc::m_arrEKZinsWerte},
};

// A list of the current section; a missing key gives an empty list.
CStringArray textList(const CSettings &settings, const char *key)
{
    CStringArray items;
    settings.GetStringList(key, items);
    return items;
}

CArray<int> valueList(const CSettings &settings, const char *key)
{
    CArray<long> read;
    settings.GetLongList(key, read);
    CArray<int> values;
    for (long value : qAsConst(read))
        values.append(int(value));
    return values;
}

// Gives 0 for a missing control, for no selection (-1) and for a position beyond the values. With
// the values 0, 25, 50, position 2 gives 50 and position 3 gives 0.
int selectedValue(const CComboBoxEx2 *list, const CArray<int> &values)
{
    const int index = list ? list->GetCurSel() : -1;
    return index >= 0 && index < values.size() ? values.at(index) : 0;
}

} // namespace

bool CErtragDoc::LoadIniSection()
{
    // The reads below work on the section found here, so the search has to come first.
    if (!g_pSettings || !g_pSettings->FindSection(m_art.section))
        return false;
    const CSettings &settings = *g_pSettings;
    // The arrays are replaced, but the entries of the lists are appended. A second call therefore
    // needs ClearLists before it, or the entries would be doubled and no longer match the values.
    m_arrZinsWerte = valueList(settings, "zsdata");
    m_arrEKZinsWerte = valueList(settings, "ekzinssatzdata");
    m_arrAnteilWerte = valueList(settings, "anteildata");
    m_arrNutzTypDaten = textList(settings, "nutztypdata");

    FillList(IDC_ZINSSATZ, textList(settings, "zs"), settings.GetValue("zsdefault"));
    FillList(IDC_EK_ZINSSATZ, textList(settings, "ekzinssatz"), settings.GetValue("ekzinssatzdefault"));
    const CStringArray useTypes = textList(settings, "nutztyp");
    const CStringArray shares = textList(settings, "anteil");
    const CString useTypePreset = settings.GetValue("nutztypdefault");
    const CString sharePreset = settings.GetValue("anteildefault");
    const CString jokerName = settings.GetJokerName();
    for (UINT row = 0; row < 4; ++row) {
        if (CComboBoxEx2 *list = List(IDC_NUTZTYP_A + row)) {
            for (const CString &name : useTypes) {
                // The free use type shows the name the presets give it.
                const bool joker = IsFreeUseType(name);
                // InsertString returns the position of the new entry, which SetItemData then
                // marks: 1 for the free use type, 0 for the others. The mark is needed because the
                // shown text of that entry is the joker name.
                list->SetItemData(list->InsertString(-1, joker ? jokerName : name), joker ? 1 : 0);
            }
            list->SelectString(-1, useTypePreset);
        }
        FillList(IDC_ANTEIL_A + row, shares, sharePreset);
    }

    const CString pricePrompt(m_art.pricePrompt);
    for (UINT row = 0; row < 4; ++row) {
        if (CNumEdit *price = NumEdit(IDC_ERTRAG_PREIS_A + row))
            price->SetText(pricePrompt);
    }
    if (CNumEdit *price = NumEdit(IDC_PREIS_PRO_STELLPLATZ))
        price->SetText(pricePrompt);
    if (CNumEdit *spaces = NumEdit(IDC_STELLPLAETZE))
        spaces->SetText("Anzahl");
    return true;
}

// Empties values and entries together, so that a position cannot point into an array loaded for
// other entries, and LoadIniSection can run again.
void CErtragDoc::ClearLists()
{
    m_arrZinsWerte.clear();
    m_arrEKZinsWerte.clear();
    m_arrAnteilWerte.clear();
    m_arrNutzTypDaten.clear();
    for (UINT id : {IDC_ZINSSATZ, IDC_EK_ZINSSATZ}) {
        if (CComboBoxEx2 *list = List(id))
            list->ResetContent();
    }
    for (UINT row = 0; row < 4; ++row) {
        for (UINT first : {IDC_NUTZTYP_A, IDC_ANTEIL_A}) {
            if (CComboBoxEx2 *list = List(first + row))
                list->ResetContent();
        }
    }
}

// A list without a selection reads as no value: rates and shares 0, no use type. The checks of
// the calculation then name what is missing.
void CErtragDoc::CollectInputs()
{
    CollectProjekt();
    CDataErtrag &data = Data();
    for (const NumberField &field : numberFields)
        data.*field.field = GetNumber(field.id);
    for (const RateList &list : rateLists)
        data.*list.field = selectedValue(List(list.id), this->*list.values);
    for (UINT row = 0; row < 4; ++row) {
        CDataErtrag::SNutzung &usage = data.m_nutzung[row];
        const CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + row);
        const int useType = useTypes ? useTypes->GetCurSel() : -1;
        // The record gets the text from the data array, not the text shown in the list, so the
        // joker name does not enter the record through this path.
        usage.m_strNutzTyp = useType >= 0 && useType < m_arrNutzTypDaten.size() ? m_arrNutzTypDaten.at(useType)
                                                                                 : noUsage;
        usage.m_nAnteil = selectedValue(List(IDC_ANTEIL_A + row), m_arrAnteilWerte);
        usage.m_dPreis = GetNumber(IDC_ERTRAG_PREIS_A + row);
    }
}

// Reverse of CollectInputs. SetNumber clears a field whose value is 0 instead of showing a zero.
void CErtragDoc::FillInputs()
{
    FillProjekt();
    const CDataErtrag &data = Data();
    for (const NumberField &field : numberFields)
        SetNumber(field.id, data.*field.field);
    for (const RateList &list : rateLists) {
        if (CComboBoxEx2 *box = List(list.id))
            box->SelectByInt(data.*list.field, this->*list.values);
    }
    for (UINT row = 0; row < 4; ++row) {
        const CDataErtrag::SNutzung &usage = data.m_nutzung[row];
        // The search runs over the data texts, matching what CollectInputs stored, because the
        // shown text can differ from them.
        if (CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + row))
            useTypes->SelectByText(usage.m_strNutzTyp, m_arrNutzTypDaten);
        if (CComboBoxEx2 *shares = List(IDC_ANTEIL_A + row))
            shares->SelectByInt(usage.m_nAnteil, m_arrAnteilWerte);
        SetNumber(IDC_ERTRAG_PREIS_A + row, usage.m_dPreis);
    }
}

// Numbers() supplies the record's numbers with their names, and the second list picks the money
// amounts among them by address, so both must come from the same record. m_dHauptnutzflaeche,
// m_dStellplaetze and the rates are left out and keep their values. Only the record changes here;
// the form shows the new amounts after FillInputs.
bool CErtragDoc::ConvertInputs(const SWaehrungInf &target)
{
    CDataErtrag &d = Data();
    return ConvertAmounts(d.Numbers(),
                          {&d.m_dGesamtkosten, &d.m_dEigenkapital, &d.m_nutzung[0].m_dPreis, &d.m_nutzung[1].m_dPreis,
                           &d.m_nutzung[2].m_dPreis, &d.m_nutzung[3].m_dPreis, &d.m_dPreisProStellplatz},
                          target);
}
