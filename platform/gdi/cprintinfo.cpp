/*
 * Stores the chosen page range as given and applies defaults and limits only on reading.
 */
#include "platform/gdi/cprintinfo.h"

#include <algorithm>

void CPrintInfo::SetPrintRange(UINT fromPage, UINT toPage)
{
    m_nFromPage = fromPage;
    m_nToPage = toPage;
}

UINT CPrintInfo::GetFromPage() const
{
    const UINT page = m_nFromPage == 0 ? m_nMinPage : m_nFromPage;
    // The inner max keeps clamp's bounds in order when the maximum lies below the minimum: 1 and 0
    // give page 1.
    return std::clamp(page, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
}

UINT CPrintInfo::GetToPage() const
{
    const UINT page = m_nToPage == 0 ? m_nMaxPage : m_nToPage;
    return std::clamp(page, m_nMinPage, std::max(m_nMinPage, m_nMaxPage));
}
