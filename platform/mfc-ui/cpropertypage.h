#pragma once

#include "platform/mfc-ui/cdialog.h"

// One page of a property sheet, made from a dialog template whose caption is the tab text. The
// page's window is made when it is first shown; its data are loaded then and whenever it is
// shown again, and saved when it is left (a failed exchange keeps it shown) and on OK.
class CPropertyPage : public CDialog
{
    Q_OBJECT

public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    QString GetCaption() const;
    bool IsCreated() const { return m_bCreated; }
    // Makes the page's window inside the sheet.
    bool CreatePage(CWnd *sheet, QWidget *host);

    virtual bool OnSetActive();
    virtual bool OnKillActive();
    // The sheet ended with OK (after this page, when showing, saved) or Cancel.
    void OnOK() override;
    void OnCancel() override;

    bool PreTranslateMessage(MSG *pMsg) override;

private:
    UINT m_nCaptionId;
    bool m_bCreated = false;
    bool m_bFirstSetActive = true;
};
