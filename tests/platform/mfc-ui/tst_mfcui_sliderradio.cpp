/*
 * Checks how a dialog's trackbars and radio buttons behave, both on their own and through the data
 * exchange. A dialog template built in memory is installed before the first test, and each test
 * then creates a new dialog from it. User input is simulated with key presses, mouse clicks and
 * slider calls. The dialog records the scroll messages it gets, so a test can compare their codes,
 * positions and sender, or show that none came. UpdateData(false) carries members to controls and
 * UpdateData(true) carries them back.
 */
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/resources.h"
#include "tests/support/testmain.h"

#include <QTest>

namespace {

// The ids reach the template, the exchange and the checks alike. The radio buttons form two
// groups, firstRegion up to groupNote and dm up to eur; what separates them is the WS_GROUP style
// in the template, not the numbers.
enum : UINT {
    hostId = 500,
    slider = 1301,
    upright = 1302,
    firstRegion = 1310,
    secondRegion = 1311,
    hiddenRegion = 1312,
    thirdRegion = 1313,
    groupNote = 1314,
    dm = 1320,
    eur = 1321,
    after = 1330,
};

using Control = DialogControl;

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.caption = QStringLiteral("Regler");
    host.cx = 220;
    host.cy = 140;
    host.style = WS_POPUP | WS_CAPTION;
    host.fontName = QStringLiteral("MS Sans Serif");
    // Order matters here, because a radio button's index is its place among the radio buttons of
    // its group. WS_GROUP on firstRegion, dm and after marks where a group starts. The first group
    // therefore counts firstRegion 0, secondRegion 1, hiddenRegion 2 and thirdRegion 3.
    host.controls = {
        Control::Control("", slider, "msctls_trackbar32", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 7, 7, 100, 12),
        Control::Control("", upright, "msctls_trackbar32", TBS_VERT | WS_TABSTOP, 120, 7, 12, 60),
        Control::AutoRadioButton("Erste", firstRegion, 7, 30, 60, 10, WS_GROUP | WS_TABSTOP),
        Control::AutoRadioButton("Zweite", secondRegion, 7, 40, 60, 10),
        Control::AutoRadioButton("Verborgen", hiddenRegion, 7, 50, 60, 10).Without(WS_VISIBLE),
        Control::AutoRadioButton("Dritte", thirdRegion, 7, 60, 60, 10),
        // A control of the group that is no radio button counts for nothing.
        Control::Control("Hinweis", groupNote, "STATIC", SS_LEFT, 7, 70, 60, 8),
        Control::AutoRadioButton("DM", dm, 70, 30, 40, 10, WS_GROUP),
        Control::AutoRadioButton("EUR", eur, 70, 40, 40, 10),
        Control::AutoCheckBox("Danach", after, 70, 60, 60, 10, WS_GROUP),
    };
    tables.dialogs.insert(hostId, host);
    return tables;
}

struct Scroll {
    UINT message;
    UINT code;
    UINT position;
    UINT id;
};

// The dialog under test, which exposes its exchanged members and its message log to the tests.
class Host : public CDialog
{
public:
    Host() : CDialog(hostId) {}

    // The cast gives null when the control is missing or of another class, so a wrong control
    // class shows up as a failed test.
    CSliderCtrl *sliderAt(UINT id) const { return dynamic_cast<CSliderCtrl *>(GetDlgItem(id)); }
    CButton *button(UINT id) const { return dynamic_cast<CButton *>(GetDlgItem(id)); }

    // Runs for both directions of UpdateData. A radio group is named by its first button, and the
    // member holds the index of the checked one, with -1 for none.
    void DoDataExchange(CDataExchange *pDX) override
    {
        DDX_Slider(pDX, slider, position);
        DDX_Radio(pDX, firstRegion, region);
        DDX_Radio(pDX, dm, currency);
    }

    // Records the message instead of handling it; bar has to be a real control, since its id is
    // read at once.
    void OnHScroll(UINT code, UINT pos, CWnd *bar) override { scrolls.append({WM_HSCROLL, code, pos, bar->GetDlgCtrlID()}); }
    void OnVScroll(UINT code, UINT pos, CWnd *bar) override { scrolls.append({WM_VSCROLL, code, pos, bar->GetDlgCtrlID()}); }

