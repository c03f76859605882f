/*
 * Runs a small MDI application of the MFC-style document layer and checks its documents, windows,
 * commands, bars, files and recent file list. TestApp::Start registers two document types and
 * loads the main frame; init does this anew for each test, with an empty profile and a fresh
 * temporary folder. Tests act through commands, keys, window calls or opened files, and queue
 * their answers in a ScriptedDialogs before a dialog can appear. Command handlers note their place
 * in the shared route list. After windows close, settle must run before a test counts what is
 * left.
 */
#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/cdocmanager.h"
#include "platform/mfc-ui/cdocument.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cmdiframewnd.h"
#include "platform/mfc-ui/cmultidoctemplate.h"
#include "platform/mfc-ui/crecentfilelist.h"
#include "platform/mfc-ui/cstatusbar.h"
#include "platform/mfc-ui/ctoolbar.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The first three ids name a frame or document type and select its string, menu and other
// resources. The commands differ in who knows them: routedCommand has a handler at each stop,
// calculateCommand in the document, checkedCommand has an update handler alone, and
// unhandledCommand has none.
enum : UINT {
    mainFrameId = 128,
    estimateId = 129,
    plainId = 130,
    routedCommand = 7000,
    calculateCommand = 7001,
    unhandledCommand = 7002,
    checkedCommand = 7003,
};

// Made on the first call, because a QPixmap needs a running QGuiApplication. The single colour
// lets a test recognise the icon by one pixel.
const QIcon &programIcon()
{
    static const QIcon icon = [] {
        QPixmap picture(32, 32);
        picture.fill(Qt::darkCyan);
        return QIcon(picture);
    }();
    return icon;
}

ResourceTables makeTables()
{
    ResourceTables tables;
    // Document strings hold fields split by line breaks: window title, document name, name in the
    // New dialog, file filter, extension, and the registered type's id and name. The second type
    // leaves its document name empty, which leads to the title "Unbenannt1". In a command's
    // string, the part before the break is the status text and the part after it the tool tip.
    tables.strings = {
        {mainFrameId, QStringLiteral("Test")},
        {estimateId, QStringLiteral("\nBaukostenüberschlag\nBaukostenüberschlag\nBaukosten-Dokument (*.rbk)\n.rbk\n"
                                    "Test.BaukostenDocument\nBaukosten-Dokument")},
        {plainId, QStringLiteral("\n\nNeu\nVerkauf-Dokument (*.rvk)\n.rvk\nTest.VerkaufDocument\nVerkauf-Dokument")},
        {AFX_IDS_IDLEMESSAGE, QStringLiteral("Bereit")},
        {ID_FILE_SAVE, QStringLiteral("Speichert die aktive Berechnung.\nSpeichern")},
    };
    // The greyed recent file entry is a placeholder: it shows while the list is empty, and the
    // listed files take its place later.
    const MenuItem file = MenuItem::Popup(
        "&Datei", {MenuItem::Command(ID_FILE_SAVE, "S&peichern"), MenuItem::Command(unhandledCommand, "Nichts"),
                   MenuItem::Command(checkedCommand, "Markiert"), MenuItem::Separator(),
                   MenuItem::Command(ID_FILE_MRU_FILE1, "Letzte Datei").Grayed(), MenuItem::Separator(),
                   MenuItem::Command(ID_APP_EXIT, "&Beenden")});
    // The frame shows "&Start" while no document is open and changes to "&Datei" for a document of
    // the first type, so the first title alone tells which menu is in use.
    tables.menus = {
        {mainFrameId, {MenuItem::Popup("&Start", {MenuItem::Command(ID_FILE_MRU_FILE1, "Letzte Datei").Grayed()})}},
        {estimateId, {file}},
    };
    // Return is bound to a command on purpose: a form field would otherwise use that key itself,
    // and a test checks that the accelerator wins.
    tables.accelerators = {{mainFrameId,
                            {{Qt::CTRL | Qt::Key_S, ID_FILE_SAVE}, {Qt::Key_Return, calculateCommand}}}};
    tables.toolBars = {{mainFrameId, {QSize(16, 15), {ID_FILE_SAVE, ID_SEPARATOR, unhandledCommand}}}};
    // Only the main frame has an icon. Document windows get an empty one and have to fall back on
    // the program's.
    tables.icon = [](UINT id) { return id == mainFrameId ? programIcon() : QIcon(); };
    return tables;
}

// Every part of the route notes the command and passes it on.
QStringList route;

class TestDocument : public CDocument
{
public:
    TestDocument()
    {
        // A range of one command. The false result says that the command is not finished, so it
        // travels on to the next part of the route.
        MapCommandRangeEx(routedCommand, routedCommand, [](UINT) {
            route << QStringLiteral("document");
            return false;
        });
        MapCommand(calculateCommand, [this] { ++calculations; });
        // An update handler without a command handler: the entry gets its check mark but stays
        // disabled.
        MapUpdate(checkedCommand, [](CCmdUI *pCmdUI) { pCmdUI->SetCheck(1); });
    }

