/*
 * Creates and releases the report's three Arial fonts, which differ only in height and weight;
 * each Create needs its Delete once printing is over.
 */
#include "baukosten/report/reportfonts.h"

namespace {

void createArial(CFont &font, int height, int weight)
{
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS,
                    PROOF_QUALITY, FF_ROMAN, "Arial");
}

} // namespace

void ReportFonts::Create()
{
    createArial(m_title, 70, FW_BOLD);
    createArial(m_heading, 45, FW_BOLD);
    createArial(m_text, 40, FW_NORMAL);
}

void ReportFonts::Delete()
{
    m_title.DeleteObject();
    m_heading.DeleteObject();
    m_text.DeleteObject();
}