    int position = 0;
    int region = 0;
    int currency = 0;
    QVector<Scroll> scrolls;
};

// Reduces the log to its notification codes, in order of arrival, for comparison with an expected
// list.
QVector<UINT> codes(const QVector<Scroll> &scrolls)
{
    QVector<UINT> found;
    for (const Scroll &scroll : scrolls)
        found << scroll.code;
    return found;
}

} // namespace

// The trackbar and its notifications, and the exchange of trackbar positions and radio groups.
class TestMfcUiSliderRadio : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    std::unique_ptr<Host> m_host;

private slots:
    // Install gets a pointer to the member, so the tables have to stay alive until cleanupTestCase
    // takes them out again.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    // A new dialog for each test gives an empty scroll log and default positions.
    void init()
    {
        m_host = std::make_unique<Host>();
        QVERIFY(m_host->Create(hostId, nullptr));
        m_host->show();
    }

    void cleanup() { m_host.reset(); }

    void trackbarKeepsItsPositionInsideTheRangeQuietly()
    {
        CSliderCtrl *bar = m_host->sliderAt(slider);
        QVERIFY(bar);
        int low = -1;
        int high = -1;
        bar->GetRange(low, high);
        QCOMPARE(low, 0);
        QCOMPARE(high, 100);
        QCOMPARE(bar->GetPageSize(), 20);
        QCOMPARE(bar->GetLineSize(), 1);

        // The position was 0, below the new range, and is pulled up to 86. Later 200 is cut to
        // 116, and lowering the maximum to 90 pulls 100 down with it.
        bar->SetRange(86, 116, false);
        QCOMPARE(bar->GetPos(), 86);
        bar->SetPos(200);
        QCOMPARE(bar->GetPos(), 116);
        bar->SetPos(100);
        QCOMPARE(bar->GetPos(), 100);
        bar->SetRangeMax(90);
        QCOMPARE(bar->GetPos(), 90);
        QCOMPARE(bar->GetRangeMin(), 86);
        // Changes made by the program send no scroll message; only user moves do.
        QVERIFY(m_host->scrolls.isEmpty());
    }

    void userMovesReachTheParentWithTheNewPosition_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QVector<UINT>>("expected");
        QTest::addColumn<int>("position");
        QTest::newRow("right") << int(Qt::Key_Right) << QVector<UINT>{TB_LINEDOWN, TB_ENDTRACK} << 51;
        QTest::newRow("left") << int(Qt::Key_Left) << QVector<UINT>{TB_LINEUP, TB_ENDTRACK} << 49;
        // Page down lowers the position and so reports TB_PAGEUP: 50 less the page size of 20 is
        // 30. Page up is the mirror case and ends at 70.
        QTest::newRow("page down") << int(Qt::Key_PageDown) << QVector<UINT>{TB_PAGEUP, TB_ENDTRACK} << 30;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << QVector<UINT>{TB_PAGEDOWN, TB_ENDTRACK} << 70;
        QTest::newRow("home") << int(Qt::Key_Home) << QVector<UINT>{TB_TOP, TB_ENDTRACK} << 0;
        QTest::newRow("end") << int(Qt::Key_End) << QVector<UINT>{TB_BOTTOM, TB_ENDTRACK} << 100;
    }

    void userMovesReachTheParentWithTheNewPosition()
    {
        QFETCH(int, key);
        QFETCH(QVector<UINT>, expected);
        QFETCH(int, position);
        CSliderCtrl *bar = m_host->sliderAt(slider);
        // Starting from the middle leaves room for a line or a page in either direction. The call
        // adds nothing to the log, so what is compared below comes from the key alone.
        bar->SetPos(50);
        QTest::keyClick(bar, Qt::Key(key));
        QCOMPARE(bar->GetPos(), position);
        QCOMPARE(codes(m_host->scrolls), expected);
        const Scroll &first = m_host->scrolls.first();
        QCOMPARE(first.message, UINT(WM_HSCROLL));
        QCOMPARE(first.position, UINT(position));
        QCOMPARE(first.id, UINT(slider));
    }

    void draggingTracksAndEndsWithThePosition()
    {
        CSliderCtrl *bar = m_host->sliderAt(upright);
        // Holding the slider down makes the position changes count as a drag. Each of the two
        // moves gives a TB_THUMBTRACK, and letting go adds TB_THUMBPOSITION and then TB_ENDTRACK.
        bar->setSliderDown(true);
        bar->setSliderPosition(30);
        bar->setSliderPosition(35);
        bar->setSliderDown(false);
        QCOMPARE(codes(m_host->scrolls),
                 (QVector<UINT>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
        QCOMPARE(m_host->scrolls.at(0).position, 30u);
        QCOMPARE(m_host->scrolls.at(2).position, 35u);
        // This trackbar has TBS_VERT, so its messages arrive through OnVScroll.
        QCOMPARE(m_host->scrolls.at(0).message, UINT(WM_VSCROLL));
        QCOMPARE(bar->GetPos(), 35);
    }

    void sliderExchangeLoadsWithoutNotifyingAndSavesThePosition()
    {
        m_host->position = 77;
        QVERIFY(m_host->UpdateData(false));
        QCOMPARE(m_host->sliderAt(slider)->GetPos(), 77);
        QVERIFY(m_host->scrolls.isEmpty());
        // One line to the right of 77 gives the 78 that the save below has to bring back.
        QTest::keyClick(m_host->sliderAt(slider), Qt::Key_Right);
        QVERIFY(m_host->UpdateData(true));
        QCOMPARE(m_host->position, 78);
    }

    void radioGroupsLoadByIndex_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<QVector<UINT>>("checked");
        QTest::newRow("first") << 0 << QVector<UINT>{firstRegion};
        QTest::newRow("third counts the hidden one") << 3 << QVector<UINT>{thirdRegion};
        QTest::newRow("hidden") << 2 << QVector<UINT>{hiddenRegion};
        // The group has four radio buttons, so index 4 is one past its end. It must check nothing,
        // neither the static text nor a button of the next group.
        QTest::newRow("out of the group") << 4 << QVector<UINT>{};
        QTest::newRow("none") << -1 << QVector<UINT>{};
    }

    void radioGroupsLoadByIndex()
    {
        QFETCH(int, region);
        QFETCH(QVector<UINT>, checked);
        // A button checked beforehand shows that loading also clears the old choice, even for an
        // index that selects none.
        m_host->button(secondRegion)->SetCheck(BST_CHECKED);
        m_host->button(eur)->SetCheck(BST_CHECKED);
        m_host->button(after)->SetCheck(BST_CHECKED);
        m_host->region = region;
        // The same UpdateData loads the second group as well, so currency has to name eur; 0 would
        // move the check to dm.
        m_host->currency = 1;
        QVERIFY(m_host->UpdateData(false));
        for (UINT id : {firstRegion, secondRegion, hiddenRegion, thirdRegion})
            QCOMPARE(m_host->button(id)->GetCheck() == BST_CHECKED, checked.contains(id));
        // The next group and the control after it are left alone.
        QCOMPARE(m_host->button(eur)->GetCheck(), int(BST_CHECKED));
        QCOMPARE(m_host->button(after)->GetCheck(), int(BST_CHECKED));

        QVERIFY(m_host->UpdateData(true));
        // An index that matched no button does not survive the round trip: 4 is loaded and -1 is
        // saved.
        QCOMPARE(m_host->region, checked.isEmpty() ? -1 : region);
    }

    void aClickedRadioButtonIsSavedAsItsIndex()
    {
        m_host->currency = 0;
        QVERIFY(m_host->UpdateData(false));
        QCOMPARE(m_host->button(dm)->GetCheck(), int(BST_CHECKED));
        // Clicking eur must uncheck dm by itself, as both belong to one group; the save then finds
        // index 1.
        QTest::mouseClick(m_host->button(eur), Qt::LeftButton);
        QCOMPARE(m_host->button(dm)->GetCheck(), int(BST_UNCHECKED));
        QVERIFY(m_host->UpdateData(true));
        QCOMPARE(m_host->currency, 1);
    }
};

WL_TEST_MAIN(TestMfcUiSliderRadio)
#include "tst_mfcui_sliderradio.moc"