    // The same method writes and reads, and the archive's direction decides which. Both branches
    // must handle the same data in the same order.
    void Serialize(CArchive &archive) override
    {
        if (archive.IsStoring())
            archive << content;
        else
            archive >> content;
    }

    // Not empty, so even a document that a test leaves untouched writes a file with something in
    // it.
    CString content = "Inhalt";
    int calculations = 0;
};

// An edit field serves as the view, so tests can check both command routing and typing in a
// control that handles keys itself.
class TestView : public CEdit
{
public:
    TestView()
    {
        MapCommandRangeEx(routedCommand, routedCommand, [](UINT) {
            route << QStringLiteral("view");
            return false;
        });
    }
};

class TestChild : public CMDIChildWnd
{
public:
    explicit TestChild(bool maximized) : m_maximized(maximized)
    {
        MapCommandRangeEx(routedCommand, routedCommand, [](UINT) {
            route << QStringLiteral("child frame");
            return false;
        });
    }

    // The style has to be changed before the base call sees it, which makes the window open
    // maximised and not grow after it has appeared.
    bool PreCreateWindow(CREATESTRUCT &cs) override
    {
        if (m_maximized)
            cs.style |= WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(cs);
    }

private:
    bool m_maximized;
};

class TestFrame : public CMDIFrameWnd
{
public:
    TestFrame()
    {
        MapCommandRangeEx(routedCommand, routedCommand, [](UINT) {
            route << QStringLiteral("frame");
            return false;
        });
    }

    int OnCreate(CCreateContext *context) override
    {
        // The base class sets up the frame first. A result of -1 means that creation failed, so no
        // bars are added in that case.
        if (CMDIFrameWnd::OnCreate(context) == -1)
            return -1;
        // The bar is created before its buttons are loaded. The two style bits added next ask for
        // tool tips at the buttons and for descriptions in the status bar.
        toolBar.Create(this);
        toolBar.LoadToolBar(mainFrameId);
        toolBar.SetBarStyle(toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
        statusBar.Create(this);
        // A lone separator gives the status bar just its message pane, with no key indicators.
        const UINT indicators[] = {ID_SEPARATOR};
        statusBar.SetIndicators(indicators, 1);
        return 0;
    }

    CToolBar toolBar;
    CStatusBar statusBar;
};

class TestApp : public CWinApp
{
public:
    TestApp() : CWinApp(QStringLiteral("Kalkuvo"))
    {
        MapCommandRangeEx(routedCommand, routedCommand, [](UINT) {
            // The last stop of the route returns true, which marks the command as handled.
            route << QStringLiteral("application");
            return true;
        });
    }

    // The flag applies to the first document type alone. The second always asks for windows of
    // normal size, so a test can see whether they follow a maximised neighbour.
    void Start(bool maximizedChildren = false)
    {
        // The key comes first because it determines the profile from which the next call reads the
        // recent files, here at most four.
        SetRegistryKey(QStringLiteral("Ostrana"));
        LoadStdProfileSettings(4);
        auto view = [](QWidget *) -> CWnd * { return new TestView; };
        // The order of the two templates is fixed by the tests: Template(0) is the cost document
        // and Template(1) the plain one, and a file with an unknown extension goes to the first.
        AddDocTemplate(new CMultiDocTemplate(
            estimateId, [] { return new TestDocument; },
            [maximizedChildren] { return new TestChild(maximizedChildren); }, view));
        // The null view factory gives the second type document windows without a view.
        AddDocTemplate(new CMultiDocTemplate(
            plainId, [] { return new TestDocument; }, [] { return new TestChild(false); }, nullptr));
        auto *frame = new TestFrame;
        // QVERIFY leaves Start when loading fails, so the main window pointer is set only for a
        // frame that was loaded.
        QVERIFY(frame->LoadFrame(mainFrameId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr));
        m_pMainWnd = frame;
        frame->DragAcceptFiles();
        frame->show();
    }

