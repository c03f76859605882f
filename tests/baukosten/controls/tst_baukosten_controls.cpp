/*
 * Drives the tab strip, its pages, the off-screen drawing context and the flashing link label
 * through clicks, timer ticks and direct calls, with help calls, opened addresses and message
 * boxes caught by recorders. A fresh host window is made before each test from dialog tables that
 * stay installed for the whole run; the strip tests put eight pages on it, the label tests take
 * over its caption. The pages are members that outlive each strip, so their tab records are reset
 * after each test. Results are read from the controls themselves, from the page-change messages
 * the host collects and from painted pixels.
 */
#include "baukosten/controls/clabel.h"
#include "baukosten/controls/cmemdc.h"
#include "baukosten/controls/cmytabctrl.h"
#include "baukosten/controls/cmytabpage.h"
#include "platform/gdi/crecordingdc.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/syscolor.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QLineEdit>
#include <QPainter>
#include <QTimer>

using MyTabCtrl::CMyTabCtrl;
using MyTabCtrl::CMyTabPage;
using MyTabCtrl::TabInfo;

namespace {

// The first two are keys into the dialog table, the next two are control ids inside those dialogs.
// stripId is the id given to the strip's window and comes back as wParam of its page-change
// message.
enum : UINT {
    hostId = 400,
    pageId = 401,
    valueEdit = 1001,
    captionStatic = 1002,
    stripId = 7,
};

// Builds the two templates in memory, so the tests need no resources of the program itself. The
// edit's id here must match the one NumberPage exchanges, and the caption's the one the label
// tests subclass.
ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.cx = 300;
    host.cy = 200;
    host.style = WS_POPUP | WS_VISIBLE;
    host.controls = {DialogControl::LText("Baukosten:", captionStatic, 7, 7, 60, 10)};
    tables.dialogs.insert(hostId, host);
    DialogTemplate page;
    page.cx = 100;
    page.cy = 60;
    // Unlike the host's, this style has no WS_VISIBLE, so a page that shows does not owe it to its
    // template.
    page.style = WS_CHILD;
    page.controls = {DialogControl::EditText(valueEdit, 7, 7, 50, 12)};
    tables.dialogs.insert(pageId, page);
    return tables;
}

// A window holding a strip; it notes the strip's page changes.
class Host : public CDialog
{
public:
    Host() : CDialog(hostId) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is noted and still passed on, so the host otherwise behaves like a plain
        // dialog.
        if (message == MyTabCtrl::WM_TABPAGECHANGED)
            pageChanges << qMakePair(wParam, lParam);
        return CDialog::WindowProc(message, wParam, lParam);
    }

    // Pairs of wParam, the strip's id, and lParam, the strip's window handle, in order of arrival.
    // Creating a strip already adds one entry for its first page, so the counts in the tests start
    // from 1, not 0.
    QVector<QPair<WPARAM, LPARAM>> pageChanges;
};

// A page with a single whole number. The number lives in the object and the edit in the window, so
// the number survives when the strip destroys the window on a page change and fills the edit when
// the page is shown again.
class NumberPage : public CMyTabPage
{
public:
    UINT GetDialogId() const override { return pageId; }
    void FillTabInfo(TabInfo *info) override
    {
        // Needs the caption to be in the record already: "Seite 2" gives "Test.chm::/Seite
        // 2.html", which the right-click test expects.
        info->strHelpTopic = "Test.chm::/" + info->strTitle + ".html";
        info->hCursor = QCursor(Qt::PointingHandCursor);
    }
    // Serves both directions: leaving the page takes the edit's text into value, showing it writes
    // value back. Text that is no whole number makes the exchange fail with a message, which keeps
    // the strip on the page.
    void DoDataExchange(CDataExchange *pDX) override { DDX_Text(pDX, valueEdit, value); }

    // Fetch the edit anew after each selection, since a page shown again or forced has a new
    // window with a new edit.
    QLineEdit *Edit() const { return dynamic_cast<QLineEdit *>(GetDlgItem(valueEdit)); }

    // Not reset between tests, so a test that depends on the number must set it first.
    int value = 0;
};

// Renders the widget into an image instead of reading the screen, so windows lying over it do not
// matter. Coordinates are the widget's own, and the result is a COLORREF to compare with the
// strip's colours.
COLORREF pixel(QWidget *widget, int x, int y)
{
    return FromQColor(widget->grab().toImage().pixelColor(x, y));
}

} // namespace

