/*
 * Moves data between rmv.ini, the input form and the record. LoadIniSection fills the form's lists
 * and the value lists beside them, and entry i of a box belongs to value i of its list.
 * CollectInputs reads the form into m_data by these indexes, and FillInputs goes the other way by
 * looking up the stored values and names, so both need the lists loaded first. The tables of
 * control ids and record fields drive both directions: a field added to a table is collected and
 * filled without more code.
 */
#include "ramvero/documents/cbaukostendoc.h"

#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/resource.h"

#include <cmath>

namespace {

// The free use type of the presets is kept with this prefix and shown without it.
const CString jokerPrefix("Joker{}");

// Compares the first seven characters only; the rest is the name the user sees.
bool isJoker(const CString &name)
{
    return name.Left(jokerPrefix.GetLength()) == jokerPrefix;
}

// The number fields of the form and the record's fields they show.
struct NumberField {
    UINT id;
    // A pointer to member, applied to m_data for reading and writing.
    double CDataBaukosten::*field;
};

const NumberField numberFields[] = {
    {IDC_GRUNDSTUECKSPREIS, &CDataBaukosten::m_dGrundstueckspreis},
    {IDC_GRUNDSTUECKSGROESSE, &CDataBaukosten::m_dGrundstuecksgroesse},
    {IDC_BEBAUTE_FLAECHE, &CDataBaukosten::m_dBebauteFlaeche},
    {IDC_HAUPTNUTZFLAECHE, &CDataBaukosten::m_dHauptnutzflaeche},
    {IDC_ENTSCHAEDIGUNG, &CDataBaukosten::m_dEntschaedigung},
    {IDC_ERSCHLIESSUNG, &CDataBaukosten::m_dErschliessung},
    {IDC_ABBRUCH_FLAECHE, &CDataBaukosten::m_dAbbruchFlaeche},
    {IDC_STELLPLAETZE_ABLOESE, &CDataBaukosten::m_dStellplaetzeAbloese},
    {IDC_ABLOESE_PRO_STELLPLATZ, &CDataBaukosten::m_dAbloeseProStellplatz},
    {IDC_NEUE_STELLPLAETZE, &CDataBaukosten::m_dNeueStellplaetze},
    {IDC_KOSTEN_NEUER_STELLPLATZ, &CDataBaukosten::m_dKostenProNeuemStellplatz},
};

// The lists whose selected value is a field of the record, with the document's value list.
struct ValueList {
    UINT id;
    double CDataBaukosten::*field;
    // The document's list whose index matches the box's entries.
    CArray<double> CBaukostenDoc::*values;
};

const ValueList valueLists[] = {
    {IDC_MAKLER, &CDataBaukosten::m_dMakler, &CBaukostenDoc::m_arrMaklerWerte},
    {IDC_NOTAR, &CDataBaukosten::m_dNotar, &CBaukostenDoc::m_arrNotarWerte},
    {IDC_GRUNDERWERBSTEUER, &CDataBaukosten::m_dGrunderwerbsteuer, &CBaukostenDoc::m_arrGrunderwerbsteuerWerte},
    {IDC_ABBRUCH, &CDataBaukosten::m_dAbbruchPreis, &CBaukostenDoc::m_arrAbbruchPreise},
    {IDC_AUSSENANLAGE, &CDataBaukosten::m_dAussenanlagePreis, &CBaukostenDoc::m_arrAussenflPreise},
    {IDC_KUNSTWERKE, &CDataBaukosten::m_dKunstPreis, &CBaukostenDoc::m_arrKunstwPreise},
};

// The plain tick boxes of the cost factors, in the record's order.
const UINT factorBoxes[] = {IDC_GRUENDUNG, IDC_KONTAMINATION, IDC_KONSTRUKTION,
                            IDC_FASSADE,   IDC_KELLER,        IDC_BAUSTELLE};

// A pair of exclusive boxes gives 1 for the first, -1 for the second, else 0.
struct BoxPair {
    UINT plus;
    UINT minus;
    // Index into m_dMemi, where the pair shares one number.
    int memi;
};

const BoxPair boxPairs[] = {{IDC_KONJUNKTUR_HOCH, IDC_KONJUNKTUR_TIEF, CDataBaukosten::Konjunktur},
                            {IDC_LAGE_ZENTRAL, IDC_LAGE_AUSSERHALB, CDataBaukosten::Lage}};

void complain(const char *what)
{
    ShowMessageDlgEx(CString("rmv.ini ist Fehlerhaft: ") + what, MB_OK, MB_ICONEXCLAMATION, 0);
}

// A name list and its value list of the current section, both present and not empty.
bool readPair(const char *nameKey, const char *valueKey, CStringArray &names, CArray<double> &values)
{
    // Cleared first, so nothing of an earlier load remains when a key is missing.
    names.clear();
    values.clear();
    return g_pSettings->GetStringList(nameKey, names) && g_pSettings->GetDoubleList(valueKey, values)
           && !names.isEmpty() && !values.isEmpty();
}

} // namespace

