/*
 * Moves the presets between the registry and the members of CSettings: LoadPresets fills them
 * during construction, SavePresets writes them back from the destructor. A price group has its own
 * key with numbered items and an item count, while the percentages share one key with a named
 * value each. Groups without items take their values from rmv.ini, where the price lists are
 * divided by a common divisor. Those lookups go through FindSection, which changes the current
 * section of the store, so a list must be read while its own section is current.
 */
#include "ramvero/app/csettings.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/registry/cregkey.h"
#include "ramvero/app/csettingsexception.h"
#include "ramvero/app/registrykeys.h"

#include <QtGlobal>

using platform::registry::ERROR_SUCCESS;
using platform::registry::HKEY_CURRENT_USER;

namespace {

// Added to every group value loaded from the registry (not to the percentages).
constexpr double loadedValueOffset = 0.0000005;
const CString jokerPrefix("Joker{}");

QString groupKey(const char *group)
{
    return RegistryKeys::presets + QLatin1Char('\\') + QLatin1String(group);
}

QString itemName(int index)
{
    return QStringLiteral("item%1").arg(index);
}

QString itemData(int index)
{
    return QStringLiteral("item%1data").arg(index);
}

} // namespace

// Loading and saving both walk this table, which keeps the value names the same in both
// directions. LoadPercentages also uses the position as index into its buffer.
const std::pair<const char *, double CSettings::*> CSettings::s_percentages[8] = {
    {"AnteilKg3", &CSettings::m_dAnteilKg3},
    {"AnteilKg4", &CSettings::m_dAnteilKg4},
    {"Baunebenkosten", &CSettings::m_dBaunebenkosten},
    {"Unvorher", &CSettings::m_dUnvorhergesehen},
    {"MWSteuer", &CSettings::m_dMWSteuer},
    {"GrErwerbssteuer", &CSettings::m_dGrErwerbssteuer},
    {"VW", &CSettings::m_dVW},
    {"MA", &CSettings::m_dMA},
};

void CSettings::LoadPresets()
{
    bool defaultsNeeded = false;
    // The operator |= does not short-circuit, so the remaining groups are still read after one
    // turned out empty. The defaults later assign whole arrays instead of appending, so groups
    // already loaded do not mix with them.
    defaultsNeeded |= !LoadPresetGroup("aussenfl", &m_arrAussenflNamen, m_arrAussenfl);
    defaultsNeeded |= !LoadPresetGroup("kunstw", &m_arrKunstwNamen, m_arrKunstw);
    defaultsNeeded |= !LoadPresetGroup("abbruchkost", &m_arrAbbruchkostNamen, m_arrAbbruchkost);
    defaultsNeeded |= !LoadPresetGroup("memi", nullptr, m_arrMemi);
    defaultsNeeded |= !LoadPresetGroup("instandhaltung", nullptr, m_arrInstandhaltung);
    // One empty group replaces all five, also those that were loaded.
    if (defaultsNeeded
        && !LoadSonstigesDefaults(m_arrAussenflNamen, m_arrAussenfl, m_arrKunstwNamen, m_arrKunstw,
                                  m_arrAbbruchkostNamen, m_arrAbbruchkost, m_arrMemi, m_arrInstandhaltung))
        throw CSettingsException(CSettingsException::defaultsMissing);

    // This group falls back on its own: missing defaults for the five groups above do not touch
    // it, nor the other way round.
    if (LoadPresetGroup("nutztyp", &m_arrNutzTypNamen, m_arrNutzTypPreise)) {
        for (const CString &name : qAsConst(m_arrNutzTypNamen)) {
            // A name such as "Joker{}Halle" makes "Halle" the joker name, while the list keeps the
            // full text. If several names carry the prefix, the last one counts.
            if (name.Left(jokerPrefix.GetLength()) == jokerPrefix)
                m_strJoker = name.Mid(jokerPrefix.GetLength());
        }
    } else if (!LoadNutzTypDefaults(m_arrNutzTypNamen, m_arrNutzTypPreise)) {
        throw CSettingsException(CSettingsException::defaultsMissing);
    }

    // The percentages fall back to constants in the code, not to rmv.ini, so a missing value
    // raises no exception here.
    LoadPercentages();
}

