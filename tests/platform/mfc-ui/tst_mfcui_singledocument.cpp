/*
 * Runs a small single-document application through its life: new, open, failed open, print, close,
 * toolbar and drop. SingleApp registers one template whose factories make a TextDocument, a
 * MainFrame and a CountingView, and the tests drive it through commands and file paths, then read
 * the counters and contents these classes keep. Each test gets a new application and temporary
 * folder, while the resource tables are installed once for the whole run. Questions to the user
 * are answered by scripted dialogs, whose answers must be queued before the step that asks.
 */
#include "platform/gdi/cdc.h"
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccommandlineinfo.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cmainframewnd.h"
#include "platform/mfc-ui/csingledoctemplate.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "platform/mfc-ui/ctoolbar.h"
#include "platform/mfc-ui/cview.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// One id ties together the strings, menu and toolbar in the tables and the document template that
// loads them.
enum : UINT { frameId = 128 };

// The document string is split at line breaks: window title, document name, name for new files,
// filter text, extension, registry id and registry name. The second field is empty here, and a new
// document is then titled "Unbenannt".
ResourceTables makeTables()
{
    ResourceTables tables;
    tables.strings = {
        {frameId, QStringLiteral("Tarvelo\n\nBaukos\nDateityp Zezore (*.tvl)\n.tvl\nBaukosten.Document\nBaukos Document")},
    };
    tables.menus = {{frameId, {MenuItem::Popup("&Datei", {MenuItem::Command(ID_FILE_NEW, "&Neu")})}}};
    tables.toolBars = {{frameId, {QSize(16, 15), {ID_FILE_NEW}}}};
    return tables;
}

// A document that holds one text. With `keepOnFailure` a file it cannot read leaves it as it was;
// otherwise the reading has already emptied it.
class TextDocument : public CDocument
{
public:
    // Storing and loading must handle the same single value, because writeFile() produces through
    // this method what the tests later open.
    void Serialize(CArchive &archive) override
    {
        if (archive.IsStoring())
            archive << content;
        else
            archive >> content;
    }

    // The base class goes first and may refuse; the counter therefore counts completed new
    // documents, and "neu" marks content that came from here.
    bool OnNewDocument() override
    {
        if (!CDocument::OnNewDocument())
            return false;
        ++newDocuments;
        content = "neu";
        return true;
    }

    bool OnOpenDocument(const QString &path) override
    {
        // Both values are taken before the base class reads, since a failed read may already have
        // changed them.
        const bool wasModified = IsModified();
        const CString before = content;
        if (CDocument::OnOpenDocument(path))
            return true;
        if (keepOnFailure) {
            content = before;
            SetModifiedFlag(wasModified);
        }
        return false;
    }

    void DeleteContents() override { content.Empty(); }

    CString content;
    int newDocuments = 0;
    bool keepOnFailure = false;
};

// Records what the framework does to a view: how often it was given a document, and whether the
// frame was visible at each direct print command.
class CountingView : public CView
{
public:
    CountingView()
    {
        // Visibility is sampled at the moment the command runs, because afterwards a test could no
        // longer tell whether the window had been hidden during printing.
        MapCommand(ID_FILE_PRINT_DIRECT, [this] { printedVisible << GetParentFrame()->GetSafeHwnd()->isVisible(); });
    }

    void OnInitialUpdate() override
    {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    void OnDraw(CDC *) override {}

    int initialUpdates = 0;
    QVector<bool> printedVisible;
};

class MainFrame : public CMainFrameWnd
{
public:
    bool PreCreateWindow(CREATESTRUCT &cs) override
    {
        if (!CMainFrameWnd::PreCreateWindow(cs))
            return false;
        // Position and size describe the restored window, since WS_MAXIMIZE shows it maximised at
        // first. FWS_ADDTOTITLE adds the document name to the title, as in "Tarvelo - haus.tvl".
        cs.x = 25;
        cs.y = 25;
        cs.cx = 540;
        cs.cy = 530;
        cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
        return true;
    }

