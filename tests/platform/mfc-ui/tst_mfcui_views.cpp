/*
 * Exercises scrolling views, form views, documents and splitters, mostly by comparing logs and
 * recorded drawing with what is expected. A logging view notes the steps of painting and printing
 * in order; print commands are sent to it as messages and the resulting PDF files are read back.
 * Scripted answers stand ready before a command opens a dialog, as nobody is there to close it.
 * Drawing that needs exact rectangles or origins goes to a recording device context. Each test has
 * its own application object, through which the printer is reached, while the dialog templates are
 * installed once for the whole run.
 */
#include "platform/gdi/cbrush.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/gdi/crecordingdc.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cformview.h"
#include "platform/mfc-ui/csplitterwnd.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

// missingFormId deliberately has no template in makeTables, for the test of a form that cannot be
// made.
enum : UINT { formId = 300, missingFormId = 301, nameField = 1001 };

// A view that logs the steps of its print loop and prints `pages` pages, or as many as the
// print loop allows when 0.
class LoggingView : public CScrollView
{
public:
    explicit LoggingView(int pages = 2, QWidget *parent = nullptr) : CScrollView(parent), m_pages(pages)
    {
        MapPrintCommands();
        // In twips, 1440 to the inch, the page is about 4.7 by 11.3 inches.
        SetScrollSizes(MM_TWIPS, CSize(6800, 16270));
    }

    void OnDraw(CDC *pDC) override
    {
        log << (pDC->IsPrinting() ? QStringLiteral("draw paper") : QStringLiteral("draw screen"));
        // In MM_TWIPS y grows upwards, so -1440 is one inch below the top. The page number comes
        // from OnPrint, which runs before this on paper; a view that has not printed draws 0.
        pDC->TextOut(1440, -1440, CString(QStringLiteral("Seite %1").arg(m_page)));
    }
    bool OnEraseBkgnd(CDC *pDC) override
    {
        log << QStringLiteral("erase");
        return CScrollView::OnEraseBkgnd(pDC);
    }
    bool OnPreparePrinting(CPrintInfo *pInfo) override
    {
        log << QStringLiteral("prepare");
        return CScrollView::OnPreparePrinting(pInfo);
    }
    // With m_pages at 0 the last page stays unset, which is the unknown length that
    // unknownLengthPrintsOnePage tests.
    void OnBeginPrinting(CDC *, CPrintInfo *pInfo) override
    {
        log << QStringLiteral("begin");
        if (m_pages > 0)
            pInfo->SetMaxPage(UINT(m_pages));
    }
    void OnPrepareDC(CDC *pDC, CPrintInfo *pInfo = nullptr) override
    {
        // The base class sets up the mapping first. Only calls with print information are logged,
        // so painting the screen adds no "page dc" to the log.
        CScrollView::OnPrepareDC(pDC, pInfo);
        if (pInfo)
            log << QStringLiteral("page dc");
    }
    void OnPrint(CDC *pDC, CPrintInfo *pInfo) override
    {
        // The page has to be stored before the base class is called, because that call leads to
        // OnDraw, which prints the number.
        m_page = int(pInfo->m_nCurPage);
        log << QStringLiteral("print %1").arg(m_page);
        CScrollView::OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC *, CPrintInfo *) override { log << QStringLiteral("end"); }

    QStringList log;

private:
    int m_pages;
    int m_page = 0;
};

// A form with one text field bound to a member and a background colour of its own, which the tests
// look for in the recorded fills.
class NameForm : public CFormView
{
public:
    explicit NameForm(UINT id, QWidget *parent = nullptr) : CFormView(id, parent) {}

    HBRUSH OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor) override
    {
        // Only the form's own background is coloured; controls keep the brush of the base class.
        if (nCtlColor == CTLCOLOR_DLG)
            return QBrush(QColor(208, 235, 219));
        return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    }

    CString m_strName = "Neubau";

protected:
    void DoDataExchange(CDataExchange *pDX) override { DDX_Text(pDX, nameField, m_strName); }
};