    // The cast holds because Start stores nothing but a TestFrame; before Start there is no frame
    // to return.
    TestFrame *Frame() const { return static_cast<TestFrame *>(m_pMainWnd); }
    CDocTemplate *Template(int index) const { return GetDocManager()->GetTemplates().at(index); }
    // An empty path asks the template for a new, untitled document instead of reading a file.
    TestDocument *NewDocument(int type = 0)
    {
        return static_cast<TestDocument *>(Template(type)->OpenDocumentFile(QString()));
    }
};

// The menu bar must hold at least one menu, since the first entry is used without a check.
QString firstMenuTitle(QMainWindow *window)
{
    return window->menuBar()->actions().value(0)->text();
}

// Searches the direct entries of the first menu and returns null if none carries the id. Tests use
// that null to show that an entry is absent.
QAction *menuEntry(QMainWindow *window, UINT id)
{
    QMenu *menu = window->menuBar()->actions().value(0)->menu();
    // Entries are brought up to date when their menu is about to open. Sending the signal by hand
    // does this without showing a menu.
    emit menu->aboutToShow();
    for (QAction *action : menu->actions()) {
        if (action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

void settle()
{
    // Qt does not deliver deferred deletions from a plain processEvents call at the same loop
    // level, so they are sent explicitly. Without this, closed windows would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestMfcUiDocuments : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<QTemporaryDir> m_folder;

    QString pathOf(const QString &name) const { return m_folder->filePath(name); }

    // Writes a file the way a user would, through a new document and the save dialog, and leaves
    // no document open. Saving also puts the path in the recent file list, which one of the
    // callers relies on.
    QString saveNew(const QString &name, const CString &content)
    {
        TestDocument *document = m_app->NewDocument();
        document->content = content;
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(pathOf(name));
        document->OnFileSave();
        // The path is copied before the document is closed, because the document may not be used
        // after that.
        const QString path = document->GetPathName();
        document->OnCloseDocument();
        settle();
        return path;
    }

private slots:
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        // The profile lives below this folder. It has to go before Start loads it, or recent files
        // from one test would turn up in the next.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        m_folder = std::make_unique<QTemporaryDir>();
        route.clear();
        m_app = std::make_unique<TestApp>();
        m_app->Start();
    }

    void cleanup()
    {
        // The application goes first, then the deletions it has put off are carried out, so that
        // nothing of it is left when the next init runs.
        m_app.reset();
        settle();
    }

    void newDocumentsAreNumberedWithinTheirType()
    {
        TestDocument *first = m_app->NewDocument();
        TestDocument *second = m_app->NewDocument();
        // The plain type begins again at 1 although two documents of the other type are open: each
        // type counts for itself.
        TestDocument *plain = m_app->NewDocument(1);
        QCOMPARE(first->GetTitle(), CString("Baukostenüberschlag1"));
        QCOMPARE(second->GetTitle(), CString("Baukostenüberschlag2"));
        QCOMPARE(plain->GetTitle(), CString("Unbenannt1"));
        // A new document is neither modified nor tied to a path, so it can be closed without a
        // question, and its first save has to ask for a name.
        QVERIFY(!first->IsModified());
        QVERIFY(first->GetPathName().isEmpty());
        QCOMPARE(first->GetFrames().size(), 1);
        QCOMPARE(static_cast<TestChild *>(first->GetFrames().first())->windowTitle(),
                 QStringLiteral("Baukostenüberschlag1"));
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 3);
    }

    void theFrameShowsTheActiveDocumentAndItsMenu()
    {
        TestFrame *frame = m_app->Frame();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test"));
        QCOMPARE(firstMenuTitle(frame), QStringLiteral("&Start"));
        TestDocument *document = m_app->NewDocument();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test - Baukostenüberschlag1"));
        QCOMPARE(firstMenuTitle(frame), QStringLiteral("&Datei"));
        auto *child = static_cast<TestChild *>(document->GetFrames().first());
        child->MDIMaximize();
        // The brackets mark a maximised document window; restoring it takes them away again. The
        // child's own title has no part in this.
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test - [Baukostenüberschlag1]"));
        child->MDIRestore();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test - Baukostenüberschlag1"));
        // A new title has to reach two places, the document window and the main frame's title.
        document->SetTitle("Umbenannt");
        QCOMPARE(child->windowTitle(), QStringLiteral("Umbenannt"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test - Umbenannt"));
        document->OnCloseDocument();
        // The window is really removed only here, after which the frame falls back to its own
        // title and menu.
        settle();
        QCOMPARE(frame->windowTitle(), QStringLiteral("Test"));
        QCOMPARE(firstMenuTitle(frame), QStringLiteral("&Start"));
        QVERIFY(frame->MDIGetChildren().isEmpty());
    }

    // A document window has no icon of its own; maximised, it shows the program's in the menu bar.
    void aMaximisedDocumentWindowShowsTheProgramsIcon()
    {
        TestDocument *document = m_app->NewDocument();
        static_cast<TestChild *>(document->GetFrames().first())->MDIMaximize();
        settle();
        // The icon of a maximised document window sits in the menu bar's left corner, which is
        // where the test looks for it.
        QWidget *corner = m_app->Frame()->menuBar()->cornerWidget(Qt::TopLeftCorner);
        QVERIFY(corner);
        const QImage shown = corner->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::darkCyan));
    }

    void documentWindowsOpenMaximisedWhenTheirFrameSaysSo()
    {
        // The right side is evaluated first, so the new application is made before the one from
        // init is destroyed; Start follows once the old one has gone.
        m_app = std::make_unique<TestApp>();
        m_app->Start(true);
        TestDocument *document = m_app->NewDocument();
        QVERIFY(static_cast<TestChild *>(document->GetFrames().first())->isMaximized());
        QCOMPARE(m_app->Frame()->windowTitle(), QStringLiteral("Test - [Baukostenüberschlag1]"));
        // Later windows follow a maximised one.
        TestDocument *plain = m_app->NewDocument(1);
        QVERIFY(static_cast<TestChild *>(plain->GetFrames().first())->isMaximized());
    }

    // A document window opens at its usable size: its client's size hint and its frame. Cascading
    // keeps that size, each window a title bar lower than the one below it and within the client
    // area; a window restored from a smaller size comes back at it.
    void documentWindowsOpenCascadeAndRestoreUsable()
    {
        // Large enough for both windows to cascade at their full size, so the area does not limit
        // them in the first half of the test.
        m_app->Frame()->resize(900, 700);
        auto *one = static_cast<TestChild *>(m_app->NewDocument()->GetFrames().first());
        auto *two = static_cast<TestChild *>(m_app->NewDocument()->GetFrames().first());
        const QSize client = one->widget()->sizeHint();
        // The window's hint has to be larger than its client's in both directions, because the
        // frame and title bar are added to it.
        QVERIFY(one->sizeHint().width() > client.width() && one->sizeHint().height() > client.height());
        QCOMPARE(one->size(), one->sizeHint());

        m_app->Frame()->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
        const QRect area = m_app->Frame()->GetMDIClient()->viewport()->rect();
        QCOMPARE(one->geometry(), QRect(QPoint(0, 0), one->sizeHint()));
        QVERIFY(two->y() > 0);
        // The offset of the second window depends on the style's title bar, so it is taken from y
        // and required for x as well: a cascade moves right as far as it moves down.
        QCOMPARE(two->geometry(), QRect(QPoint(two->y(), two->y()), two->sizeHint()));
        QVERIFY(area.contains(two->geometry()));

        // A size too small to work with is set before maximising. Restoring must bring back the
        // size hint and not 60 by 30.
        two->resize(60, 30);
        two->showMaximized();
        two->showNormal();
        QCOMPARE(two->size(), two->sizeHint());

        // A small client area bounds the windows, as it shrinks and as they cascade in it.
        const int before = m_app->Frame()->GetMDIClient()->viewport()->height();
        m_app->Frame()->resize(220, 130);
        // The viewport follows the frame's new size only after events have been handled, hence the
        // repeated check before its rectangle is read.
        QTRY_VERIFY(m_app->Frame()->GetMDIClient()->viewport()->height() < before);
        const QRect shrunk = m_app->Frame()->GetMDIClient()->viewport()->rect();
        QVERIFY(shrunk.contains(one->geometry()));
        QVERIFY(shrunk.contains(two->geometry()));
        m_app->Frame()->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE);
        const QRect small = m_app->Frame()->GetMDIClient()->viewport()->rect();
        QVERIFY(small.contains(one->geometry()));
        QVERIFY(small.contains(two->geometry()));
    }

    // The client area shrinks and grows, as on a smaller screen, at a larger scale or on another screen: maximised
    // windows stay maximised over all of it, and windows shown at their own size move and shrink into it however
    // they were arranged; back at its first size, those not tiled have theirs again.
    void windowsFollowTheClientAreasSize_data()
    {
        // An arrangement of 0 means that no command is sent and the windows stay as they opened.
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<UINT>("arrangement");
        QTest::newRow("as opened") << false << UINT(0);
        QTest::newRow("cascaded") << false << UINT(ID_WINDOW_CASCADE);
        QTest::newRow("tiled") << false << UINT(ID_WINDOW_TILE_HORZ);
        QTest::newRow("maximised") << true << UINT(0);
    }

    void windowsFollowTheClientAreasSize()
    {
        QFETCH(bool, maximised);
        QFETCH(UINT, arrangement);
        m_app = std::make_unique<TestApp>();
        m_app->Start(maximised);
        m_app->Frame()->resize(900, 700);
        QVector<TestChild *> children;
        for (int i = 0; i < 3; ++i)
            children << static_cast<TestChild *>(m_app->NewDocument()->GetFrames().first());
        if (arrangement)
            m_app->Frame()->SendMessage(WM_COMMAND, arrangement);
        // Made larger than the smaller areas by the user.
        for (TestChild *child : children) {
            // Larger than the small frames below, so these windows must shrink. Tiled and
            // maximised ones are left alone, as their size comes from the arrangement.
            if (!maximised && arrangement != ID_WINDOW_TILE_HORZ)
                child->resize(500, 400);
        }
        settle();
        CMDIClientWnd *client = m_app->Frame()->GetMDIClient();
        // Recorded after settle, so these are the settled sizes that the windows must have again
        // at the end.
        QVector<QSize> sizes;
        for (TestChild *child : children)
            sizes << child->size();
        // Shrinks, grows part of the way, shrinks further and returns to the starting size. The
        // last step has to equal the first resize above, or the comparison of sizes at the end
        // would not hold.
        for (const QSize frameSize : {QSize(300, 200), QSize(700, 500), QSize(240, 160), QSize(900, 700)}) {
            // Read again on each pass, because the wait below ends as soon as the viewport differs
            // from its size before this step.
            const QSize before = client->viewport()->size();
            m_app->Frame()->resize(frameSize);
            QTRY_VERIFY(client->viewport()->size() != before);
            settle();
            const QRect area = client->viewport()->rect();
            CMDIChildWnd *active = m_app->Frame()->MDIGetActive();
            QVERIFY(active);
            QCOMPARE(active->isMaximized(), maximised);
            if (maximised)
                QCOMPARE(active->geometry(), area);
            for (TestChild *child : children) {
                // On failure the message gives the window's position and size and the area's,
                // which a bare comparison with contains would not show.
                QVERIFY2(child->isMaximized() || area.contains(child->geometry()),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 past %5x%6").arg(child->x()).arg(child->y())
                                        .arg(child->width()).arg(child->height()).arg(area.width())
                                        .arg(area.height())));
            }
        }
        // Tiled windows are left out: their sizes belong to the tiling and need not come back.
        for (int i = 0; i < children.size() && arrangement != ID_WINDOW_TILE_HORZ; ++i) {
            if (!children.at(i)->isMaximized())
                QCOMPARE(children.at(i)->size(), sizes.at(i));
        }
    }

