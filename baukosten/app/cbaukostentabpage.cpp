#include "baukosten/app/cbaukostentabpage.h"

#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/helptopic.h"
#include "baukosten/app/resourcecursor.h"
#include "baukosten/pages/ddx_wholenumber.h"
#include "baukosten/resource.h"

#include <QApplication>
#include <QTimer>

CBaukostenTabPage::CBaukostenTabPage(CBaukostenView *view) : m_pView(view)
{
}

bool CBaukostenTabPage::OnInitDialog()
{
    m_pDoc = m_pView->GetDocument();
    return CMyTabPage::OnInitDialog();
}

void CBaukostenTabPage::FillTabInfo(MyTabCtrl::TabInfo *info)
{
    info->bBold = true;
    info->nFontHeight = -10;
    info->crText = RGB(153, 0, 0);
    info->strHelpTopic = IntroductionTopic();
    info->hCursor = ResourceCursor(IDC_CURSOR_TAB);
}

void CBaukostenTabPage::MapNumberField(UINT id, std::function<void()> changed)
{
    MapNotify(id, EN_CHANGE, [this, id, changed] {
        if (HoldsNumber(id))
            changed();
    });
    // Looked at once the focus has settled: a click on a tab or a command refuses the text by its own exchange.
    MapNotify(id, EN_KILLFOCUS, [this, id] { QTimer::singleShot(0, GetSafeHwnd(), [this, id] { RefuseUnheldNumber(id); }); });
}

CString CBaukostenTabPage::CaptionText(UINT captionId) const
{
    CString text;
    GetDlgItemText(captionId, text);
    text.Trim();
    if (text.Right(1) == CString(":"))
        text = text.Left(text.GetLength() - 1);
    return text;
}

bool CBaukostenTabPage::HoldsNumber(UINT id) const
{
    CString text;
    GetDlgItemText(id, text);
    return WholeNumberIn(text).has_value();
}

void CBaukostenTabPage::RefuseUnheldNumber(UINT id)
{
    CWnd *field = GetDlgItem(id);
    if (!field || HoldsNumber(id))
        return;
    // Not while a box is up or another window has the keyboard: the user comes back to the field.
    const QWidget *edit = field->GetSafeHwnd();
    if (QApplication::focusWidget() == edit || QApplication::activeModalWidget()
        || QApplication::activeWindow() != edit->window())
        return;
    UpdateData(true);
}
