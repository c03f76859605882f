/*
 * Draws the common part of a result page and leaves the rows to the subclass. OnCreate enters the
 * view in its document and sets the scroll sizes; a new result arrives through the subclass, which
 * calls TakeProjectTexts, and OnDraw then lays out background, head, rule and rows. The same
 * OnDraw serves screen and paper, choosing colours and origin by the device. Since y is negative
 * downwards, moving down means subtracting.
 */
#include "ramvero/views/cramverooutputview.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/cprintinfo.h"
#include "ramvero/documents/cramverodoc.h"
#include "ramvero/views/formatamount.h"
#include "ramvero/views/ramveropage.h"

namespace {

// Where the page starts: on paper 2000 twips in, on the screen 200 in and 300 down.
constexpr int paperLeft = 2000;
constexpr int screenLeft = 200;
constexpr int screenTop = -300;
constexpr int tagOffset = 3900;

} // namespace

const CRect CRamveroOutputView::pageRect(0, 0, 6800, -16270);

CRamveroOutputView::CRamveroOutputView(QWidget *parent)
    : CScrollView(parent), m_brPaper(RamveroPage::paper), m_brScreen(RamveroPage::screen)
{
    MapPrintCommands();
}

CRamveroDoc *CRamveroOutputView::GetDocument() const
{
    return dynamic_cast<CRamveroDoc *>(m_pDocument);
}

int CRamveroOutputView::OnCreate(CCreateContext *context)
{
    if (CScrollView::OnCreate(context) == -1)
        return -1;
    if (CRamveroDoc *document = GetDocument())
        document->m_pOutputView = this;
    OnInitialUpdate();
    return 0;
}

void CRamveroOutputView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    const CSize total(pageRect.Width(), -pageRect.Height());
    // The height is negative in pageRect and turned positive here. A page step is half the page,
    // 3400 by 8135 twips, a line step a fiftieth, 136 by 325.
    SetScrollSizes(MM_TWIPS, total, CSize(total.cx / 2, total.cy / 2), CSize(total.cx / 50, total.cy / 50));
}

bool CRamveroOutputView::OnEraseBkgnd(CDC *pDC)
{
    // The page area is left out because OnDraw fills it itself.
    FillOutsideRect(pDC, &m_brScreen);
    return true;
}

void CRamveroOutputView::OnDraw(CDC *pDC)
{
    const bool paper = pDC->IsPrinting();
    pDC->FillRect(pageRect, paper ? &m_brPaper : &m_brScreen);
    if (!ShowsResult())
        return;
    RamveroPage page(pDC, paper ? RamveroPage::paper : RamveroPage::screen);
    const int x = paper ? paperLeft : screenLeft;
    const int top = paper ? PaperTop() : screenTop;
    const int title = page.TitleHeight();
    // With a title line of 400, a top of -300 and no extra depth, the head's second part stands at
    // -1100, the rule at -1500 and the first row at -1900.
    const int below = page.DrawHead(x, top, top - 2 * title, PageTitle(), m_projekt);
    page.DrawRule(x, top - below - 3 * title);
    page.SelectTextFont();
    DrawRows(page, x, top - below - 4 * title);
}

void CRamveroOutputView::OnBeginPrinting(CDC *, CPrintInfo *pInfo)
{
    pInfo->m_nCurPage = 1;
    pInfo->SetMaxPage(ShowsResult() ? 2 : 1);
}

void CRamveroOutputView::OnPrint(CDC *pDC, CPrintInfo *pInfo)
{
    CRamveroDoc *document = GetDocument();
    if (pInfo->m_nCurPage == 1) {
        if (document)
            document->DrawInputPage(pDC);
        return;
    }
    OnDraw(pDC);
}

void CRamveroOutputView::ClearResults()
{
    // The figures stay stored; the flag only hides them until TakeProjectTexts resets it.
    m_bCleared = true;
    Invalidate();
}

void CRamveroOutputView::TakeProjectTexts()
{
    m_bCleared = false;
    // Held as a copy, the head keeps the texts that belonged to the result while the document is
    // edited further.
    if (CRamveroDoc *document = GetDocument())
        m_projekt = document->m_projekt;
}

CString CRamveroOutputView::CurrencyName() const
{
    CRamveroDoc *document = GetDocument();
    // Read at each drawing, so a changed currency name appears on a result already shown.
    return document ? document->m_waehrung.m_strName : CString();
}

CString CRamveroOutputView::Amount(double value) const
{
    return FormatAmount(value, 0) + " " + CurrencyName();
}

int CRamveroOutputView::DrawRow(RamveroPage &page, int x, int y, const CString &label, const CString &tag,
                                const CString &value, int valueLeft)
{
    RamveroPage::Row row(page, x, y);
    row.Text(x, label);
    if (!tag.IsEmpty())
        row.Text(x + tagOffset, tag);
    row.RightAligned(x + valueLeft, x + RamveroPage::width, value);
    return row.Below();
}