    // Document windows that open maximised stay so when one of them closes or an open fails: the window that
    // becomes active is maximised as the one before it, and none of them lies past the client area.
    void maximisedWindowsStayMaximised_data()
    {
        QTest::addColumn<bool>("failedOpen");
        QTest::newRow("a window closes") << false;
        QTest::newRow("an open fails") << true;
    }

    void maximisedWindowsStayMaximised()
    {
        QFETCH(bool, failedOpen);
        m_app = std::make_unique<TestApp>();
        m_app->Start(true);
        // A small frame, so that a window which lost its maximised state and took its own size
        // would be likely to stick out of the area.
        m_app->Frame()->resize(300, 200);
        QVector<TestDocument *> documents;
        for (int i = 0; i < 3; ++i)
            documents << m_app->NewDocument();
        settle();
        if (failedOpen) {
            // An empty file is refused on opening, with a message. That is the failed open this
            // row needs, and the answer queued below closes the message.
            const QString empty = pathOf(QStringLiteral("leer.rbk"));
            QFile file(empty);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            tests::ScriptedDialogs dialogs;
            dialogs.answer(QMessageBox::Ok);
            QVERIFY(!m_app->OpenDocumentFile(empty));
        } else {
            // takeLast removes the pointer from the list before the document closes, so the loop
            // below does not touch a deleted document.
            documents.takeLast()->OnCloseDocument();
        }
        settle();
        CMDIChildWnd *active = m_app->Frame()->MDIGetActive();
        QVERIFY(active);
        QVERIFY(active->isMaximized());
        const QRect area = m_app->Frame()->GetMDIClient()->viewport()->rect();
        for (TestDocument *document : documents) {
            auto *child = static_cast<TestChild *>(document->GetFrames().first());
            // Windows behind the active one may be maximised or not, but one that is not has to
            // lie within the client area.
            QVERIFY2(child->isMaximized() || area.contains(child->geometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4 past the area").arg(child->x()).arg(child->y())
                                    .arg(child->width()).arg(child->height())));
        }
    }

