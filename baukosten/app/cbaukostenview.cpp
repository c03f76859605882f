/*
 * Shows the two calculator pages in a centred tab strip on a scrolling form and prints their
 * reports. The view enters itself in its document on creation and takes itself out again on
 * destruction. A report command sets m_bSchnellDruck and passes on a standard print command; the
 * printing overrides then prepare, measure, draw page by page and finish. Before settings or a
 * report use the document, UpdateData(true) brings the current page's entries into it.
 */
#include "baukosten/app/cbaukostenview.h"

#include "baukosten/app/cbaukostenapp.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/csettings.h"
#include "baukosten/resource.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/mfc-ui/cdataexchange.h"

#include <algorithm>

namespace {

constexpr UINT tabCtrlId = 1;

} // namespace

CBaukostenView::CBaukostenView(QWidget *parent)
    : CFormView(IDD_BAUKOSTEN_FORM, parent), m_Detail(this), m_Schnell(this)
{
    MapPrintCommands();
    MapCommand(ID_VORSCHAU_SCHNELL, [this] { StartReport(true, ID_FILE_PRINT_PREVIEW); });
    MapCommand(ID_VORSCHAU_DETAIL, [this] { StartReport(false, ID_FILE_PRINT_PREVIEW); });
    MapCommand(ID_DRUCKEN_SCHNELL, [this] { StartReport(true, ID_FILE_PRINT); });
    MapCommand(ID_DRUCKEN_DETAIL, [this] { StartReport(false, ID_FILE_PRINT); });
    MapCommand(ID_DIREKTDRUCK_SCHNELL, [this] { StartReport(true, ID_FILE_PRINT_DIRECT); });
    MapCommand(ID_DIREKTDRUCK_DETAIL, [this] { StartReport(false, ID_FILE_PRINT_DIRECT); });
    MapCommand(ID_EINSTELLUNGEN, &CBaukostenView::OnSettings);
    MapCommand(ID_HILFE, &CBaukostenView::OnHelp);
}

CBaukostenView::~CBaukostenView()
{
    // Clears the entry just when it still names this view, as another view may have taken its
    // place. Without this the document would keep a pointer to a destroyed view.
    if (CBaukostenDoc *document = GetDocument(); document && document->m_pView == this)
        document->m_pView = nullptr;
}

CBaukostenDoc *CBaukostenView::GetDocument() const
{
    return static_cast<CBaukostenDoc *>(m_pDocument);
}

bool CBaukostenView::UpdateData(bool saveAndValidate)
{
    return CWnd::UpdateData(saveAndValidate);
}

int CBaukostenView::OnCreate(CCreateContext *context)
{
    if (CFormView::OnCreate(context) == -1)
        return -1;
    // Taken while the form still has its own size, because CenterTabCtrl() sets new scroll sizes
    // later. The height serves as the margin above and below the strip.
    m_formSize = GetTotalDeviceSize();
    CBaukostenDoc *document = GetDocument();
    if (document)
        document->m_pView = this;
    // The order of the calls is the order of the tabs, so the quick calculator is the page that
    // SelectFirstPage() opens.
    m_TabCtrl.AddPage(&m_Schnell, "Schnellrechner");
    m_TabCtrl.AddPage(&m_Detail, "Detailrechner");
    if (!m_TabCtrl.Create(WS_CHILD | WS_VISIBLE, CRect(), this, tabCtrlId))
        return -1;
    CenterTabCtrl();
    // Null as the sender leaves no view out of the update, this one included.
    if (document)
        document->UpdateAllViews(nullptr);
    return 0;
}

void CBaukostenView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_TabCtrl.SelectFirstPage();
    ShowHelpTopic(IntroductionTopic());
}

void CBaukostenView::DoDataExchange(CDataExchange *pDX)
{
    CFormView::DoDataExchange(pDX);
    // The strip exchanges the page on show. When that page refuses its input, Fail() makes
    // UpdateData(true) return false, which is what stops OnSettings() and OnPreparePrinting().
    if (!m_TabCtrl.UpdateCurrent(pDX->m_bSaveAndValidate))
        pDX->Fail();
}

LRESULT CBaukostenView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Another page can change the strip's ideal size, so the strip is centred again. The message
    // ends here even when it carries a different control id.
    if (message == MyTabCtrl::WM_TABPAGECHANGED) {
        if (wParam == m_TabCtrl.GetDlgCtrlID())
            CenterTabCtrl();
        return 0;
    }
    return CFormView::WindowProc(message, wParam, lParam);
}

void CBaukostenView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    // The strip exists once it has its parent.
    if (m_TabCtrl.GetParent())
        CenterTabCtrl();
}