CString CBaukostenDoc::ShownUseTypeName(const CString &name)
{
    // "Joker{}Atelier" is shown as "Atelier".
    return isJoker(name) ? name.Mid(jokerPrefix.GetLength()) : name;
}

bool CBaukostenDoc::LoadIniSection()
{
    // Makes BAUKOSTEN the current section; the reads by key below depend on it.
    if (!g_pSettings || !g_pSettings->FindSection("BAUKOSTEN")) {
        complain("Section BAUKOSTEN");
        return false;
    }
    CSettings &settings = *g_pSettings;
    // The lists read by readPair are cleared there; these come from the presets and are emptied
    // here.
    for (CStringArray *names : {&m_arrAussenflNamen, &m_arrKunstwNamen, &m_arrAbbruchNamen, &m_arrNutzTypNamen})
        names->clear();
    for (CArray<double> *prices : {&m_arrAussenflPreise, &m_arrKunstwPreise, &m_arrAbbruchPreise, &m_arrNutzTypPreise})
        prices->clear();
    settings.GetNutzTypen(m_arrNutzTypNamen, m_arrNutzTypPreise);
    // GetSonstiges delivers these two as well; they are not kept in the document.
    CArray<double> factorPrices;
    CArray<double> maintenance;
    settings.GetSonstiges(m_arrAussenflNamen, m_arrAussenflPreise, m_arrKunstwNamen, m_arrKunstwPreise,
                          m_arrAbbruchNamen, m_arrAbbruchPreise, factorPrices, maintenance);

    // One row for each list of rates: its keys for names, values and preset, the name in the
    // complaint, the box and the document's value list.
    struct RatedList {
        const char *names;
        const char *values;
        const char *preset;
        const char *complaint;
        UINT id;
        CArray<double> CBaukostenDoc::*list;
    };
    const RatedList rated[] = {
        {"makler", "maklerdata", "maklerdefault", "Makler", IDC_MAKLER, &CBaukostenDoc::m_arrMaklerWerte},
        {"notar", "notardata", "notardefault", "Notar", IDC_NOTAR, &CBaukostenDoc::m_arrNotarWerte},
        {"grewst", "grewstdata", "grewstdefault", "Grunderwerbsteuer", IDC_GRUNDERWERBSTEUER,
         &CBaukostenDoc::m_arrGrunderwerbsteuerWerte},
    };
    for (const RatedList &list : rated) {
        CStringArray names;
        // A faulty list stops the load here; the boxes filled before it keep their entries.
        if (!readPair(list.names, list.values, names, this->*list.list)) {
            complain(list.complaint);
            return false;
        }
        FillList(list.id, names, settings.GetValue(list.preset));
    }
    FillList(IDC_AUSSENANLAGE, m_arrAussenflNamen, settings.GetValue("aussenfldefault"));
    FillList(IDC_KUNSTWERKE, m_arrKunstwNamen, settings.GetValue("kunstwdefault"));
    FillList(IDC_ABBRUCH, m_arrAbbruchNamen, settings.GetValue("abbruchkostdefault"));

    CStringArray shareNames;
    // The share names are needed only to fill the boxes, so they stay local; the fit-out names are
    // kept for GetAusbauName.
    if (!readPair("anteil", "anteildata", shareNames, m_arrAnteilWerte)) {
        complain("Anteil");
        return false;
    }
    if (!readPair("ausbau", "ausbaudata", m_arrAusbauNamen, m_arrAusbauWerte)) {
        complain("Ausbau");
        return false;
    }
    const CString useTypePreset = settings.GetValue("nutztypdefault");
    const CString sharePreset = settings.GetValue("anteildefault");
    const CString fitOutPreset = settings.GetValue("ausbaudefault");
    for (int row = 0; row < 4; ++row)
        FillUsageRow(row, useTypePreset, shareNames, sharePreset, fitOutPreset);

    SetCurrencyHints();
    return true;
}