    void commandsRunFromViewToApplication()
    {
        m_app->NewDocument();
        // The command is sent to the frame, yet the frame is fourth to see it: the active view,
        // its document and its window are asked first.
        m_app->Frame()->SendMessage(WM_COMMAND, routedCommand);
        QCOMPARE(route, (QStringList{"view", "document", "child frame", "frame", "application"}));
        route.clear();
        // Without a document window the frame comes right after nothing.
        m_app->CloseAllDocuments();
        // The closed windows must be gone before the command is sent again, so that the route
        // starts at the frame.
        settle();
        m_app->Frame()->SendMessage(WM_COMMAND, routedCommand);
        QCOMPARE(route, (QStringList{"frame", "application"}));
    }

    void menuEntriesFollowTheirHandlers()
    {
        TestFrame *frame = m_app->Frame();
        m_app->NewDocument();
        // The test document has no handler of its own for saving; the entry is enabled through the
        // one that comes with CDocument.
        QVERIFY(menuEntry(frame, ID_FILE_SAVE)->isEnabled());
        QVERIFY(!menuEntry(frame, unhandledCommand)->isEnabled());
        QAction *checked = menuEntry(frame, checkedCommand);
        QVERIFY(checked->isChecked());
        // Checked and disabled at once: the update handler sets the mark, while the lack of a
        // command handler disables the entry.
        QVERIFY(!checked->isEnabled());
        // Called directly, so the buttons take their state now and the test need not wait for an
        // idle moment.
        frame->OnIdleUpdateCmdUI();
        CRect save;
        frame->toolBar.GetItemRect(0, &save);
        // The pictures are 16 by 15 and a button adds 7 in both directions, giving 23 by 22. From
        // the left top corner at 2, 2 it therefore ends at 25, 24.
        QCOMPARE(save, CRect(2, 2, 25, 24));
        CRect separator;
        frame->toolBar.GetItemRect(1, &separator);
        // The separator begins where the button ends, at 25, and takes 8 pixels in width.
        QCOMPARE(separator, CRect(25, 2, 33, 24));
        const QList<QToolButton *> buttons = frame->toolBar.GetControlParent()->findChildren<QToolButton *>();
        // Three entries were loaded, but the separator is not a QToolButton, so two buttons are
        // found.
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.at(0)->isEnabled());
        QVERIFY(!buttons.at(1)->isEnabled());
        QCOMPARE(buttons.at(0)->toolTip(), QStringLiteral("Speichern"));
        QCOMPARE(buttons.at(0)->statusTip(), QStringLiteral("Speichert die aktive Berechnung."));
    }

    void barsShowAndHideByTheirCommands()
    {
        TestFrame *frame = m_app->Frame();
        QCOMPARE(frame->statusBar.currentMessage(), QStringLiteral("Bereit"));
        QVERIFY(!frame->statusBar.isHidden());
        // The command switches between hidden and shown, so sending it once more below brings the
        // bar back.
        frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
        QVERIFY(frame->statusBar.isHidden());
        frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
        QVERIFY(frame->toolBar.isHidden());
        frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
        QVERIFY(!frame->statusBar.isHidden());
    }

    void acceleratorsWorkAlsoInAFormField()
    {
        TestDocument *document = m_app->NewDocument();
        TestFrame *frame = m_app->Frame();
        // Accelerators and focus need an active window; without the wait the keys could miss the
        // view.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        auto *view = static_cast<TestView *>(document->GetViews().first());
        view->SetFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(view));
        QTest::keyClick(view, Qt::Key_Return);
        // The table names only Return, but the keypad's Enter must run the command as well, which
        // makes two calculations.
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(document->calculations, 2);
        tests::ScriptedDialogs dialogs;
        // An empty name stands for a cancelled file dialog. The key press has to open just this
        // one dialog and must not write a file.
        dialogs.answerFile(QString());
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::File);
        // Typing still reaches the field.
        QTest::keyClicks(view, QStringLiteral("ab"));
        // Return, Enter and the save key were taken as commands and left no trace in the text;
        // ordinary letters still arrive.
        QCOMPARE(view->text(), QStringLiteral("ab"));
    }

    void saveAsksForAFileAndWritesTheArchive()
    {
        TestDocument *document = m_app->NewDocument();
        // The umlaut shows the encoding in the file, where it has to be a single byte.
        document->content = "Büro";
        document->SetModifiedFlag();
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(pathOf("kosten.rbk"));
        m_app->Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const platform::ui::FileRequest request = dialogs.last().file;
        QCOMPARE(request.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(request.caption, QStringLiteral("Speichern unter"));
        // A document without a path proposes its title together with the type's extension.
        QCOMPARE(request.directory, QStringLiteral("Baukostenüberschlag1.rbk"));
        QCOMPARE(request.filter, QStringLiteral("Baukosten-Dokument (*.rbk);;Alle Dateien (*.*)"));
        QCOMPARE(request.defaultSuffix, QStringLiteral("rbk"));

        QFile file(pathOf("kosten.rbk"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A length byte of 4 comes before the four characters. The literal is split in two because
        // \x04 followed directly by B would be read as one longer hexadecimal escape.
        QCOMPARE(file.readAll(), QByteArray("\x04" "B\xFCro"));
        QVERIFY(!document->IsModified());
        QCOMPARE(document->GetPathName(), pathOf("kosten.rbk"));
        QCOMPARE(document->GetTitle(), CString("kosten.rbk"));
        QCOMPARE(m_app->Frame()->windowTitle(), QStringLiteral("Test - kosten.rbk"));
        QCOMPARE(m_app->GetRecentFileList()->Files(), QStringList{pathOf("kosten.rbk")});
        // A second save goes to the same file without asking.
        document->content = "Halle";
        // No further answer is queued and the number of calls stays at 1, so this save must use
        // the path it already has.
        document->OnFileSave();
        QCOMPARE(dialogs.calls().size(), 1);
    }

    void aFailedSaveIsReported()
    {
        TestDocument *document = m_app->NewDocument();
        tests::ScriptedDialogs dialogs;
        // The folder "fehlt" does not exist, so the file cannot be written. Two answers are
        // needed, one for the file dialog and one for the message that follows.
        dialogs.answerFile(pathOf("fehlt/kosten.rbk")).answer(QMessageBox::Ok);
        QVERIFY(!document->DoFileSave());
        QCOMPARE(dialogs.last().message.icon, QMessageBox::Warning);
        QVERIFY(dialogs.last().message.text.contains(QStringLiteral("kosten.rbk")));
        // A failed save must not leave the document with the path of a file that was never
        // written.
        QVERIFY(document->GetPathName().isEmpty());
        QVERIFY(!QFile::exists(pathOf("fehlt/kosten.rbk")));
    }

    void saveModifiedAsksYesNoOrCancel_data()
    {
        QTest::addColumn<int>("answer");
        // The result tells the caller whether it may go on: true after Yes with a successful save
        // and after No, false after Cancel.
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("no leaves the file") << int(QMessageBox::No) << true << false;
        QTest::newRow("cancel stops") << int(QMessageBox::Cancel) << false << false;
    }

    void saveModifiedAsksYesNoOrCancel()
    {
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(bool, saved);
        TestDocument *document = m_app->NewDocument();
        // An unmodified document has nothing to ask, so this call returns true before any answer
        // has been prepared.
        QVERIFY(document->SaveModified());
        document->SetModifiedFlag();
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::StandardButton(answer));
        // Yes leads on to the file dialog, since the new document has no path. The other two
        // answers must not open it.
        if (saved)
            dialogs.answerFile(pathOf("gefragt.rbk"));
        QCOMPARE(document->SaveModified(), result);
        // The question is always the first call; with Yes, the last one would be the file dialog.
        const platform::ui::MessageRequest request = dialogs.calls().first().message;
        QCOMPARE(request.title, QStringLiteral("Kalkuvo"));
        QCOMPARE(request.text, QStringLiteral("Änderungen in Baukostenüberschlag1 speichern?"));
        QCOMPARE(request.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(request.icon, QMessageBox::Warning);
        QCOMPARE(QFile::exists(pathOf("gefragt.rbk")), saved);
    }

    void closingTheLastWindowOfAChangedDocumentAsks()
    {
        TestDocument *document = m_app->NewDocument();
        document->SetModifiedFlag();
        auto *child = static_cast<TestChild *>(document->GetFrames().first());
        tests::ScriptedDialogs dialogs;
        // Cancel keeps both window and document, so the same child can be closed again below. The
        // second answer, No, then lets it go without saving.
        dialogs.answer(QMessageBox::Cancel);
        child->close();
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
        dialogs.answer(QMessageBox::No);
        child->close();
        settle();
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 0);
        QVERIFY(m_app->Frame()->MDIGetChildren().isEmpty());
        QCOMPARE(dialogs.calls().size(), 2);
    }

    void openReadsTheFileAndFindsOpenDocuments()
    {
        const QString path = saveNew(QStringLiteral("haus.rbk"), "Keller");
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 0);
        auto *document = static_cast<TestDocument *>(m_app->OpenDocumentFile(path));
        QVERIFY(document);
        QCOMPARE(document->content, CString("Keller"));
        QCOMPARE(document->GetTitle(), CString("haus.rbk"));
        QVERIFY(!document->IsModified());
        QCOMPARE(document->GetDocTemplate(), m_app->Template(0));
        // Opening the same file again returns the document already open, so the pointers match and
        // the count stays at 1.
        QCOMPARE(m_app->OpenDocumentFile(path), static_cast<CDocument *>(document));
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
        // A relative path counts from the current folder.
        const QString current = QDir::currentPath();
        // The current folder belongs to the whole process. It is set back before the comparison,
        // because a failing QCOMPARE would leave the test at that point.
        QDir::setCurrent(m_folder->path());
        CDocument *relative = m_app->OpenDocumentFile(QStringLiteral("haus.rbk"));
        QDir::setCurrent(current);
        QCOMPARE(relative, static_cast<CDocument *>(document));
    }

    void theExtensionChoosesTheType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("own extension") << "verkauf.rvk" << 1;
        QTest::newRow("upper case extension") << "VERKAUF.RVK" << 1;
        QTest::newRow("any other goes to the first type") << "notiz.txt" << 0;
    }

    void theExtensionChoosesTheType()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        // A file with valid content is written once and copied under the name to be tested, so the
        // name alone decides the type.
        const QString written = saveNew(QStringLiteral("quelle.rbk"), "x");
        QVERIFY(QFile::copy(written, pathOf(name)));
        CDocument *document = m_app->OpenDocumentFile(pathOf(name));
        QVERIFY(document);
        QCOMPARE(document->GetDocTemplate(), m_app->Template(type));
    }

    void anEmptyOrMissingFileIsRejected_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << true << QStringLiteral("Unerwartetes Dateiformat.");
        // Only part of the text is compared, as the rest of this message may contain the path,
        // which changes from run to run.
        QTest::newRow("missing") << false << QStringLiteral("wurde nicht gefunden");
    }

    void anEmptyOrMissingFileIsRejected()
    {
        QFETCH(bool, create);
        QFETCH(QString, message);
        const QString path = pathOf(QStringLiteral("leer.rbk"));
        if (create) {
            // Opening for writing creates the file with no content, and it is closed at the end of
            // the block, before the application tries to read it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!m_app->OpenDocumentFile(path));
        QVERIFY(dialogs.last().message.text.contains(message));
        settle();
        // The attempt must leave neither a document nor an empty window behind, even if one was
        // made before the file was read.
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 0);
        QVERIFY(m_app->Frame()->MDIGetChildren().isEmpty());
    }

    void droppedFilesOpen()
    {
        const QString path = saveNew(QStringLiteral("gezogen.rbk"), "Dach");
        QVERIFY(m_app->Frame()->acceptDrops());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The events are built by hand and sent straight to the frame. The first must be accepted,
        // since a real drop follows only a drag that was accepted.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_app->Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_app->Frame(), &drop);
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
        QCOMPARE(m_app->GetDocManager()->GetTemplates().first()->GetDocuments().first()->GetPathName(), path);
    }

    void recentFilesKeepFourInTheProfile()
    {
        for (int i = 1; i <= 5; ++i)
            m_app->AddToRecentFileList(pathOf(QStringLiteral("datei%1.rbk").arg(i)));
        // After five entries the list holds 5, 4, 3, 2 and the first has dropped out. Adding 3
        // again moves it to the front without a second entry: 3, 5, 4, 2.
        m_app->AddToRecentFileList(pathOf(QStringLiteral("datei3.rbk")));
        const QStringList expected{pathOf("datei3.rbk"), pathOf("datei5.rbk"), pathOf("datei4.rbk"),
                                   pathOf("datei2.rbk")};
        QCOMPARE(m_app->GetRecentFileList()->Files(), expected);
        m_app->SaveStdProfileSettings();
        QSettings profile(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrana"),
                          QStringLiteral("Kalkuvo"));
        // Makes sure that the profile lies in the test's own configuration folder, so that the
        // user's settings are neither read nor changed.
        QCOMPARE(profile.fileName(), tests::TestEnvironment::configHome() + QStringLiteral("/Ostrana/Kalkuvo.conf"));
        QCOMPARE(profile.value(QStringLiteral("Recent File List/File1")).toString(), pathOf("datei3.rbk"));
        QCOMPARE(profile.value(QStringLiteral("Recent File List/File4")).toString(), pathOf("datei2.rbk"));

        // A second application with the same key reads the list back, which checks loading apart
        // from the object that did the saving.
        TestApp again;
        again.SetRegistryKey(QStringLiteral("Ostrana"));
        again.LoadStdProfileSettings(4);
        QCOMPARE(again.GetRecentFileList()->Files(), expected);
    }

    void theFileMenuListsRecentFilesAndDropsMissingOnes()
    {
        TestFrame *frame = m_app->Frame();
        QAction *placeholder = menuEntry(frame, ID_FILE_MRU_FILE1);
        QCOMPARE(placeholder->text(), QStringLiteral("Letzte Datei"));
        QVERIFY(!placeholder->isEnabled());
        const QString kept = saveNew(QStringLiteral("da.rbk"), "x");
        // Added after the saved file and therefore first in the list, but no such file was ever
        // written.
        m_app->AddToRecentFileList(pathOf(QStringLiteral("weg.rbk")));
        QCOMPARE(menuEntry(frame, ID_FILE_MRU_FILE1)->text(), m_app->GetRecentFileList()->GetDisplayName(0));
        QCOMPARE(menuEntry(frame, ID_FILE_MRU_FILE1 + 1)->text(), m_app->GetRecentFileList()->GetDisplayName(1));
        // Two files give two entries, and the lookup of a third returns null.
        QVERIFY(!menuEntry(frame, ID_FILE_MRU_FILE1 + 2));
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        // Choosing the missing file brings up the message answered above and takes the entry out.
        // The remaining file moves to the first place, so the same command opens it next.
        frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        QCOMPARE(m_app->GetRecentFileList()->Files(), QStringList{kept});
        frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
        QCOMPARE(m_app->GetDocManager()->GetOpenDocumentCount(), 1);
    }

    void longPathsAreShortenedInTheMenu_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        // The "&1" in front is the entry's number with its access key. The path itself fits and
        // stays whole.
        QTest::newRow("short") << "/tmp/a.rbk" << "&1 /tmp/a.rbk";
        // Folders in the middle give way to dots, while the first folder and as much of the end as
        // fits are kept: "benutzer" and "Projekte" go, "2014" stays.
        QTest::newRow("folders left out") << "/home/benutzer/Projekte/2014/Haus.rbk"
                                          << "&1 /home/.../2014/Haus.rbk";
        QTest::newRow("only the name fits") << "/home/benutzer/Projekte/ein_sehr_langer_dateiname.rbk"
                                            << "&1 ein_sehr_langer_dateiname.rbk";
    }

    void longPathsAreShortenedInTheMenu()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        // The list works without an application here, so the shortening is tested alone and the
        // paths need not exist.
        CRecentFileList list(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 4);
        list.Add(path);
        QCOMPARE(list.GetDisplayName(0), shown);
    }
};

WL_TEST_MAIN(TestMfcUiDocuments)
#include "tst_mfcui_documents.moc"
