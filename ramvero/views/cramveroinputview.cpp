/*
 * Carries the common behaviour of the input forms. A form enters itself in its document on
 * creation and binds its controls; later, edits of the project name flow to the document's title,
 * and print commands go as messages to the document's output view. For paper, DrawPageHead and
 * Shown read the controls themselves, so the print follows what the form holds at that moment.
 * GetDocument is null when the document is absent or of another type, and its callers here test
 * for that.
 */
#include "ramvero/views/cramveroinputview.h"

#include "platform/gdi/cdc.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "ramvero/app/helppages.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/cramverodoc.h"
#include "ramvero/documents/sprojektangaben.h"
#include "ramvero/resource.h"
#include "ramvero/views/cramverooutputview.h"
#include "ramvero/views/ramveropage.h"

namespace {

// The line step of the forms, in pixels.
const CSize lineStep(8, 20);

} // namespace

CRamveroInputView::CRamveroInputView(UINT templateId, QWidget *parent)
    : CFormView(templateId, parent), m_brBackground(ToQColor(background))
{
    MapNotify(IDC_PROJEKT, EN_CHANGE, &CRamveroInputView::OnChangeProjekt);
    // The command is captured by value, because the handler runs after the loop variable is gone.
    for (UINT command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW})
        MapCommand(command, [this, command] { RouteToResultView(command); });
}

CRamveroDoc *CRamveroInputView::GetDocument() const
{
    return dynamic_cast<CRamveroDoc *>(m_pDocument);
}

int CRamveroInputView::OnCreate(CCreateContext *context)
{
    if (CFormView::OnCreate(context) == -1)
        return -1;
    // Reached only after the base creation succeeded, so a failed form leaves the document's
    // pointer as it was.
    if (CRamveroDoc *document = GetDocument())
        document->m_pInputView = this;
    // Bound now, the controls keep what the document puts into them before the initial update.
    UpdateData(false);
    return 0;
}

void CRamveroInputView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, GetTotalSize(), CSize(), lineStep);
}

void CRamveroInputView::OnDraw(CDC *pDC)
{
    if (pDC->IsPrinting())
        DrawInputPage(pDC);
    else
        CFormView::OnDraw(pDC);
}

HBRUSH CRamveroInputView::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // CLabel statics are left to the base handling, since they carry colours of their own, as
    // StyleTitleLabel sets them.
    if (nCtlColor == CTLCOLOR_STATIC && !dynamic_cast<CLabel *>(pWnd)) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(ink);
        // Comes after the common colours so that an override can replace them.
        DecorateStatic(pDC, pWnd);
        return m_brBackground;
    }
    if (nCtlColor == CTLCOLOR_DLG) {
        pDC->SetTextColor(ink);
        return m_brBackground;
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

int CRamveroInputView::DrawPageHead(RamveroPage &page, const CString &title, int headY, int titleY) const
{
    SProjektAngaben shown;
    shown.m_strProjekt = GetItemText(IDC_PROJEKT);
    shown.m_strStrasse = GetItemText(IDC_STRASSE);
    shown.m_strOrt = GetItemText(IDC_ORT);
    shown.m_strDatum = GetItemText(IDC_DATUM);
    const int below = page.DrawHead(pageLeft, titleY, headY, title, shown);
    // The depth returned by DrawHead moves the rule down: headY -3000, a depth of 240 and a title
    // line of 400 give -3640.
    const int rule = headY - below - page.TitleHeight();
    page.DrawRule(pageLeft, rule);
    return rule;
}

CString CRamveroInputView::Shown(UINT id, const CString &suffix) const
{
    CString text = GetItemText(id);
    if (text.IsEmpty())
        return text;
    const auto *field = dynamic_cast<const CNumEdit *>(GetDlgItem(id));
    // While a number field holds typed text, its value is formatted afresh; otherwise the window
    // text is printed as it stands.
    if (field && field->HoldsTypedText())
        text = CNumEdit::FormatWhole(field->GetValue());
    // Compared without its outer blanks, the suffix " %" is also recognised at the end of "3,5%".
    // A blank suffix skips the test.
    CString unit = suffix;
    unit.Trim();
    if (!unit.IsEmpty() && text.Right(unit.GetLength()) == unit)
        return text;
    return text + suffix;
}

void CRamveroInputView::DecorateStatic(CCtlColorDC *, CWnd *)
{
}

CString CRamveroInputView::GetItemText(UINT id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CRamveroInputView::UpdateCurrencyLabels(bool erase)
{
    Invalidate(erase);
}

void CRamveroInputView::ScrollToControl(UINT id)
{
    // The control's y is relative to the scrolled form, so it equals the form position only at the
    // top: scrolled down by 200, a control at 500 would report 300. An unknown id leaves the form
    // at the top.
    ScrollToPosition(CPoint(0, 0));
    CWnd *control = GetDlgItem(id);
    if (!control)
        return;
    ScrollToPosition(CPoint(0, control->GetSafeHwnd()->y()));
    control->SetFocus();
}

void CRamveroInputView::OnSetFocus()
{
    // A click on the form takes the focus away from the field being edited and keeps it; coming
    // back to the window (after a box, a dialog, another window) the keys go on into the form.
    if (GetFocusReason() != Qt::MouseFocusReason)
        CFormView::OnSetFocus();
}

void CRamveroInputView::OnChangeProjekt()
{
    CRamveroDoc *document = GetDocument();
    // Only a document marked as new follows the name; another keeps its title.
    if (!document || !document->m_bNewDocument)
        return;
    const CString name = GetItemText(IDC_PROJEKT);
    document->SetTitle(name.IsEmpty() ? document->m_strDefaultTitle : name);
}

void CRamveroInputView::MapHelpPage(UINT iconId, const char *page)
{
    // Only the pointer is captured, so the text must outlive the form, as a string literal does.
    MapNotify(iconId, STN_CLICKED, [page] { HelpPages::Open(page); });
}

void CRamveroInputView::StyleTitleLabel(CLabel &label)
{
    label.SetBkColor(background);
    label.SetTextColor(ink);
    label.SetFontSize(23);
    label.SetFontName(QStringLiteral("Arial"));
    label.SetFontBold(true);
}

void CRamveroInputView::RouteToResultView(UINT command)
{
    CRamveroDoc *document = GetDocument();
    // Without an output view the print command has no effect.
    if (document && document->m_pOutputView)
        document->m_pOutputView->SendMessage(WM_COMMAND, command);
}
