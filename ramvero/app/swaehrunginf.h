#pragma once

#include "platform/mfc-core/cstring.h"

class CArchive;

// One currency: kept in the application's list and stored in every document file.
struct SWaehrungInf {
    SWaehrungInf() = default;
    SWaehrungInf(const CString &name, const CString &title, double faktor, int id, bool statik);
    SWaehrungInf(const SWaehrungInf &) = default;
    SWaehrungInf &operator=(const SWaehrungInf &) = default;
    virtual ~SWaehrungInf() = default;

    // Texts byte for byte, numbers exactly.
    bool IsEqual(const SWaehrungInf &other) const;
    bool operator!=(const SWaehrungInf &other) const { return !IsEqual(other); }

    // Name, title, the factor as "%f" text, the id and the fixed flag as 32-bit integers; a factor
    // that a file cannot hold (FieldRange) makes the file a damaged one.
    void Write(CArchive &archive) const;
    void Read(CArchive &archive);

    CString m_strName;   // short name, as in unit labels
    CString m_strTitle;  // long name
    double m_dFaktor = 0;  // value of the currency per 1 EUR
    int m_nID = 0;         // entries of the list have ids above 0
    bool m_bStatik = false;  // fixed: its value cannot be edited
};
