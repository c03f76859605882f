#pragma once

#include "platform/gdi/cfont.h"

// The three fonts of the printed report, in tenths of a millimetre: title, headings and rows.
// They live from the start of a print job to its end.
class ReportFonts
{
public:
    void Create();
    void Delete();

    CFont &Title() { return m_title; }
    CFont &Heading() { return m_heading; }
    CFont &Text() { return m_text; }

private:
    CFont m_title;
    CFont m_heading;
    CFont m_text;
};
