#pragma once

#include "baukosten/controls/cmytabctrl.h"
#include "baukosten/model/viewexchange.h"
#include "baukosten/pages/cdetail.h"
#include "baukosten/pages/cschnell.h"
#include "baukosten/report/baukostenreport.h"
#include "baukosten/report/cdib.h"
#include "platform/mfc-ui/cformview.h"

class CBaukostenDoc;

// The one view: the form with the price caption and, centred in it, the strip with the quick and
// the detail calculator. Its data exchange is that of the page shown. It owns the report
// commands: each chooses the quick or the detail report and starts the framework's print,
// direct print or preview with it.
class CBaukostenView : public CFormView, public ViewExchange
{
    Q_OBJECT

public:
    explicit CBaukostenView(QWidget *parent = nullptr);
    ~CBaukostenView() override;

    CBaukostenDoc *GetDocument() const;
    bool UpdateData(bool saveAndValidate) override;

    int OnCreate(CCreateContext *context) override;
    // Every new or opened document starts on the quick calculator, with the help introduction.
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The strip in the middle of the view at the size of its page; in a smaller view it starts
    // below the price caption's band and the view scrolls to the rest of it.
    void CenterTabCtrl();
    // The size that shows the strip whole, centred below the price caption.
    QSize sizeHint() const override;
    void OnHelp();
    // The settings dialog: project data, region and currency; OK takes them over and recomputes
    // both calculators, Cancel changes nothing.
    void OnSettings();

    // The report: one page of the quick report or two of the detail report, in tenths of a
    // millimetre on paper, with the logo from the program folder.
    bool OnPreparePrinting(CPrintInfo *pInfo) override;
    void OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo) override;
    void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo = nullptr) override;
    void OnPrint(CDC *pDC, CPrintInfo *pInfo) override;
    void OnEndPrinting(CDC *pDC, CPrintInfo *pInfo) override;

    bool m_bSchnellDruck = true;  // the quick report, else the detail report
    BaukostenReport m_Report;     // its fonts live from the start of a print job to its end
    MyTabCtrl::CMyTabCtrl m_TabCtrl;
    CDetail m_Detail;
    CSchnell m_Schnell;
    CDib m_Dib;                   // the logo, read again for every page

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    // Chooses the report, then lets the framework print or preview it.
    void StartReport(bool schnell, UINT printCommand);

    CSize m_formSize;             // the form with the price caption, as its template makes it
};
