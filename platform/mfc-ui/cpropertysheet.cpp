/*
 * Shows a set of property pages in one modal window, one page at a time. AddPage collects the
 * pages, DoModal builds the strip, the page area and the buttons from them, and OnInitDialog shows
 * the starting page. Clicks on the strip and page keys end in SetActivePage, which lets the
 * current page refuse to go. m_nActive is -1 until a page has been shown, and GetActivePage gives
 * null until then. Pages must be added before DoModal, since the strip and the window size are
 * worked out once.
 */
#include "platform/mfc-ui/cpropertysheet.h"

#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/ctabctrl.h"
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/dialogunits.h"
#include "platform/mfc-ui/pagekeys.h"
#include "platform/mfc-ui/resources.h"

namespace {

constexpr int margin = 7;

} // namespace

CPropertySheet::CPropertySheet(const CString &caption, CWnd *parent, int selectPage)
    : CDialog(0, parent), m_nSelectPage(selectPage)
{
    setWindowTitle(caption.ToQString());
    MapNotify(AFX_IDC_TAB_CONTROL, TCN_SELCHANGE, [this] { OnTabChanged(GetTabControl()->GetCurSel()); });
}

CPropertySheet::~CPropertySheet()
{
    // A Qt parent deletes its children, so the pages are detached first and stay with the caller.
    // The QPointer is null for a page the caller has already destroyed.
    for (CPropertyPage *page : qAsConst(m_pages)) {
        if (page)
            page->setParent(nullptr);
    }
}

void CPropertySheet::AddPage(CPropertyPage *page)
{
    m_pages.append(page);
}

int CPropertySheet::DoModal()
{
    // The strip and the page area must exist before the dialog starts, because OnInitDialog
    // activates a page in them.
    BuildWindow();
    return CDialog::DoModal();
}

CTabCtrl *CPropertySheet::GetTabControl() const
{
    return dynamic_cast<CTabCtrl *>(GetDlgItem(AFX_IDC_TAB_CONTROL));
}

void CPropertySheet::BuildWindow()
{
    // The page area also marks the window as built, so a second DoModal does not add a second
    // strip and buttons.
    if (m_pageArea)
        return;
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(8);
    setFont(font);
    const DialogUnits units(font);
    // The page area fits the largest page.
    QSize pageSize;
    for (CPropertyPage *page : m_pages) {
        // Dialog units depend on the font, so a page is measured with its own template's font and
        // not with the sheet's. A page without a template adds nothing to the size.
        if (const DialogTemplate *dialog = Resources::Dialog(page->GetTemplateId()))
            pageSize = pageSize.expandedTo(DialogUnits(DialogBuilder::TemplateFont(*dialog))
                                               .ToPixels(QSize(dialog->cx, dialog->cy)));
    }
    auto *tabs = new CTabCtrl(this);
    for (CPropertyPage *page : m_pages)
        tabs->InsertItem(tabs->GetItemCount(), CString(page->GetCaption()));
    // The tab control surrounds the page area.
    CRect area(margin, margin, margin + pageSize.width(), margin + pageSize.height());
    // Turns the page area into the larger rectangle of the whole tab control. That moves the upper
    // left corner, so the result is shifted back to the margin, and the page area is then derived
    // again from the shifted rectangle.
    tabs->AdjustRect(true, &area);
    area.OffsetRect(margin - area.left, margin - area.top);
    tabs->InitControl(AFX_IDC_TAB_CONTROL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, QString(), area.ToQRect(), true);
    CRect display = area;
    tabs->AdjustRect(false, &display);
    m_pageArea = new QWidget(this);
    m_pageArea->setGeometry(display.ToQRect());

    const QSize buttonSize = units.ToPixels(QSize(50, 14));
    const int buttonTop = area.bottom + margin;
    const int right = area.right;
    auto *ok = new CButton(this);
    // Both buttons are placed from the right edge with 6 pixels between them: with right at 307
    // and buttons 75 wide, OK covers 151 to 226 and Cancel starts at 232.
    ok->InitControl(IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, QStringLiteral("OK"),
                    QRect(QPoint(right - 2 * buttonSize.width() - 6, buttonTop), buttonSize), true);
    auto *cancel = new CButton(this);
    cancel->InitControl(IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, QStringLiteral("Abbrechen"),
                        QRect(QPoint(right - buttonSize.width(), buttonTop), buttonSize), true);
    setFixedSize(right + margin, buttonTop + buttonSize.height() + margin);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

bool CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // A start index beyond the pages goes to the nearest one: 9 with three pages becomes 2.
    SetActivePage(qBound(0, m_nSelectPage, m_pages.size() - 1));
    return true;
}

bool CPropertySheet::SetActivePage(int index)
{
    CTabCtrl *tabs = GetTabControl();
    if (index < 0 || index >= m_pages.size() || !tabs)
        return false;
    // Returning here keeps the page shown from being asked to save itself when it is chosen again.
    if (index == m_nActive)
        return true;
    if (CPropertyPage *current = GetActivePage()) {
        if (!current->OnKillActive()) {
            // After a click the strip already marks the new tab, so a refusal has to put the mark
            // back.
            tabs->SetCurSel(m_nActive);
            return false;
        }
        current->hide();
    }
    CPropertyPage *page = m_pages.at(index);
    if (!page->CreatePage(this, m_pageArea))
        return false;
    // Set before OnSetActive, so that a page asking the sheet for its active page there gets
    // itself.
    m_nActive = index;
    page->OnSetActive();
    page->move(0, 0);
    page->show();
    // Needed when the change came from a key or the program, where the strip has not moved by
    // itself.
    tabs->SetCurSel(index);
    return true;
}

void CPropertySheet::OnTabChanged(int index)
{
    SetActivePage(index);
}

bool CPropertySheet::PreTranslateMessage(MSG *pMsg)
{
    if (const int step = PageKeys::Step(*pMsg)) {
        ShowPageByKey(PageKeys::Neighbour(m_nActive, step, m_pages.size()));
        return true;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CPropertySheet::ShowPageByKey(int index)
{
    const CTabCtrl *tabs = GetTabControl();
    // Read before the switch, because hiding the old page can move the focus.
    const bool onStrip = tabs && tabs->hasFocus();
    if (!SetActivePage(index) || onStrip)
        return;
    if (CWnd *first = GetActivePage()->FirstTabStop())
        first->SetFocus();
}

void CPropertySheet::OnOK()
{
    // Checking the page shown is enough: the others went through OnKillActive when they were left.
    // A refusal keeps the sheet open before a page has been told of OK.
    CPropertyPage *current = GetActivePage();
    if (current && !current->OnKillActive())
        return;
    for (CPropertyPage *page : m_pages) {
        // Pages that were not visited have no window and no input to take over.
        if (page->IsCreated())
            page->OnOK();
    }
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    for (CPropertyPage *page : m_pages) {
        if (page->IsCreated())
            page->OnCancel();
    }
    EndDialog(IDCANCEL);
}
