#include "ramvero/app/csettings.h"

#include "platform/mfc-core/cfile.h"
#include "platform/mfc-core/cfileexception.h"
#include "platform/mfc-core/numbertext.h"

#include <QByteArray>

CSettings *g_pSettings = nullptr;

namespace {

const CString lineEnd("\r\n");

} // namespace

CSettings::CSettings(const QString &iniPath)
{
    ReadIniFile(iniPath);
    LoadPresets();
}

CSettings::~CSettings()
{
    SavePresets();
}

// The raw bytes up to the first zero byte, without any translation of code page or line ends.
void CSettings::ReadIniFile(const QString &iniPath)
{
    CFile file(iniPath, CFile::modeRead | CFile::typeBinary);
    QByteArray bytes(static_cast<int>(file.GetLength()), Qt::Uninitialized);
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
        throw CFileException(CFileException::genericException, iniPath);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    m_strIni = CString::FromCp1252(bytes);
}

bool CSettings::FindSection(const CString &name)
{
    const int start = m_strIni.Find("{START}[" + name + "]" + lineEnd);
    if (start < 0)
        return false;
    // Searched from the beginning of the file, not from the start line.
    const int end = m_strIni.Find("{END}[" + name + "]" + lineEnd);
    if (end < 0)
        return false;
    const int text = start + name.GetLength() + 11;
    if (text >= end - 1)
        return false;
    m_strSection = name;
    // Up to the line feed before the end marker: the last line keeps its CR.
    m_strSectionText = m_strIni.Mid(text, end - text - 1);
    return true;
}

CString CSettings::GetValue(const CString &key) const
{
    const CString pattern = key + '=';
    const int found = m_strSectionText.Find(pattern);
    if (found < 0)
        return CString();
    const int value = found + pattern.GetLength();
    // The value ends before its line end, CR LF or LF; the last line of a section ends at the
    // section's end with its CR.
    const int end = m_strSectionText.Find('\n', value);
    CString text = end < 0 ? m_strSectionText.Mid(value) : m_strSectionText.Mid(value, end - value);
    if (text.Right(1) == "\r")
        text.Delete(text.GetLength() - 1);
    return text;
}

bool CSettings::GetStringList(const CString &key, CStringArray &out) const
{
    CString value = GetValue(key);
    value.Trim();
    if (value.IsEmpty())
        return false;
    // The text between an opening bar and the next bar is an item; the text between a closing
    // bar and the next opening bar is skipped.
    for (int bar = value.Find('|'); bar >= 0; bar = value.Find('|')) {
        value = value.Mid(bar + 1);
        const int closing = value.Find('|');
        if (closing < 0) {
            out.append(value);
            break;
        }
        out.append(value.Left(closing));
        value = value.Mid(closing + 1);
    }
    return true;
}

bool CSettings::GetLongList(const CString &key, CArray<long> &out) const
{
    CStringArray items;
    if (!GetStringList(key, items))
        return false;
    for (const CString &item : items)
        out.append(NumberText::Atol(item));
    return true;
}

bool CSettings::GetDoubleList(const CString &key, CArray<double> &out) const
{
    CStringArray items;
    if (!GetStringList(key, items))
        return false;
    for (const CString &item : items)
        out.append(NumberText::Atof(item));
    return true;
}

bool CSettings::GetFlagList(const CString &key, CArray<bool> &out) const
{
    CStringArray items;
    if (!GetStringList(key, items))
        return false;
    for (const CString &item : items)
        out.append(item == "true");
    return true;
}

void CSettings::GetPercentages(double &anteilKg3, double &anteilKg4, double &baunebenkosten, double &unvorhergesehen,
                               double &mwSteuer, double &grErwerbssteuer, double &vw, double &ma) const
{
    anteilKg3 = m_dAnteilKg3;
    anteilKg4 = m_dAnteilKg4;
    baunebenkosten = m_dBaunebenkosten;
    unvorhergesehen = m_dUnvorhergesehen;
    mwSteuer = m_dMWSteuer;
    grErwerbssteuer = m_dGrErwerbssteuer;
    vw = m_dVW;
    ma = m_dMA;
}

bool CSettings::DefaultPercentages(double &anteilKg3, double &anteilKg4, double &baunebenkosten,
                                   double &unvorhergesehen, double &mwSteuer, double &grErwerbssteuer, double &vw,
                                   double &ma)
{
    anteilKg3 = 0.805;
    anteilKg4 = 0.195;
    baunebenkosten = 0.15;
    unvorhergesehen = 0.05;
    mwSteuer = 0.19;
    grErwerbssteuer = 0.05;
    vw = 0.04;
    ma = 0.05;
    return true;
}

void CSettings::GetNutzTypen(CStringArray &names, CArray<double> &prices) const
{
    names += m_arrNutzTypNamen;
    prices += m_arrNutzTypPreise;
}

CString CSettings::GetJokerName() const
{
    return m_strJoker;
}

void CSettings::GetSonstiges(CStringArray &aussenflNamen, CArray<double> &aussenfl, CStringArray &kunstwNamen,
                             CArray<double> &kunstw, CStringArray &abbruchkostNamen, CArray<double> &abbruchkost,
                             CArray<double> &memi, CArray<double> &instandhaltung) const
{
    aussenflNamen += m_arrAussenflNamen;
    aussenfl += m_arrAussenfl;
    kunstwNamen += m_arrKunstwNamen;
    kunstw += m_arrKunstw;
    abbruchkostNamen += m_arrAbbruchkostNamen;
    abbruchkost += m_arrAbbruchkost;
    memi += m_arrMemi;
    instandhaltung += m_arrInstandhaltung;
}