    int OnCreate(CCreateContext *context) override
    {
        // A result of -1 stops the creation, so the bars are built after the base class has
        // succeeded.
        if (CMainFrameWnd::OnCreate(context) == -1)
            return -1;
        toolBar.Create(this);
        toolBar.LoadToolBar(frameId);
        statusBar.Create(this);
        const UINT indicators[] = {ID_SEPARATOR};
        statusBar.SetIndicators(indicators, 1);
        return 0;
    }

    CToolBar toolBar;
    CStatusBar statusBar;
};

class SingleApp : public CWinApp
{
public:
    SingleApp() : CWinApp(QStringLiteral("Baukosten"))
    {
        MapCommand(ID_FILE_NEW, &CWinApp::OnFileNew);
        // The three factories make document, frame and view in that order of parameters. They run
        // when a document is first needed, so a new SingleApp has no window yet.
        AddDocTemplate(new CSingleDocTemplate(
            frameId, [] { return new TextDocument; }, [] { return new MainFrame; },
            [](QWidget *) -> CWnd * { return new CountingView; }));
    }

    // The cast is unchecked and relies on the template making no other frame than MainFrame. It
    // gives null while there is no main window, and View() must not be called then.
    MainFrame *Frame() const { return static_cast<MainFrame *>(m_pMainWnd); }
    // Returns null when the template holds no open document, as after the window was closed.
    TextDocument *Document() const
    {
        const QList<CDocument *> documents = GetDocManager()->GetTemplates().first()->GetDocuments();
        return documents.isEmpty() ? nullptr : static_cast<TextDocument *>(documents.first());
    }
    CountingView *View() const { return static_cast<CountingView *>(Frame()->GetActiveView()); }
};

// Deferred deletions are sent explicitly because processEvents() alone can leave deleteLater()
// requests pending. Without this, windows from one step could outlive it and disturb the next
// check.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestMfcUiSingleDocument : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    std::unique_ptr<SingleApp> m_app;
    std::unique_ptr<QTemporaryDir> m_folder;

