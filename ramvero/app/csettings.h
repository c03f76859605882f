#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-core/cstring.h"

#include <QString>

#include <utility>

class CRegKey;

// The calculator's one settings store: the text of rmv.ini with section, key and list lookup, and
// the price presets, loaded from the registry (falling back to rmv.ini for empty groups) and
// written back by the destructor.
class CSettings
{
public:
    // Reads rmv.ini and the presets; throws CFileException or CSettingsException on failure.
    explicit CSettings(const QString &iniPath);
    virtual ~CSettings();
    CSettings(const CSettings &) = delete;
    CSettings &operator=(const CSettings &) = delete;

    // Makes the named section the current one; a failed search leaves the current one.
    bool FindSection(const CString &name);
    // The value of the key in the current section, or an empty text.
    CString GetValue(const CString &key) const;
    // Append the items of a list value ("|a||b||c|") of the current section; false when the
    // value is empty or missing, true with nothing appended when it holds no bar.
    bool GetStringList(const CString &key, CStringArray &out) const;
    bool GetLongList(const CString &key, CArray<long> &out) const;
    bool GetDoubleList(const CString &key, CArray<double> &out) const;
    bool GetFlagList(const CString &key, CArray<bool> &out) const;

    void GetPercentages(double &anteilKg3, double &anteilKg4, double &baunebenkosten, double &unvorhergesehen,
                        double &mwSteuer, double &grErwerbssteuer, double &vw, double &ma) const;
    static bool DefaultPercentages(double &anteilKg3, double &anteilKg4, double &baunebenkosten,
                                   double &unvorhergesehen, double &mwSteuer, double &grErwerbssteuer, double &vw,
                                   double &ma);
    // Append copies of the presets.
    void GetNutzTypen(CStringArray &names, CArray<double> &prices) const;
    CString GetJokerName() const;
    void GetSonstiges(CStringArray &aussenflNamen, CArray<double> &aussenfl, CStringArray &kunstwNamen,
                      CArray<double> &kunstw, CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                      CArray<double> &memi, CArray<double> &instandhaltung) const;
    // Replace the arrays by the defaults of rmv.ini; on failure they stay as they were.
    bool LoadNutzTypDefaults(CStringArray &names, CArray<double> &prices);
    bool LoadSonstigesDefaults(CStringArray &aussenflNamen, CArray<double> &aussenfl, CStringArray &kunstwNamen,
                               CArray<double> &kunstw, CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                               CArray<double> &memi, CArray<double> &instandhaltung);

    // Runs the preferences sheet "Voreinstellungen" on the presets, which its pages edit in place;
    // after OK the open documents follow the new prices.
    void EditPreferences();

private:
    void ReadIniFile(const QString &iniPath);
    void LoadPresets();
    // One preset group: false when its itemcount is 0. Named groups fill `names` too.
    bool LoadPresetGroup(const char *group, CStringArray *names, CArray<double> &values);
    void LoadPercentages();
    void SavePresets();
    bool SavePresetGroup(const char *group, const CStringArray *names, const CArray<double> &values);
    bool SavePercentages();

    // The percentages with their registry value names, in the order of GetPercentages.
    static const std::pair<const char *, double CSettings::*> s_percentages[8];
    // The divisor of the preset price lists in section BAUKOSTEN; 0 when missing.
    long PriceDivisor();

    CString m_strIni;
    CString m_strSection;
    CString m_strSectionText;
    CStringArray m_arrNutzTypNamen;
    CArray<double> m_arrNutzTypPreise;
    CString m_strJoker;
    CStringArray m_arrAussenflNamen;
    CArray<double> m_arrAussenfl;
    CStringArray m_arrKunstwNamen;
    CArray<double> m_arrKunstw;
    CStringArray m_arrAbbruchkostNamen;
    CArray<double> m_arrAbbruchkost;
    CArray<double> m_arrMemi;
    CArray<double> m_arrInstandhaltung;
    double m_dAnteilKg3 = 0;
    double m_dAnteilKg4 = 0;
    double m_dBaunebenkosten = 0;
    double m_dUnvorhergesehen = 0;
    double m_dMWSteuer = 0;
    double m_dGrErwerbssteuer = 0;
    double m_dVW = 0;
    double m_dMA = 0;
};

// The process's settings store, made by the start-up; null before and when it failed.
extern CSettings *g_pSettings;
