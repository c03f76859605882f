/*
 * Gives a dialog the life of a tab page: its window is created once, embedded in the sheet, and
 * data are exchanged as the page is entered and left.
 */
#include "platform/mfc-ui/cpropertypage.h"

#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/resources.h"

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_nCaptionId(captionId)
{
}

QString CPropertyPage::GetCaption() const
{
    if (m_nCaptionId != 0)
        return Resources::QtString(m_nCaptionId);
    const DialogTemplate *dialog = Resources::Dialog(m_nIDTemplate);
    return dialog ? dialog->caption : QString();
}

bool CPropertyPage::CreatePage(CWnd *sheet, QWidget *host)
{
    if (m_bCreated)
        return true;
    if (!Create(m_nIDTemplate, sheet, WS_CHILD))
        return false;
    // Qt::Widget makes the page an embedded child of the host instead of a window of its own.
    setParent(host, Qt::Widget);
    m_bCreated = true;
    return true;
}

bool CPropertyPage::OnSetActive()
{
    // Only activations after the first copy the members into the controls here.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

// Empty in place of CDialog's handling, so that OK does not end the page as a dialog by itself.
void CPropertyPage::OnOK()
{
}

void CPropertyPage::OnCancel()
{
}

bool CPropertyPage::PreTranslateMessage(MSG *)
{
    // The sheet handles Enter and Escape for its pages.
    return false;
}
