#pragma once

#include "platform/mfc-ui/ccreatecontext.h"
#include "platform/mfc-ui/cmdichildwnd.h"

class CSplitterWnd;

// The document window of the calculator: it opens maximised, and its client is a static splitter
// with the input form in row 0 and the result page in row 1. Row 0 is half the client height less
// 6 pixels (never below 0), at creation and, once the splitter has been shown, at every resize.
class CRamveroChildFrame : public CMDIChildWnd
{
    Q_OBJECT

public:
    bool PreCreateWindow(CREATESTRUCT &cs) override;
    bool OnCreateClient(CCreateContext *context) override;
    void OnSize(UINT type, int cx, int cy) override;
    // The whole form in row 0, which is half the client: its width and twice its height.
    QSize UsableClientSize() const override;

    CSplitterWnd *GetSplitter() const { return m_pSplitter; }
    // The height of row 0 for a client height.
    static int InputRowHeight(int clientHeight);

protected:
    // The result view of the document type, made in row 1.
    virtual CCreateContext::ViewFactory ResultViewFactory() const = 0;

private:
    CSplitterWnd *m_pSplitter = nullptr;  // owned as the client widget
    bool m_bSplitterShown = false;
};