void CBaukostenDoc::SetCurrencyHints()
{
    // A currency named EUR gives the hint "EUR/Stpl.".
    if (CNumEdit *field = NumEdit(IDC_KOSTEN_NEUER_STELLPLATZ))
        field->SetText(m_waehrung.m_strName + "/Stpl.");
}

// Adds to what the use type box already holds, so ClearLists has to run before a repeated load.
void CBaukostenDoc::FillUsageRow(int row, const CString &useTypePreset, const CStringArray &shareNames,
                                 const CString &sharePreset, const CString &fitOutPreset)
{
    const UINT offset = UINT(row);
    if (CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + offset)) {
        for (const CString &name : qAsConst(m_arrNutzTypNamen)) {
            const bool joker = isJoker(name);
            // Position -1 appends, which keeps the entries in the order of m_arrNutzTypPreise.
            const int index = useTypes->InsertString(-1, ShownUseTypeName(name));
            // The shown name has lost its prefix, so the item data 1 is what marks the free use
            // type for CollectInputs.
            useTypes->SetItemData(index, joker ? 1 : 0);
        }
        useTypes->SelectString(-1, useTypePreset);
    }
    FillList(IDC_ANTEIL_A + offset, shareNames, sharePreset);
    FillList(IDC_AUSBAU_A + offset, m_arrAusbauNamen, fitOutPreset);
}

// Empties the values together with the boxes, since an index into a box must not meet a list of
// another load. The name lists are emptied when LoadIniSection reads them again.
void CBaukostenDoc::ClearLists()
{
    for (CArray<double> *values : {&m_arrMaklerWerte, &m_arrNotarWerte, &m_arrGrunderwerbsteuerWerte,
                                   &m_arrAussenflPreise, &m_arrKunstwPreise, &m_arrAbbruchPreise,
                                   &m_arrNutzTypPreise, &m_arrAnteilWerte, &m_arrAusbauWerte})
        values->clear();
    for (const ValueList &list : valueLists) {
        if (CComboBoxEx2 *box = List(list.id))
            box->ResetContent();
    }
    for (UINT row = 0; row < 4; ++row) {
        // The ids of rows A to D follow each other in each of the three groups.
        for (UINT first : {IDC_NUTZTYP_A, IDC_ANTEIL_A, IDC_AUSBAU_A}) {
            if (CComboBoxEx2 *box = List(first + row))
                box->ResetContent();
        }
    }
}