// Adds nothing, so the tests see the base document's own handling of its views.
class PlainDocument : public CDocument
{
};

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate form;
    // The size is in dialog units, which come out larger in pixels; formViewIsMadeFromItsTemplate
    // relies on that.
    form.cx = 200;
    form.cy = 300;
    form.style = WS_CHILD;
    form.fontName = QStringLiteral("Arial");
    form.fontPointSize = 9;
    form.controls = {DialogControl::LText("Name:", IDC_STATIC, 7, 7, 40, 8),
                     DialogControl::EditText(nameField, 50, 5, 100, 12)};
    tables.dialogs = {{formId, form}};
    return tables;
}

// Splits the text of a PDF at its form feeds, one entry a page. A feed after the last page leaves
// an empty piece, so "a\fb\f" would count three; at most one such blank piece is dropped from the
// end.
QStringList pdfPages(const QString &path)
{
    QStringList pages = tests::PdfText::text(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

// Views of the window layer: the print loop with its dialog, preview and failure, scroll views and
// their device context, form views from templates, views and their document, static splitters.
class TestMfcUiViews : public QObject
{
    Q_OBJECT

private:
    const ResourceTables m_tables = makeTables();
    std::unique_ptr<CWinApp> m_app;
    QTemporaryDir m_files;

    // Sends the output of the current application's printer to a file in the temporary directory
    // and returns its path. It needs the application that init creates.
    QString printTo(const QString &name)
    {
        const QString path = m_files.filePath(name);
        m_app->GetPrinter()->setOutputFileName(path);
        return path;
    }

private slots:
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }
    // A new application for each test keeps the printer file or command line set by one test from
    // reaching the next.
    void init() { m_app = std::make_unique<CWinApp>(QStringLiteral("Test")); }
    void cleanup() { m_app.reset(); }

    void printLoopRunsPageByPage()
    {
        LoggingView view(2);
        const QString path = printTo(QStringLiteral("zwei.pdf"));
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        // Preparing and beginning happen once. Each page then gets its device context before
        // OnPrint, which does the drawing, and the end comes after the last page.
        QCOMPARE(view.log, QStringList({"prepare", "begin", "page dc", "print 1", "draw paper", "page dc", "print 2",
                                        "draw paper", "end"}));
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Seite 1")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Seite 2")));
    }

    void unknownLengthPrintsOnePage()
    {
        LoggingView view(0);
        const QString path = printTo(QStringLiteral("eins.pdf"));
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        QCOMPARE(tests::PdfText::pageCount(path), 1);
        // Among the logged steps only "print 1" and its like contain "print"; "prepare" and "draw
        // paper" do not, so the count is that of printed pages.
        QCOMPARE(view.log.filter(QStringLiteral("print")).size(), 1);
    }

    void printDialogChoosesPrinterAndPages()
    {
        LoggingView view(3);
        tests::ScriptedDialogs dialogs;
        // The dialog is cancelled first. Preparation has been logged by then, but neither begin
        // nor end may follow.
        dialogs.answerDialog(int(QDialog::Rejected));
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        QCOMPARE(view.log, QStringList{"prepare"});

        const QString path = m_files.filePath(QStringLiteral("auswahl.pdf"));
        // Choosing pages 2 to 3 of three must give a file of two pages that starts with "Seite 2".
        // The path is set on the dialog's printer, to show afterwards that the application has
        // taken that printer over.
        dialogs.answerDialog([&path](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            print->setPrintRange(QAbstractPrintDialog::PageRange);
            print->setFromTo(2, 3);
            print->printer()->setOutputFileName(path);
            return int(QDialog::Accepted);
        });
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QStringLiteral("Seite 2")));
        // The printer chosen becomes the application's.
        QCOMPARE(m_app->GetPrinter()->outputFileName(), path);
    }

    void commandLinePrintAsksNothing()
    {
        LoggingView view(1);
        const QString path = printTo(QStringLiteral("kommando.pdf"));
        CCommandLineInfo command;
        // With the shell command set to FilePrint, the ordinary print command must go through
        // without its dialog; no scripted answer is prepared here.
        command.m_nShellCommand = CCommandLineInfo::FilePrint;
        m_app->m_pCmdInfo = &command;
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT);
        // The application holds a pointer to a local object, so it is cleared before that object
        // goes out of scope.
        m_app->m_pCmdInfo = nullptr;
        QCOMPARE(tests::PdfText::pageCount(path), 1);
    }

    void previewShowsThePages()
    {
        LoggingView view(3);
        tests::ScriptedDialogs dialogs;
        int pages = 0;
        dialogs.answerDialog([&pages](QDialog *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            // The preview is brought up to date before its pages are counted. The count is taken
            // inside the answer, while the dialog still exists.
            preview->updatePreview();
            pages = preview->pageCount();
            return int(QDialog::Rejected);
        });
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(pages, 3);
    }

    void failedPrintIsReported()
    {
        LoggingView view(1);
        // The folder "fehlt" is never created, so the printer cannot open its file and the job
        // fails to start.
        m_app->GetPrinter()->setOutputFileName(m_files.filePath(QStringLiteral("fehlt/druck.pdf")));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        view.SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Der Druckauftrag konnte nicht gestartet werden."));
        QVERIFY(!QFile::exists(m_files.filePath(QStringLiteral("fehlt/druck.pdf"))));
    }

    void screenPaintsBackgroundThenPicture()
    {
        LoggingView view;
        view.resize(300, 200);
        // Grabbing paints the view without showing it, so the log holds exactly one paint, with
        // the background before the picture.
        view.grab();
        QCOMPARE(view.log, QStringList({"erase", "draw screen"}));
    }

    // A view's picture lies on its viewport, which Invalidate and UpdateWindow draw again too.
    void invalidateDrawsTheViewAgain()
    {
        LoggingView view;
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.log.contains(QStringLiteral("draw screen")));
        view.log.clear();
        view.Invalidate();
        // Invalidate only asks for a paint, which comes with later events, so the check waits for
        // it.
        QTRY_VERIFY(view.log.contains(QStringLiteral("draw screen")));
        view.log.clear();
        // UpdateWindow has to draw before it returns, which is why the next check does not wait.
        view.UpdateWindow();
        QVERIFY(view.log.contains(QStringLiteral("draw screen")));
    }

    void scrollViewMapsItsPage()
    {
        LoggingView view;
        view.SetScrollSizes(MM_TWIPS, CSize(6800, 16270), CSize(3400, 8135), CSize(136, 325));
        // Twips in pixels of the screen, rounded.
        const auto pixels = [&view](int twips) { return qRound(twips * view.logicalDpiY() / 1440.0); };
        QCOMPARE(view.GetTotalDeviceSize(), CSize(pixels(6800), pixels(16270)));
        QCOMPARE(view.GetPageDeviceSize(), CSize(pixels(3400), pixels(8135)));
        QCOMPARE(view.GetLineDeviceSize(), CSize(pixels(136), pixels(325)));
        // Without page and line sizes, a page is a tenth of the whole and a line a tenth of a
        // page: 500 by 1000 gives 50 by 100 and 5 by 10.
        view.SetScrollSizes(MM_TEXT, CSize(500, 1000));
        QCOMPARE(view.GetPageDeviceSize(), CSize(50, 100));
        QCOMPARE(view.GetLineDeviceSize(), CSize(5, 10));

        view.SetScrollSizes(MM_TWIPS, CSize(6800, 16270));
        view.resize(300, 200);
        view.show();
        view.ScrollToPosition(CPoint(0, -1440));
        // One inch of twips is as many pixels as the screen has to the inch, 96 at 96 dpi. Logical
        // positions below the top are negative, device positions positive.
        const int inch = pixels(1440);
        QCOMPARE(view.GetDeviceScrollPosition(), CPoint(0, inch));
        QCOMPARE(view.GetScrollPosition(), CPoint(0, -1440));
        QCOMPARE(view.verticalScrollBar()->pageStep(), pixels(16270) / 10);

        // On the screen the origin follows the scroll position; on paper it stays put.
        CRecordingDC screen(RecordingDevice::screen());
        view.OnPrepareDC(&screen);
        QCOMPARE(screen.GetMapMode(), MM_TWIPS);
        QCOMPARE(screen.GetViewportOrg(), CPoint(0, -inch));
        CRecordingDC paper;
        CPrintInfo info;
        view.OnPrepareDC(&paper, &info);
        QCOMPARE(paper.GetViewportOrg(), CPoint(0, 0));
        // Beyond the page nothing scrolls.
        view.ScrollToPosition(CPoint(0, -1000000));
        // A target far beyond the end stops at the maximum of the scroll bar.
        QCOMPARE(view.GetDeviceScrollPosition().y, view.verticalScrollBar()->maximum());
    }

    void fillOutsideRectCoversRightAndBelowThePage()
    {
        LoggingView view;
        view.SetScrollSizes(MM_TEXT, CSize(450, 1000));
        view.resize(600, 1200);
        view.show();
        // The scroll bars follow their ranges once the events at hand are handled.
        QCoreApplication::processEvents();
        CRecordingDC dc(RecordingDevice::screen());
        CBrush brush(RGB(208, 235, 219));
        view.FillOutsideRect(&dc, &brush);
        const QVector<GdiRecord> fills = dc.records(GdiRecord::Fill);
        QCOMPARE(fills.size(), 2);
        // The view is 150 wider and 200 higher than its page. The right strip takes the full
        // height and the lower one only the width of the page, so the corner is filled once.
        QCOMPARE(fills.at(0).rect, CRect(450, 0, 600, 1200));
        QCOMPARE(fills.at(1).rect, CRect(0, 1000, 450, 1200));
        QCOMPARE(fills.at(1).color, RGB(208, 235, 219));

        // A window smaller than the page has nothing outside it.
        view.resize(300, 200);
        CRecordingDC small(RecordingDevice::screen());
        view.FillOutsideRect(&small, &brush);
        QVERIFY(small.records().isEmpty());
    }

    void formViewIsMadeFromItsTemplate()
    {
        PlainDocument document;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        QWidget host;
        // The function passed in only constructs the view; id, document and controls are checked
        // below as the result of CreateInContext.
        CWnd *made = CView::CreateInContext([](QWidget *parent) { return new NameForm(formId, parent); }, &host,
                                            AFX_IDW_PANE_FIRST, &context);
        auto *form = dynamic_cast<NameForm *>(made);
        QVERIFY(form);
        QCOMPARE(form->GetDlgCtrlID(), UINT(AFX_IDW_PANE_FIRST));
        QCOMPARE(form->GetDocument(), static_cast<CDocument *>(&document));
        QCOMPARE(document.GetViews(), QList<CWnd *>{form});
        QVERIFY(form->GetDlgItem(nameField));
        // The controls sit on the viewport and not on the view itself, so they move with the
        // scrolled page.
        QCOMPARE(form->GetDlgItem(nameField)->GetSafeHwnd()->parentWidget(), form->viewport());
        QCOMPARE(form->GetMapMode(), MM_TEXT);
        QVERIFY(form->GetTotalSize().cx > 200 && form->GetTotalSize().cy > 300);

        // The initial update fills the controls.
        CString shown;
        // Creating the form leaves the field empty; only WM_INITIALUPDATE runs the exchange that
        // brings "Neubau" into it.
        QCOMPARE(form->GetDlgItemText(nameField, shown), 0);
        form->SendMessage(WM_INITIALUPDATE);
        form->GetDlgItemText(nameField, shown);
        QCOMPARE(shown, CString("Neubau"));

        // The background is the form's own control colour.
        host.show();
        form->resize(300, 200);
        QCoreApplication::processEvents();
        CRecordingDC dc(RecordingDevice::screen());
        QVERIFY(form->OnEraseBkgnd(&dc));
        QCOMPARE(dc.records(GdiRecord::Fill).first().color, RGB(208, 235, 219));
        QCOMPARE(dc.records(GdiRecord::Fill).first().rect,
                 CRect(0, 0, form->viewport()->width(), form->viewport()->height()));
        // Shows that the fill was measured on the resized view of 300 pixels, less what a scroll
        // bar takes.
        QVERIFY(form->viewport()->width() > 250);

        // A view outlives its document quietly.
        delete form;
        QVERIFY(document.GetViews().isEmpty());
        // Two forms on two documents: deleting one document must clear the pointer in its own view
        // and leave the other view attached.
        auto *second = dynamic_cast<NameForm *>(CView::CreateInContext(
            [](QWidget *parent) { return new NameForm(formId, parent); }, &host, AFX_IDW_PANE_FIRST, &context));
        auto *owner = new PlainDocument;
        CCreateContext ownerContext;
        ownerContext.m_pCurrentDoc = owner;
        auto *third = dynamic_cast<NameForm *>(CView::CreateInContext(
            [](QWidget *parent) { return new NameForm(formId, parent); }, &host, AFX_IDW_PANE_FIRST, &ownerContext));
        delete owner;
        QVERIFY(!third->GetDocument());
        QCOMPARE(second->GetDocument(), static_cast<CDocument *>(&document));
        delete third;
        delete second;
    }

    void formWithoutTemplateIsNotMade()
    {
        PlainDocument document;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        QWidget host;
        // A failed creation must leave no trace: no returned window, no entry in the document and
        // no half-made child under the host.
        QVERIFY(!CView::CreateInContext([](QWidget *parent) { return new NameForm(missingFormId, parent); }, &host,
                                        AFX_IDW_PANE_FIRST, &context));
        QVERIFY(document.GetViews().isEmpty());
        QVERIFY(host.findChildren<CFormView *>().isEmpty());
    }

    void splitterLaysOutItsRows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("ideal");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("secondRow");
        // Half of 400 less 6 is 194. In the first three rows 7 pixels of the height go to neither
        // pane: 400 - 194 - 199, 13 - 0 - 6 and 400 - 0 - 393.
        QTest::newRow("half less six") << 400 << 194 << 194 << 194 << 199;
        QTest::newRow("too low for the first row") << 13 << 0 << 0 << 0 << 6;
        // An ideal height of 50 under a minimum of 100 gives the first row 0, not the minimum. In
        // the next case the first row takes what the window allows and nothing is left for the
        // second.
        QTest::newRow("ideal below minimum hides the row") << 400 << 50 << 100 << 0 << 393;
        QTest::newRow("ideal beyond the window") << 100 << 300 << 0 << 95 << 0;
    }

    void splitterLaysOutItsRows()
    {
        QFETCH(int, height);
        QFETCH(int, ideal);
        QFETCH(int, minimum);
        QFETCH(int, firstRow);
        QFETCH(int, secondRow);
        CDialog host;
        auto *splitter = new CSplitterWnd;
        QVERIFY(splitter->CreateStatic(&host, 2, 1));
        PlainDocument document;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        const auto maker = [](QWidget *parent) -> CWnd * { return new LoggingView(1, parent); };
        QVERIFY(splitter->CreateView(0, 0, maker, CSize(1, 300), &context));
        QVERIFY(splitter->CreateView(1, 0, maker, CSize(1, 1), &context));
        // A pane takes one view only. The second attempt is refused and, as the count of two below
        // shows, leaves no view in the document.
        QVERIFY(!splitter->CreateView(1, 0, maker, CSize(1, 1), &context));
        // Ids advance by 16 from one row to the next, so row 1, column 0 lies 16 above the first
        // pane.
        QCOMPARE(splitter->GetPane(1, 0)->GetDlgCtrlID(), UINT(AFX_IDW_PANE_FIRST + 16));
        QCOMPARE(document.GetViews().size(), 2);
        QCOMPARE(dynamic_cast<CView *>(splitter->GetPane(0, 0))->GetParentSplitter(), splitter);

        splitter->resize(200, height);
        splitter->SetRowInfo(0, ideal, minimum);
        // The new row heights are read back only after the layout has been recalculated.
        splitter->RecalcLayout();
        int current = -1;
        int rowMinimum = -1;
        splitter->GetRowInfo(0, current, rowMinimum);
        QCOMPARE(current, firstRow);
        splitter->GetRowInfo(1, current, rowMinimum);
        QCOMPARE(current, secondRow);
        QWidget *top = splitter->GetPane(0, 0)->GetSafeHwnd();
        QWidget *bottom = splitter->GetPane(1, 0)->GetSafeHwnd();
        // The host is never shown, so visibility is asked relative to the splitter. A row of
        // height 0 must hide its pane.
        QCOMPARE(top->isVisibleTo(splitter), firstRow > 0);
        if (firstRow > 0)
            QCOMPARE(top->geometry(), QRect(0, 0, 200, firstRow));
        if (secondRow > 0)
            QCOMPARE(bottom->geometry(), QRect(0, firstRow + CSplitterWnd::splitterGap, 200, secondRow));
    }
};

WL_TEST_MAIN(TestMfcUiViews)
#include "tst_mfcui_views.moc"