class TestBaukostenControls : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    // Declared before the strip, so that members destroyed in reverse order also drop the strip
    // before the window it sits on.
    std::unique_ptr<Host> m_host;
    std::unique_ptr<CMyTabCtrl> m_strip;
    // The strip is given pointers to these, so they must stay in place while a strip uses them.
    NumberPage m_pages[8];

    // The strip on the host with the eight pages; `width` 0 leaves room for all tabs.
    CMyTabCtrl *MakeStrip(int width = 0)
    {
        m_strip = std::make_unique<CMyTabCtrl>();
        for (int i = 0; i < 8; ++i)
            m_strip->AddPage(&m_pages[i], CString(QStringLiteral("Seite %1").arg(i + 1)));
        // Tab widths can be asked as soon as the pages are added, before the window exists, which
        // is what lets the window be sized from them.
        int all = 0;
        for (int i = 0; i < 8; ++i)
            all += m_strip->GetTabSize(i).cx;
        // The two arrows take 32 pixels at the right end; 40 leaves 8 more. Tabs of 400 pixels in
        // all thus get a strip 440 wide, and none has to scroll.
        if (!m_strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, width > 0 ? width : all + 40, 200), m_host.get(),
                             stripId))
            return nullptr;
        return m_strip.get();
    }

    // Sum over the first count tabs, counted from page 0 whatever the scroll position. Needs a
    // strip with its pages added, and count at most 8.
    int TabsWidth(int count) const
    {
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += m_strip->GetTabSize(i).cx;
        return sum;
    }

