#pragma once

#include "platform/mfc-core/cstring.h"

class CArchive;

// The four project texts of an input form's head, stored after the currency in every document
// file.
struct SProjektAngaben {
    bool IsEqual(const SProjektAngaben &other) const;
    void Write(CArchive &archive) const;
    void Read(CArchive &archive);

    CString m_strProjekt;
    CString m_strStrasse;
    CString m_strOrt;
    CString m_strDatum;
};
