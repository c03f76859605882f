#pragma once

#include "platform/gdi/cbrush.h"
#include "platform/mfc-ui/cscrollview.h"
#include "ramvero/documents/sprojektangaben.h"

class CRamveroDoc;
class RamveroPage;

// What the four result views share: a page of 6800 × 16270 twips, green on the screen and white
// on paper, with the page head and the rows of the last result handed over (SetResults of each
// view), and the print job of the document window: page 1 is the input form's printed page,
// page 2 this page, only while a result is present.
class CRamveroOutputView : public CScrollView
{
    Q_OBJECT

public:
    // Left 0, top 0, right 6800, bottom -16270: the page grows downwards in twips.
    static const CRect pageRect;

    explicit CRamveroOutputView(QWidget *parent);

    CRamveroDoc *GetDocument() const;

    int OnCreate(CCreateContext *context) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC *pDC) override;
    bool OnEraseBkgnd(CDC *pDC) override;
    void OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo) override;
    void OnPrint(CDC *pDC, CPrintInfo *pInfo) override;

    // A refused calculation: the page is empty (and not printed) until the next result.
    void ClearResults();

protected:
    virtual bool HasResult() const = 0;
    virtual CString PageTitle() const = 0;
    // Where the page starts on paper (y0, twips).
    virtual int PaperTop() const = 0;
    // The rows of the page, from the first row's y down.
    virtual void DrawRows(RamveroPage &page, int x, int y) = 0;

    // Copies the document's project texts for the page head; the handing over of a result ends
    // with it.
    void TakeProjectTexts();
    // "1.234.567 EUR": an amount without decimals and the document's currency.
    CString Amount(double value) const;
    CString CurrencyName() const;
    // A row: the label at x, a tag word at x + 3900, the value right-aligned from x + valueLeft
    // to the end of the row, each a line lower where it would meet the text before it. How much
    // lower than one text line the row ends.
    static int DrawRow(RamveroPage &page, int x, int y, const CString &label, const CString &tag,
                       const CString &value, int valueLeft);

    SProjektAngaben m_projekt;

private:
    bool ShowsResult() const { return !m_bCleared && HasResult(); }

    bool m_bCleared = false;
    CBrush m_brPaper;
    CBrush m_brScreen;
};