// Appends to the arrays, which are still empty because loading runs from the constructor. The
// result depends on itemcount alone, not on how many items were kept.
bool CSettings::LoadPresetGroup(const char *group, CStringArray *names, CArray<double> &values)
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, groupKey(group)) != ERROR_SUCCESS)
        throw CSettingsException(CSettingsException::presetKeyFailed);
    // The result of the query is not looked at; unless it sets a count, the group is treated as
    // empty and the caller turns to the defaults.
    CRegKey::DWORD count = 0;
    key.QueryDWORD(QStringLiteral("itemcount"), count);
    if (count == 0)
        return false;
    for (CRegKey::DWORD i = 0; i < count; ++i) {
        QString name;
        if (names) {
            key.ReadString(itemName(int(i)), name);
            // An item without a name is dropped together with its value, which keeps both arrays
            // parallel: names "A", "", "C" with data 1, 2, 3 leave "A" and "C" with 1 and 3, plus
            // the offset.
            if (name.isEmpty())
                continue;
        }
        QString data;
        key.ReadString(itemData(int(i)), data);
        if (names)
            names->append(CString(name));
        values.append(NumberText::Atof(CString(data)) + loadedValueOffset);
    }
    return true;
}

void CSettings::LoadPercentages()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, groupKey("prozent")) != ERROR_SUCCESS)
        throw CSettingsException(CSettingsException::presetKeyFailed);
    // Buffered so that the members receive either eight stored values or eight defaults, not a
    // mixture.
    double read[8] = {};
    for (int i = 0; i < 8; ++i) {
        QString text;
        if (key.ReadString(QLatin1String(s_percentages[i].first), text) != ERROR_SUCCESS) {
            // One missing value replaces all eight.
            DefaultPercentages(m_dAnteilKg3, m_dAnteilKg4, m_dBaunebenkosten, m_dUnvorhergesehen, m_dMWSteuer,
                               m_dGrErwerbssteuer, m_dVW, m_dMA);
            return;
        }
        read[i] = NumberText::Atof(CString(text));
    }
    for (int i = 0; i < 8; ++i)
        this->*s_percentages[i].second = read[i];
}

// Also makes BAUKOSTEN the current section. Callers treat 0 as a failure, which keeps them from
// dividing by zero.
long CSettings::PriceDivisor()
{
    return FindSection("BAUKOSTEN") ? NumberText::Atol(GetValue("KEY")) : 0;
}

bool CSettings::LoadNutzTypDefaults(CStringArray &names, CArray<double> &prices)
{
    // The list readers append and may fail halfway, so the defaults are gathered in local arrays
    // and the caller's arrays are assigned only after the last check.
    CStringArray defaultNames;
    CArray<double> defaultPrices;
    if (!FindSection("BAUKOSTEN") || !GetStringList("nutztyp", defaultNames)
        || !GetDoubleList("nutztypdata", defaultPrices))
        return false;
    const long divisor = PriceDivisor();
    if (divisor == 0 || defaultNames.size() != defaultPrices.size())
        return false;
    // If the divisor were 100, a listed 2500 would become a price of 25.
    for (double &price : defaultPrices)
        price /= divisor;
    names = defaultNames;
    prices = defaultPrices;
    return true;
}