private slots:
    // Only the address is handed over, so the tables are a member that lives through all tests,
    // and they are withdrawn after the last one.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        HelpHook::Clear();
        m_host = std::make_unique<Host>();
        QVERIFY(m_host->Create(hostId, nullptr));
    }

    void cleanup()
    {
        // The strip goes before the host, its parent window, so that it is not left to the parent
        // to take down.
        m_strip.reset();
        m_host.reset();
        // A fresh record drops flash settings, addresses and emptied topics, which would otherwise
        // carry over into the next test's strip.
        for (NumberPage &page : m_pages)
            page.GetTabInfo() = TabInfo();
    }

    void theFirstPageShowsInTheMarginsBelowTheTabs()
    {
        CMyTabCtrl *strip = MakeStrip();
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[0]));
        QCOMPARE(m_pages[0].GetOwner(), strip);
        QVERIFY(m_pages[0].isVisible());
        const int row = strip->GetRowHeight();
        // A margin of 7 pixels on each side: with a row 20 high, the page starts at (7, 27) and is
        // 200 - 20 - 14 = 166 high. The ideal size below is the same sum backwards, from the
        // page's own size to the strip's.
        QCOMPARE(m_pages[0].geometry(), QRect(7, row + 7, strip->width() - 14, 200 - row - 14));
        QCOMPARE(m_host->pageChanges.size(), 1);
        QCOMPARE(m_host->pageChanges.first().first, WPARAM(stripId));
        QCOMPARE(m_host->pageChanges.first().second, reinterpret_cast<LPARAM>(strip->GetSafeHwnd()));
        const CRect ideal = strip->GetIdealRect();
        const CRect page = m_pages[0].GetPageRect();
        QCOMPARE(ideal, CRect(0, 0, page.Width() + 14, page.Height() + row + 14));
        // A page gets its owner when it is shown, not when it is added.
        QVERIFY(!m_pages[1].GetOwner());
        QCOMPARE(strip->findChildren<QTimer *>().value(0)->interval(), 100);
        QCOMPARE(m_pages[2].GetTabInfo().strTitle, CString("Seite 3"));
    }

    void hitTestOverTheRow_data()
    {
        // Points are named rather than given as numbers because tab widths depend on the font and
        // are known only once the strip exists. Results from 0 up are tab indexes; -1 is nothing,
        // -2 the right arrow, -3 the left arrow and -4 the empty row.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("hit");
        QTest::newRow("inside the first tab") << "tab0" << 0;
        QTest::newRow("inside the second tab") << "tab1" << 1;
        QTest::newRow("border between two tabs") << "border" << -1;
        QTest::newRow("left arrow, left end") << "w-32" << -3;
        QTest::newRow("left arrow, middle") << "w-24" << -3;
        QTest::newRow("left arrow wins the shared pixel") << "w-16" << -3;
        QTest::newRow("right arrow") << "w-15" << -2;
        QTest::newRow("right arrow, right end") << "w" << -2;
        QTest::newRow("empty row after the last visible tab") << "gap" << -4;
        QTest::newRow("end of the last visible tab") << "lastEnd" << -1;
        QTest::newRow("below the row") << "below" << -1;
        QTest::newRow("above the row") << "above" << -1;
    }

    void hitTestOverTheRow()
    {
        QFETCH(QString, where);
        QFETCH(int, hit);
        // Room for three tabs and a gap of ten pixels before the arrows.
        m_strip = std::make_unique<CMyTabCtrl>();
        for (int i = 0; i < 8; ++i)
            m_strip->AddPage(&m_pages[i], CString(QStringLiteral("Seite %1").arg(i + 1)));
        // With tabs 50 wide, w is 192: the tabs end at 150, the left arrow covers 160 to 176 and
        // the right one 177 to 192. A fourth tab would end at 200 and does not fit, so index 2 is
        // the last visible.
        const int w = TabsWidth(3) + 32 + 10;
        QVERIFY(m_strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, w, 200), m_host.get(), stripId));
        CMyTabCtrl *strip = m_strip.get();
        QCOMPARE(strip->GetLastVisible(), 2);
        const int row = strip->GetRowHeight();
        const int first = strip->GetTabSize(0).cx;
        // The edges are the point here: y equal to the row height still hits a tab and one more
        // misses, while x exactly at a tab's end belongs to no tab.
        const QMap<QString, QPoint> points = {
            {"tab0", {first / 2, row / 2}},          {"tab1", {first + 3, row}},
            {"border", {first, row / 2}},            {"w-32", {w - 32, 1}},
            {"w-24", {w - 24, row / 2}},             {"w-16", {w - 16, row / 2}},
            {"w-15", {w - 15, row / 2}},             {"w", {w, row / 2}},
            {"gap", {TabsWidth(3) + 5, row / 2}},    {"lastEnd", {TabsWidth(3), row / 2}},
            {"below", {first / 2, row + 1}},         {"above", {first / 2, -1}},
        };
        QCOMPARE(strip->HitTest(points[where].x(), points[where].y()), hit);
    }

    void arrowsScrollTheRow()
    {
        m_strip = std::make_unique<CMyTabCtrl>();
        for (int i = 0; i < 8; ++i)
            m_strip->AddPage(&m_pages[i], CString(QStringLiteral("Seite %1").arg(i + 1)));
        const int w = TabsWidth(3) + 32 + 10;
        QVERIFY(m_strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, w, 200), m_host.get(), stripId));
        CMyTabCtrl *strip = m_strip.get();
        const int row = strip->GetRowHeight();
        const int middle = 5 + (row - 10) / 2;
        // The left arrow's back edge, drawn only once the row is scrolled.
        const QPoint leftArrow(w - 16 - 5, middle);
        // Unscrolled, there is nothing to the left, so this pixel has the plain face colour; the
        // right arrow is drawn because more tabs follow. At the far end the two swap.
        QCOMPARE(pixel(strip, leftArrow.x(), leftArrow.y()), strip->crFace);
        QCOMPARE(pixel(strip, w - 16 + 5, middle), strip->crHighlight);

        // The right arrow moves the row by one tab and leaves the shown page alone, unlike a click
        // into the empty row.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(w - 8, row / 2));
        QCOMPARE(strip->GetFirstVisible(), 1);
        QCOMPARE(pixel(strip, leftArrow.x(), leftArrow.y()), strip->crDarkShadow);
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[0]));

        // The empty row scrolls and selects the new last visible tab, until the last page shows.
        for (int click = 0; click < 10; ++click)
            QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(w - 33, row / 2));
        QCOMPARE(strip->GetLastVisible(), 7);
        QVERIFY(strip->GetCurrentPage() != &m_pages[0]);
        QCOMPARE(pixel(strip, w - 16 + 5, middle), strip->crFace);
        const int first = strip->GetFirstVisible();
        // With the last tab already in view the right arrow has no effect; the left one still goes
        // back by one.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(w - 8, row / 2));
        QCOMPARE(strip->GetFirstVisible(), first);
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(w - 24, row / 2));
        QCOMPARE(strip->GetFirstVisible(), first - 1);
    }

    void selectingAPageReplacesTheShownOnesWindow()
    {
        CMyTabCtrl *strip = MakeStrip();
        m_pages[0].Edit()->setText(QStringLiteral("12"));
        const CSize first = strip->GetTabSize(0);
        // Five pixels past the first tab's end lies inside the second tab, not on the border,
        // which would hit nothing.
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(first.cx + 5, first.cy / 2));
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[1]));
        // The typed text reached the member before the window went, which is why the page can show
        // 12 again further down.
        QCOMPARE(m_pages[0].value, 12);
        QVERIFY(!m_pages[0].IsWindow());
        QVERIFY(!m_pages[0].GetOwner());
        QVERIFY(!m_pages[0].parentWidget());
        QVERIFY(m_pages[1].IsWindow());
        QCOMPARE(m_host->pageChanges.size(), 2);
        QCOMPARE(m_host->pageChanges.last().first, WPARAM(stripId));

        // The same page again changes nothing unless forced; forcing makes its window anew.
        strip->SelectPage(1);
        QCOMPARE(m_host->pageChanges.size(), 2);
        QLineEdit *before = m_pages[1].Edit();
        strip->SelectPage(1, true);
        QCOMPARE(m_host->pageChanges.size(), 3);
        QVERIFY(m_pages[1].Edit() != before);
        // Valid indexes are 0 to 7; the first one past either end is ignored and the shown page
        // stays.
        strip->SelectPage(8);
        strip->SelectPage(-1);
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[1]));

        strip->SelectFirstPage();
        QCOMPARE(m_pages[0].Edit()->text(), QStringLiteral("12"));
        QCOMPARE(strip->UpdateCurrent(true), true);
    }

    void aPageWhoseValuesCannotBeTakenStays()
    {
        CMyTabCtrl *strip = MakeStrip();
        m_pages[0].Edit()->setText(QStringLiteral("zwölf"));
        tests::ScriptedDialogs dialogs;
        // The answer must be queued before the selection, because the message box appears inside
        // that call. Each failed exchange uses one, hence the second answer before UpdateCurrent.
        dialogs.answer(QMessageBox::Ok);
        strip->SelectPage(3);
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Geben Sie eine ganze Zahl ein."));
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[0]));
        QVERIFY(m_pages[0].IsWindow());
        // The old page is asked for its values first, so on failure the new page has neither owner
        // nor window and the host gets no message.
        QVERIFY(!m_pages[3].GetOwner());
        QCOMPARE(m_host->pageChanges.size(), 1);
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(!strip->UpdateCurrent(true));
    }

    void theStripsWindowTakesItsPageAlong()
    {
        CMyTabCtrl *strip = MakeStrip();
        // Only the window goes: the strip object keeps its list of pages, so it can be created
        // again without adding them anew.
        strip->DestroyWindow();
        QVERIFY(!m_pages[0].IsWindow());
        QVERIFY(!strip->GetCurrentPage());
        QVERIFY(strip->findChildren<QTimer *>().isEmpty());
        // Made again, it starts at the first page.
        QVERIFY(strip->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), m_host.get(), stripId));
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[0]));
        QVERIFY(m_pages[0].IsWindow());
    }

    void rightClicksOpenTheAddressThenTheTopic()
    {
        CMyTabCtrl *strip = MakeStrip();
        tests::ShellRecorder shell;
        const CSize first = strip->GetTabSize(0);
        TabInfo &second = m_pages[1].GetTabInfo();
        second.bOpenUrl = true;
        second.strUrl = "https://example.org/hilfe";
        QTest::mouseClick(strip, Qt::RightButton, Qt::NoModifier, QPoint(first.cx + 5, first.cy / 2));
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/hilfe"))});
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The second page has not been shown yet, so its topic is in the record before its window
        // is made. A right click does not select the tab either.
        QCOMPARE(HelpHook::Calls().first().topic, QStringLiteral("Test.chm::/Seite 2.html"));
        QCOMPARE(strip->GetCurrentPage(), static_cast<CMyTabPage *>(&m_pages[0]));

        // An empty topic still goes to the help.
        m_pages[0].GetTabInfo().strHelpTopic.Empty();
        QTest::mouseClick(strip, Qt::RightButton, Qt::NoModifier, QPoint(first.cx / 2, first.cy / 2));
        QCOMPARE(HelpHook::Calls().size(), 2);
        QCOMPARE(HelpHook::Calls().last().topic, QString());
        QCOMPARE(shell.openedUrls.size(), 1);
    }

    void theCursorChangesOverTabsOnly()
    {
        CMyTabCtrl *strip = MakeStrip();
        const CSize first = strip->GetTabSize(0);
        QTest::mouseMove(strip, QPoint(first.cx / 2, first.cy / 2));
        // Polled, since the cursor need not have changed when mouseMove returns. The attribute
        // tells a cursor set on the strip from an inherited one, and below the row it must be
        // cleared again.
        QTRY_VERIFY(strip->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(strip->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(strip, QPoint(first.cx / 2, strip->GetRowHeight() + 3));
        QTRY_VERIFY(!strip->testAttribute(Qt::WA_SetCursor));
    }

    void captionsFlashByTheirRecords()
    {
        CMyTabCtrl *strip = MakeStrip();
        TabInfo &info = m_pages[2].GetTabInfo();
        info.bFlashText = true;
        info.nFlashTextInterval = 10;
        info.crFlashText = RGB(255, 255, 128);
        // Ticks are called by hand, so the test does not wait for the strip's 100 ms timer. The
        // first turns the flash colour on and sets when the next change is due.
        strip->OnTimer(1);
        QVERIFY(info.bTextFlashState);
        const int next = info.nNextTextFlash;
        // Before the interval has passed, the next tick changes nothing.
        strip->OnTimer(1);
        QVERIFY(info.bTextFlashState);
        QCOMPARE(info.nNextTextFlash, next);
        QVERIFY(!m_pages[0].GetTabInfo().bTextFlashState);
        // Makes the next change due at once, instead of waiting out the interval.
        info.nNextTextFlash = 0;
        strip->OnTimer(1);
        QVERIFY(!info.bTextFlashState);

        // A caption colour set on the shown page reaches its tab.
        m_pages[0].SetTabTextColor(RGB(255, 0, 0));
        QCOMPARE(m_pages[0].GetTabInfo().crText, RGB(255, 0, 0));
    }

    void memoryContextCopiesItsClipBoxInOneGo()
    {
        QImage image(100, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC screen;
        // The clip covers x from 10 to 49 and y from 10 to 29. The fill is larger on purpose: (49,
        // 29) is the last pixel it may reach, (60, 20) lies beyond it.
        QVERIFY(screen.CreateDisplayDC(&painter, QRegion(10, 10, 40, 20)));
        {
            // The inner block matters: the picture is copied when the context is destroyed, so
            // inside it the image is still white.
            CMemDC off(&screen);
            QVERIFY(!off.IsPrinting());
            off.FillSolidRect(CRect(0, 0, 100, 50), RGB(153, 0, 0));
            QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
        }
        painter.end();
        QCOMPARE(image.pixelColor(20, 20), QColor(153, 0, 0));
        QCOMPARE(image.pixelColor(49, 29), QColor(153, 0, 0));
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(image.pixelColor(60, 20), QColor(Qt::white));

        CRecordingDC paper;
        {
            // For a printing context drawing goes straight through, so the text is recorded at
            // once, and the end of the block adds no second copy.
            CMemDC direct(&paper);
            QVERIFY(direct.IsPrinting());
            direct.TextOut(100, 200, "Baukosten");
            QCOMPARE(paper.texts(), QStringList{QStringLiteral("Baukosten")});
        }
        QVERIFY(paper.GetSafeHdc());
        QCOMPARE(paper.texts().size(), 1);
    }

    void labelSettersChainAndSetTheFont()
    {
        CLabel label;
        QVERIFY(label.SubclassDlgItem(captionStatic, m_host.get()));
        // Each setter returns the label itself; comparing addresses shows that the chain ends on
        // the same object and not on a copy.
        QCOMPARE(&label.SetFontBold(true).SetFontSize(10).SetTextColor(RGB(153, 0, 0)).SetSunken(true), &label);
        QCOMPARE(label.GetLogFont().lfHeight, LONG(-10));
        QCOMPARE(label.GetLogFont().lfWeight, LONG(FW_BOLD));
        QVERIFY(label.GetExStyle() & WS_EX_STATICEDGE);
        CCtlColorDC dc(QFont(), Qt::black, Qt::white);
        label.SetBkColor(RGB(130, 130, 130));
        // CtlColor does two things: it returns the background brush and puts font, text colour and
        // transparent mode into the context, replacing the black on white given above.
        QCOMPARE(label.CtlColor(&dc, CTLCOLOR_STATIC).color(), QColor(130, 130, 130));
        QCOMPARE(dc.Font().pixelSize(), 10);
        QVERIFY(dc.Font().bold());
        QCOMPARE(dc.TextColor(), QColor(153, 0, 0));
        QCOMPARE(dc.GetBkMode(), TRANSPARENT);
        label.SetSunken(false);
        QVERIFY(!(label.GetExStyle() & WS_EX_STATICEDGE));
        label.SetLinkCursor(QCursor(Qt::WhatsThisCursor));
        QCOMPARE(label.cursor().shape(), Qt::WhatsThisCursor);
    }

    void labelsFlashTheirTextColour()
    {
        CLabel label;
        QVERIFY(label.SubclassDlgItem(captionStatic, m_host.get()));
        label.SetTextColor(RGB(153, 0, 0));
        // Asks for the colour the way painting does, through CtlColor, so it tells the flash state
        // without searching pixels for text.
        const auto painted = [&label] {
            CCtlColorDC dc(QFont(), Qt::black, Qt::white);
            label.CtlColor(&dc, CTLCOLOR_STATIC);
            return FromQColor(dc.TextColor());
        };
        label.FlashText(true, RGB(255, 255, 128), 10);
        const QList<QTimer *> timers = label.findChildren<QTimer *>();
        QCOMPARE(timers.size(), 1);
        // The interval counts tenths of a second: 10 gives 1000 ms.
        QCOMPARE(timers.first()->interval(), 1000);
        QVERIFY(timers.first()->isActive());
        QCOMPARE(painted(), RGB(153, 0, 0));
        label.OnTimer(1);
        QCOMPARE(painted(), RGB(255, 255, 128));
        QCOMPARE(pixel(&label, 0, 0), GetSysColor(COLOR_BTNFACE));
        label.OnTimer(1);
        QCOMPARE(painted(), RGB(153, 0, 0));
        // This third tick leaves the label in its flash colour, so stopping must also restore the
        // normal colour, not just remove the timer.
        label.OnTimer(1);
        label.FlashText(false, 0, 0);
        QCOMPARE(painted(), RGB(153, 0, 0));
        QVERIFY(!label.IsFlashing());
        QVERIFY(label.findChildren<QTimer *>().isEmpty());
    }

    void aLinkLabelOpensItsTopicElseItsText()
    {
        CLabel label;
        QVERIFY(label.SubclassDlgItem(captionStatic, m_host.get()));
        tests::ShellRecorder shell;
        QTest::mouseClick(&label, Qt::LeftButton);
        QVERIFY(shell.openedUrls.isEmpty());
        label.SetLink(true);
        // A static control reports clicks to its parent only with SS_NOTIFY, so the link setting
        // switches this style on and off.
        QVERIFY(label.GetStyle() & SS_NOTIFY);
        QTest::mouseClick(&label, Qt::LeftButton);
        // Without a topic the caption itself is opened as the address, here the host's
        // "Baukosten:". Once a topic is set, the click goes to the help and the count of opened
        // addresses stays at 1.
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl(QStringLiteral("Baukosten:"))});
        QVERIFY(HelpHook::Calls().isEmpty());
        label.SetHelpTopic("Baukosten.chm::/Schnell-Baukosten.html>Window2");
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(HelpHook::Calls().size(), 1);
        QCOMPARE(HelpHook::Calls().first().topic, QStringLiteral("Baukosten.chm::/Schnell-Baukosten.html>Window2"));
        QCOMPARE(shell.openedUrls.size(), 1);
        label.SetLink(false);
        QVERIFY(!(label.GetStyle() & SS_NOTIFY));
    }
};

WL_TEST_MAIN(TestBaukostenControls)
#include "tst_baukosten_controls.moc"
