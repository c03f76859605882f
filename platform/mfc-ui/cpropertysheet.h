#pragma once

#include "platform/mfc-ui/cdialog.h"

#include <QPointer>
#include <QVector>

class CPropertyPage;
class CTabCtrl;

// A modal sheet of pages under a tab strip, with OK and Cancel ("OK", "Abbrechen") at the bottom
// right; no Apply or Help button. Leaving a page saves it (a failed exchange keeps it), OK saves
// the page shown and tells every made page, Cancel saves nothing. The strip is the sheet's tab
// control (AFX_IDC_TAB_CONTROL), which a derived control may take over; it is in the Tab order
// after the page, and the page keys (PageKeys) switch the pages from anywhere in the sheet.
class CPropertySheet : public CDialog
{
    Q_OBJECT

public:
    explicit CPropertySheet(const CString &caption, CWnd *parent = nullptr, int selectPage = 0);
    // The pages belong to the caller, not to the sheet.
    ~CPropertySheet() override;

    void AddPage(CPropertyPage *page);
    int GetPageCount() const { return m_pages.size(); }
    CPropertyPage *GetPage(int index) const { return m_pages.value(index).data(); }
    CPropertyPage *GetActivePage() const { return m_pages.value(m_nActive).data(); }
    int GetActiveIndex() const { return m_nActive; }
    bool SetActivePage(int index);
    CTabCtrl *GetTabControl() const;

    int DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(MSG *pMsg) override;

private:
    void BuildWindow();
    void OnTabChanged(int index);
    // A page shown by a page key takes the focus to its first field, unless the strip has it.
    void ShowPageByKey(int index);

    QVector<QPointer<CPropertyPage>> m_pages;
    QWidget *m_pageArea = nullptr;
    int m_nActive = -1;
    int m_nSelectPage;
};