    // Saves through a document of its own that belongs to no template, so the application's
    // document and its open count stay untouched. A failure aborts the run with qFatal, as QVERIFY
    // can't be used in a function that returns a value.
    QString writeFile(const QString &name, const CString &content)
    {
        TextDocument document;
        document.content = content;
        const QString path = m_folder->filePath(name);
        if (!document.OnSaveDocument(path))
            qFatal("cannot write %s", qPrintable(name));
        return path;
    }

private slots:
    // The tables are passed by address, so they are a member that outlives the tests, and the
    // pointer is taken back at the end.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_app = std::make_unique<SingleApp>();
    }

    void cleanup()
    {
        // The application goes first, then its pending deletions are carried out, so that the next
        // init() starts without leftover windows.
        m_app.reset();
        settle();
    }

    void theFirstDocumentMakesTheMaximisedMainWindow()
    {
        m_app->OnFileNew();
        MainFrame *frame = m_app->Frame();
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QVERIFY(frame->isMaximized());
        // The position and size from PreCreateWindow can be seen once the window is no longer
        // maximised.
        frame->showNormal();
        QCOMPARE(frame->pos(), QPoint(25, 25));
        QCOMPARE(frame->size(), QSize(540, 530));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Tarvelo - Unbenannt"));
        QCOMPARE(frame->centralWidget(), m_app->View()->GetSafeHwnd());
        QCOMPARE(m_app->View()->GetDocument(), static_cast<CDocument *>(m_app->Document()));
        QCOMPARE(m_app->View()->initialUpdates, 1);
        QCOMPARE(frame->menuBar()->actions().value(0)->text(), QStringLiteral("&Datei"));
    }

    void laterDocumentsReuseTheDocumentAndItsWindow()
    {
        m_app->OnFileNew();
        MainFrame *frame = m_app->Frame();
        TextDocument *document = m_app->Document();
        const QString path = writeFile(QStringLiteral("haus.tvl"), "Keller");

        // The same document and frame pointers must come back: a single-document template refills
        // its document instead of making a second one. The view's counter therefore climbs from 1
        // to 2 here and to 3 after the next OnFileNew().
        QCOMPARE(m_app->OpenDocumentFile(path), static_cast<CDocument *>(document));
        QCOMPARE(m_app->Frame(), frame);
        QCOMPARE(document->content, CString("Keller"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Tarvelo - haus.tvl"));
        QCOMPARE(m_app->View()->initialUpdates, 2);

        m_app->OnFileNew();
        QCOMPARE(m_app->Document(), document);
        // The first and the last OnFileNew() make 2; opening the file in between does not count as
        // a new document.
        QCOMPARE(document->newDocuments, 2);
        QCOMPARE(document->content, CString("neu"));
        QVERIFY(document->GetPathName().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("Tarvelo - Unbenannt"));
        QCOMPARE(m_app->View()->initialUpdates, 3);
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
    }

    void aChangedDocumentIsOfferedForSaving()
    {
        m_app->OnFileNew();
        TextDocument *document = m_app->Document();
        document->content = "geändert";
        document->SetModifiedFlag();
        tests::ScriptedDialogs dialogs;
        // Cancel stops the whole operation: the text stays and the view gets no second initial
        // update. With No, the same command discards the text and clears the modified flag.
        dialogs.answer(QMessageBox::Cancel);
        m_app->OnFileNew();
        QCOMPARE(document->content, CString("geändert"));
        QCOMPARE(m_app->View()->initialUpdates, 1);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Änderungen in Unbenannt speichern?"));
        dialogs.answer(QMessageBox::No);
        m_app->OnFileNew();
        QCOMPARE(document->content, CString("neu"));
        QVERIFY(!document->IsModified());
    }

    void aFileThatCannotBeReadLeavesTheDocumentShown_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::newRow("unchanged") << false;
        QTest::newRow("changed") << true;
    }

    void aFileThatCannotBeReadLeavesTheDocumentShown()
    {
        QFETCH(bool, modified);
        const QString path = writeFile(QStringLiteral("haus.tvl"), "Keller");
        const QString broken = m_folder->filePath(QStringLiteral("kaputt.tvl"));
        // Opening a temporary QFile for writing creates an empty file and closes it at once. An
        // archive without bytes can't deliver the text, so reading it fails.
        QVERIFY(QFile(broken).open(QIODevice::WriteOnly));
        QVERIFY(m_app->OpenDocumentFile(path));
        TextDocument *document = m_app->Document();
        // Set after the good file was opened, so that the document restores itself in the failed
        // attempt.
        document->keepOnFailure = true;
        document->SetModifiedFlag(modified);
        tests::ScriptedDialogs dialogs;
        // A changed document first raises the question about saving, then the error message; the
        // answers are queued in that order. An unchanged one raises the error alone.
        if (modified)
            dialogs.answer(QMessageBox::No);
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_app->OpenDocumentFile(broken));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Unerwartetes Dateiformat."));
        QCOMPARE(document->content, CString("Keller"));
        QCOMPARE(document->GetPathName(), path);
        QCOMPARE(document->IsModified(), modified);
        // Zero shows that the failure did not fall back to a new document, and the view's single
        // update that it was not refilled either.
        QCOMPARE(document->newDocuments, 0);
        QCOMPARE(m_app->Frame()->windowTitle(), QStringLiteral("Tarvelo - haus.tvl"));
        QCOMPARE(m_app->View()->initialUpdates, 1);
    }

    void aDocumentTheFailedReadEmptiedStartsAnew()
    {
        const QString path = writeFile(QStringLiteral("haus.tvl"), "Keller");
        const QString broken = m_folder->filePath(QStringLiteral("kaputt.tvl"));
        QVERIFY(QFile(broken).open(QIODevice::WriteOnly));
        QVERIFY(m_app->OpenDocumentFile(path));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_app->OpenDocumentFile(broken));
        TextDocument *document = m_app->Document();
        // Without keepOnFailure the text "Keller" is lost in the attempt, so the application
        // starts a new document: "neu" comes from OnNewDocument(), and the old path and title are
        // gone.
        QCOMPARE(document->content, CString("neu"));
        QVERIFY(document->GetPathName().isEmpty());
        QCOMPARE(document->GetTitle(), CString("Unbenannt"));
    }

    void aFirstFileThatCannotBeReadMakesNoWindow()
    {
        const QString broken = m_folder->filePath(QStringLiteral("kaputt.tvl"));
        QVERIFY(QFile(broken).open(QIODevice::WriteOnly));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_app->OpenDocumentFile(broken));
        // Lets the deletion of a half-made document and frame finish before the test checks that
        // neither remains.
        settle();
        QVERIFY(!m_app->m_pMainWnd);
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 0);
        // The next try starts from scratch.
        m_app->OnFileNew();
        QVERIFY(m_app->Frame());
        QCOMPARE(m_app->Document()->content, CString("neu"));
    }

    void aPrintFromTheCommandLineRunsWithTheWindowHidden()
    {
        const QString path = writeFile(QStringLiteral("haus.tvl"), "Keller");
        CCommandLineInfo info;
        info.Parse({QStringLiteral("/p"), path});
        // False tells the caller not to go on into the message loop, since the job is done after
        // printing.
        QVERIFY(!m_app->ProcessShellCommand(info));
        // A single entry shows that the print command reached the view exactly once, and its value
        // that the frame was hidden then.
        QCOMPARE(m_app->View()->printedVisible, QVector<bool>{false});
        QCOMPARE(m_app->Document()->content, CString("Keller"));
    }

    void closingTheWindowClosesTheDocumentAfterAsking()
    {
        m_app->OnFileNew();
        MainFrame *frame = m_app->Frame();
        m_app->Document()->SetModifiedFlag();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Cancel);
        // The close request asks about the changed document first; Cancel leaves window and
        // document open, while No lets the second request through.
        frame->SendMessage(WM_CLOSE);
        QVERIFY(frame->isVisible());
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
        dialogs.answer(QMessageBox::No);
        frame->SendMessage(WM_CLOSE);
        settle();
        QVERIFY(!frame->isVisible());
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 0);
        // Closing hides the frame but keeps the object: m_pMainWnd still points to it and the view
        // can be reached, though it has lost its document.
        QCOMPARE(m_app->m_pMainWnd, static_cast<CWnd *>(frame));
        QVERIFY(!m_app->View()->GetDocument());
    }

    void barsAndDroppedFiles()
    {
        m_app->OnFileNew();
        MainFrame *frame = m_app->Frame();
        QVERIFY(!frame->toolBar.isHidden());
        // The command toggles the bar, so sending it once to a visible bar hides it.
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        QVERIFY(frame->toolBar.isHidden());
        frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
        QVERIFY(frame->statusBar.isHidden());

        const QString path = writeFile(QStringLiteral("gezogen.tvl"), "Dach");
        // Drops have to be switched on before the drag enters, or the frame would not accept it.
        frame->DragAcceptFiles();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &enter);
        QVERIFY(enter.isAccepted());
        // The drop follows an accepted enter event, as in a real drag. The document is unmodified,
        // so the file replaces it without a question.
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &drop);
        QCOMPARE(m_app->Document()->content, CString("Dach"));
        QCOMPARE(m_app->Document()->GetPathName(), path);
    }
};

WL_TEST_MAIN(TestMfcUiSingleDocument)
#include "tst_mfcui_singledocument.moc"
