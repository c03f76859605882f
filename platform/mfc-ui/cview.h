#pragma once

#include "platform/mfc-ui/ccreatecontext.h"
#include "platform/mfc-ui/cwnd.h"

#include <QAbstractScrollArea>

class CDC;
class CDocument;
class CPrintInfo;
class CSplitterWnd;

// A window that shows a document. It paints through OnDraw on a screen device context, and prints
// and previews through the same OnDraw, one call per page, on a paper context. It belongs to its
// document from its creation (OnCreate) and becomes its frame's active view when it or one of its
// controls takes the focus; commands reach it first while it is active. Its child controls sit in
// the viewport, which is its client area.
class CView : public QAbstractScrollArea, public CWnd
{
    Q_OBJECT

public:
    explicit CView(QWidget *parent = nullptr);
    ~CView() override;

    // Makes the context's first view (or any window of the maker) in `parent` with pane id `id`;
    // a view joins the context's document through OnCreate. None when the maker or OnCreate fails.
    static CWnd *CreateInContext(const CCreateContext::ViewFactory &maker, QWidget *parent, UINT id,
                                 CCreateContext *context);

    CDocument *GetDocument() const { return m_pDocument; }
    // The splitter the view is a pane of, or none.
    CSplitterWnd *GetParentSplitter() const;

    // Called once the window exists: joins the context's document. -1 fails the creation.
    virtual int OnCreate(CCreateContext *context);
    // Once the frame is complete (WM_INITIALUPDATE); the base repaints through OnUpdate.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView *sender, LPARAM hint);
    virtual void OnDraw(CDC *pDC) = 0;
    // Sets the device context up before OnDraw, on the screen and for every printed page; on
    // paper the base prints a single page unless the maximum page is known.
    virtual void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo = nullptr);
    // The background of the client area in device pixels before OnDraw; true when painted. The
    // base fills it with the window colour.
    virtual bool OnEraseBkgnd(CDC *pDC);

    QWidget *GetControlParent() const override { return viewport(); }
    void GetClientRect(CRect *rect) const override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The print commands: with the print dialog, without it (also for a command-line print), and
    // as a preview.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The page loop on a paper context: OnBeginPrinting, the document, and for each page of the
    // range OnPrepareDC, the page, OnPrint; then OnEndPrinting. False when the document could not
    // be started.
    bool PrintPages(CDC *pDC, CPrintInfo *pInfo);

    // Sets the job up; false cancels it. The base asks as DoPreparePrinting does.
    virtual bool OnPreparePrinting(CPrintInfo *pInfo);
    // The print dialog, unless the job prints directly or previews; false when it is cancelled.
    // The printer starts with the application's printer settings and keeps what the dialog chose.
    bool DoPreparePrinting(CPrintInfo *pInfo);
    virtual void OnBeginPrinting(CDC *pDC, CPrintInfo *pInfo);
    // One page; the base draws it with OnDraw.
    virtual void OnPrint(CDC *pDC, CPrintInfo *pInfo);
    virtual void OnEndPrinting(CDC *pDC, CPrintInfo *pInfo);

protected:
    // Maps ID_FILE_PRINT, ID_FILE_PRINT_DIRECT and ID_FILE_PRINT_PREVIEW to the print commands.
    void MapPrintCommands();

    // A click in the client area; the base does nothing.
    virtual void OnLButtonDown(UINT flags, CPoint point);
    // The view itself took the focus; the base does nothing.
    virtual void OnSetFocus();
    // How the view took the focus last: a click, its window becoming active, a program's call.
    Qt::FocusReason GetFocusReason() const { return m_focusReason; }
    // The client area has a new size.
    virtual void OnSize(UINT type, int cx, int cy);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    CDocument *m_pDocument = nullptr;

private:
    friend class CDocument;

    void RunPrintJob(CPrintInfo *pInfo);
    QMetaObject::Connection m_focusTracking;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    // The focus moved to `now`: inside this view it becomes its frame's active view.
    void OnFocusChanged(QWidget *now);
};