void CBaukostenDoc::CollectInputs()
{
    CollectProjekt();
    for (const NumberField &field : numberFields)
        m_data.*field.field = GetNumber(field.id);
    for (UINT row = 0; row < 4; ++row)
        m_data.m_dPreisProQm[row] = GetNumber(IDC_PREIS_A + row);
    // The selected index picks the value from the document's list.
    for (const ValueList &list : valueLists)
        m_data.*list.field = SelectedValue(list.id, this->*list.values);

    // A list without a selection reads as 0: no use type, no share, no fit-out, an empty name.
    for (UINT row = 0; row < 4; ++row) {
        CDataBaukosten::SNutzung &usage = m_data.m_nutzung[row];
        // The whole part of the price serves as the key: 1250.75 is kept as 1250.
        usage.m_nSchluessel = int(std::trunc(SelectedValue(IDC_NUTZTYP_A + row, m_arrNutzTypPreise)));
        usage.m_nAnteil = int(std::trunc(SelectedValue(IDC_ANTEIL_A + row, m_arrAnteilWerte)));
        usage.m_dAusbau = SelectedValue(IDC_AUSBAU_A + row, m_arrAusbauWerte);
        // Starts empty for each row, so a row whose selection was removed loses its old name.
        CString name;
        const CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + row);
        const int selected = useTypes ? useTypes->GetCurSel() : -1;
        if (selected >= 0) {
            useTypes->GetLBText(selected, name);
            // Puts the prefix back, so that FillInputs can tell the free use type from the others.
            if (useTypes->GetItemData(selected) == 1)
                name = jokerPrefix + name;
        }
        m_data.m_strNutzTyp[row] = name;
    }

    // The position in factorBoxes is the index in m_dMemi, so the order of the table must stay as
    // it is in the record.
    for (size_t i = 0; i < std::size(factorBoxes); ++i)
        m_data.m_dMemi[i] = IsChecked(factorBoxes[i]) ? 1 : 0;
    // If both boxes are ticked, the first one wins and gives 1.
    for (const BoxPair &pair : boxPairs)
        m_data.m_dMemi[size_t(pair.memi)] = IsChecked(pair.plus) ? 1 : IsChecked(pair.minus) ? -1 : 0;
}

void CBaukostenDoc::FillInputs()
{
    FillProjekt();
    for (const NumberField &field : numberFields)
        SetNumber(field.id, m_data.*field.field);
    for (UINT row = 0; row < 4; ++row)
        SetNumber(IDC_PREIS_A + row, m_data.m_dPreisProQm[row]);
    // Looks for the entry by its value, as the record holds no index.
    for (const ValueList &list : valueLists) {
        if (CComboBoxEx2 *box = List(list.id))
            box->SelectByDouble(m_data.*list.field, this->*list.values);
    }
    for (UINT row = 0; row < 4; ++row) {
        const CDataBaukosten::SNutzung &usage = m_data.m_nutzung[row];
        // The use type is found by its stored name, not by its key. The free one goes through
        // SelectDefault, because its stored text begins with a prefix that the list does not show.
        if (CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + row)) {
            const CString &name = m_data.m_strNutzTyp[row];
            // A row stored without a use type stays without one.
            if (name.IsEmpty())
                useTypes->SetCurSel(-1);
            else if (isJoker(name))
                useTypes->SelectDefault();
            else
                useTypes->SelectString(-1, name);
        }
        if (CComboBoxEx2 *shares = List(IDC_ANTEIL_A + row))
            shares->SelectByDouble(usage.m_nAnteil, m_arrAnteilWerte);
        if (CComboBoxEx2 *fitOuts = List(IDC_AUSBAU_A + row))
            fitOuts->SelectByDouble(usage.m_dAusbau, m_arrAusbauWerte);
    }
    for (size_t i = 0; i < std::size(factorBoxes); ++i)
        SetChecked(factorBoxes[i], m_data.m_dMemi[i] != 0);
    // Both boxes are set each time, so a 0 clears a tick left from before.
    for (const BoxPair &pair : boxPairs) {
        SetChecked(pair.plus, m_data.m_dMemi[size_t(pair.memi)] == 1);
        SetChecked(pair.minus, m_data.m_dMemi[size_t(pair.memi)] == -1);
    }
}