void CBaukostenView::CenterTabCtrl()
{
    CRect client;
    GetClientRect(&client);
    const CRect ideal = m_TabCtrl.GetIdealRect();
    const int x = std::max(0, (client.Width() - ideal.Width()) / 2);
    // The lower bound keeps the strip off the caption. With a client area of 1000 by 700, a strip
    // of 800 by 500 and a form 30 high, x and y are both 100 and the scroll height is 100 + 500 +
    // 30 = 630. In an area 400 high, y would be -50 and becomes 30.
    const int y = std::max(int(m_formSize.cy), (client.Height() - ideal.Height()) / 2);
    SetScrollSizes(MM_TEXT, CSize(std::max(x + ideal.Width(), int(m_formSize.cx)), y + ideal.Height() + m_formSize.cy));
    // The controls move with the scrolled picture.
    const CPoint scrolled = GetDeviceScrollPosition();
    // The scroll position is read after SetScrollSizes(), since new sizes can move it.
    m_TabCtrl.MoveWindow(x - scrolled.x, y - scrolled.y, ideal.Width(), ideal.Height());
    m_TabCtrl.Refresh();
}

QSize CBaukostenView::sizeHint() const
{
    // The caption's band above the centred strip, and as much below it.
    const CRect ideal = m_TabCtrl.GetIdealRect();
    const CSize form = m_formSize;
    // Matches the smallest scroll height of CenterTabCtrl(): a strip 500 high and a form 30 high
    // give 560, at which y is 30 and the height needs no scrolling.
    return QSize(std::max(ideal.Width(), form.cx), ideal.Height() + 2 * form.cy);
}

void CBaukostenView::OnHelp()
{
    ShowHelpTopic(IntroductionTopic());
}

// The flag has to be set before the message goes out, because SendMessage() returns only after the
// command was handled. It keeps its value afterwards.
void CBaukostenView::StartReport(bool schnell, UINT printCommand)
{
    m_bSchnellDruck = schnell;
    SendMessage(WM_COMMAND, printCommand);
}

void CBaukostenView::OnSettings()
{
    // Saves the page first, so that the recalculation at the end works with what the user sees;
    // refused input keeps the dialog from opening.
    if (!UpdateData(true))
        return;
    CBaukostenDoc *document = GetDocument();
    CSettings settings(document, this);
    // The dialog works on copies, so leaving it without OK changes nothing in the document. A
    // further setting needs a line here and one in the block after DoModal().
    settings.m_strProjektname = document->m_strProjektname;
    settings.m_strProjektort = document->m_strProjektort;
    settings.m_strBauherr = document->m_strBauherr;
    settings.m_strPlaner = document->m_strPlaner;
    settings.m_nRegion = document->m_nRegion;
    settings.m_nWaehrung = document->m_nWaehrung;
    if (settings.DoModal() != IDOK)
        return;
    document->m_strProjektname = settings.m_strProjektname;
    document->m_strProjektort = settings.m_strProjektort;
    document->m_strBauherr = settings.m_strBauherr;
    document->m_strPlaner = settings.m_strPlaner;
    document->m_nRegion = settings.m_nRegion;
    document->m_nWaehrung = settings.m_nWaehrung;
    // Both calculators are worked out anew after OK, whichever page is on show and whether or not
    // a value changed.
    document->CalcSchnell();
    document->RecalcDetail();
}

bool CBaukostenView::OnPreparePrinting(CPrintInfo *pInfo)
{
    // What is printed is what the page shows; a field the page refused prints nothing.
    if (!UpdateData(true))
        return false;
    pInfo->SetMinPage(1);
    // A count made without a device; OnBeginPrinting() replaces it once the page's size is known.
    pInfo->SetMaxPage(BaukostenReport::PageCount(m_bSchnellDruck));
    return DoPreparePrinting(pInfo);
}

void CBaukostenView::OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo)
{
    m_Report.BeginPrinting();
    // Long project texts may take pages of their own, which only the printer's page tells.
    pDC->SetMapMode(MM_LOMETRIC);
    CRect page(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    // MM_LOMETRIC counts in tenths of a millimetre with y growing upward, so a page of 210 by 297
    // mm becomes about 2100 wide with its bottom near -2970. The mode must be the one
    // OnPrepareDC() sets, or pages would be counted in other units than they are drawn in.
    pDC->DPtoLP(&page);
    pInfo->SetMaxPage(m_Report.PageCount(pDC, page, m_bSchnellDruck, *GetDocument(), CBaukostenApp::GetInstallPath()));
}

void CBaukostenView::OnPrepareDC(CDC *pDC, CPrintInfo *pInfo)
{
    CFormView::OnPrepareDC(pDC, pInfo);
    // Comes after the base class has prepared the context; on the screen its mapping stays in
    // force.
    if (pDC->IsPrinting())
        pDC->SetMapMode(MM_LOMETRIC);
}

void CBaukostenView::OnPrint(CDC *pDC, CPrintInfo *pInfo)
{
    // Gets the same calculator flag, document and folder as the count in OnBeginPrinting(), so
    // that the pages drawn fit the pages counted.
    m_Report.PrintPage(pDC, pInfo->m_rectDraw, pInfo->m_nCurPage, m_bSchnellDruck, *GetDocument(), m_Dib,
                       CBaukostenApp::GetInstallPath());
}

// Closes what BeginPrinting() of the report opened in OnBeginPrinting().
void CBaukostenView::OnEndPrinting(CDC *, CPrintInfo *)
{
    m_Report.EndPrinting();
}