bool CSettings::LoadSonstigesDefaults(CStringArray &aussenflNamen, CArray<double> &aussenfl,
                                      CStringArray &kunstwNamen, CArray<double> &kunstw,
                                      CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                                      CArray<double> &memi, CArray<double> &instandhaltung)
{
    CStringArray defaultAussenflNamen, defaultKunstwNamen, defaultAbbruchkostNamen;
    CArray<double> defaultAussenfl, defaultKunstw, defaultAbbruchkost, defaultMemi, defaultInstandhaltung;
    if (!FindSection("BAUKOSTEN") || !GetStringList("aussenfl", defaultAussenflNamen)
        || !GetDoubleList("aussenfldata", defaultAussenfl) || !GetStringList("kunstw", defaultKunstwNamen)
        || !GetDoubleList("kunstwdata", defaultKunstw) || !GetStringList("abbruchkost", defaultAbbruchkostNamen)
        || !GetDoubleList("abbruchkostdata", defaultAbbruchkost))
        return false;
    // The maintenance values stand in another section, and the list readers see only the current
    // one. The section therefore changes here and has to be set back to BAUKOSTEN before memidata
    // is read.
    if (!FindSection("VERMIETUNG") || !GetDoubleList("instandhaltungdata", defaultInstandhaltung))
        return false;
    if (!FindSection("BAUKOSTEN") || !GetDoubleList("memidata", defaultMemi))
        return false;
    const long divisor = PriceDivisor();
    // Names and prices are matched by position, so lists of different length are refused. The two
    // lists without names have no partner to compare with.
    if (divisor == 0 || defaultAussenflNamen.size() != defaultAussenfl.size()
        || defaultKunstwNamen.size() != defaultKunstw.size()
        || defaultAbbruchkostNamen.size() != defaultAbbruchkost.size())
        return false;
    // The price lists are stated in units of the divisor; the factors and maintenance values are not.
    for (CArray<double> *prices : {&defaultAussenfl, &defaultKunstw, &defaultAbbruchkost}) {
        for (double &price : *prices)
            price /= divisor;
    }
    aussenflNamen = defaultAussenflNamen;
    aussenfl = defaultAussenfl;
    kunstwNamen = defaultKunstwNamen;
    kunstw = defaultKunstw;
    abbruchkostNamen = defaultAbbruchkostNamen;
    abbruchkost = defaultAbbruchkost;
    memi = defaultMemi;
    instandhaltung = defaultInstandhaltung;
    return true;
}

void CSettings::SavePresets()
{
    // The write-back stops at the first key that cannot be created.
    const bool saved = SavePresetGroup("aussenfl", &m_arrAussenflNamen, m_arrAussenfl)
        && SavePresetGroup("kunstw", &m_arrKunstwNamen, m_arrKunstw)
        && SavePresetGroup("abbruchkost", &m_arrAbbruchkostNamen, m_arrAbbruchkost)
        && SavePresetGroup("nutztyp", &m_arrNutzTypNamen, m_arrNutzTypPreise)
        && SavePresetGroup("memi", nullptr, m_arrMemi)
        && SavePresetGroup("instandhaltung", nullptr, m_arrInstandhaltung) && SavePercentages();
    // This runs from the destructor, so a failure is logged and not thrown. Groups written before
    // it keep their new values.
    if (!saved)
        qWarning("The price presets could not be written to the settings file.");
}

bool CSettings::SavePresetGroup(const char *group, const CStringArray *names, const CArray<double> &values)
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, groupKey(group)) != ERROR_SUCCESS)
        return false;
    const int count = names ? names->size() : values.size();
    for (int i = 0; i < count; ++i) {
        if (names)
            key.SetString(itemName(i), names->at(i).ToQString());
        key.SetString(itemData(i), NumberText::FormatFixed(values.value(i)).ToQString());
    }
    // Old items are not deleted; the count marks where the valid ones end. If a group shrinks from
    // five items to three, item3 and item4 stay in the key but are not read again.
    key.SetDWORD(QStringLiteral("itemcount"), CRegKey::DWORD(count));
    return true;
}

bool CSettings::SavePercentages()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, groupKey("prozent")) != ERROR_SUCCESS)
        return false;
    for (const auto &[name, member] : s_percentages)
        key.SetString(QLatin1String(name), NumberText::FormatFixed(this->*member).ToQString());
    return true;
}
