#pragma once

#include "platform/gdi/printdestination.h"
#include "platform/gdi/wingdi.h"
#include "platform/mfc-core/crect.h"

// What a print job knows about itself while its pages are drawn: the page range, the current
// page, the drawing rectangle of the page in logical units, and where the job goes.
class CPrintInfo
{
public:
    void SetMinPage(UINT page) { m_nMinPage = page; }
    void SetMaxPage(UINT page) { m_nMaxPage = page; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

    // The pages chosen in the print dialog (0: from the first or to the last).
    void SetPrintRange(UINT fromPage, UINT toPage);
    // The chosen range, kept inside the minimum and maximum page.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    bool m_bDirect = false;            // printed without asking (ID_FILE_PRINT_DIRECT)
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
    UINT m_nCurPage = 1;
    CRect m_rectDraw;                  // the printable area of the page, in logical units
    PrintDestination m_destination;

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
};
