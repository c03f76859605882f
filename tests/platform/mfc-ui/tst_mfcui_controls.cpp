/*
 * Drives the MFC-style controls, which are Qt widgets underneath, through one dialog built from an
 * in-memory template. The template goes in once before the first test; around each test function a
 * new dialog is created from it and destroyed again, so no list entry, selection or count carries
 * over. A test finds a control by its id, works it with MFC calls or simulated Qt input, and reads
 * the result from the control, from a grabbed image, or from what the dialog's notification
 * handlers recorded.
 */
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/ccombobox.h"
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/cstatic.h"
#include "platform/mfc-ui/ctabctrl.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "platform/mfc-ui/dialogunits.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/controlfocusrules.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"
#include "tests/support/eventcounter.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QApplication>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

// The ids tie three places together: the template below, the handlers mapped in Host, and the
// lookups in the tests. A number used twice would make a lookup by id ambiguous.
enum : UINT {
    hostId = 400,
    listCombo = 1201,
    sortedCombo = 1202,
    notifyStatic = 1203,
    plainStatic = 1204,
    drawnButton = 1205,
    threeState = 1206,
    tabControl = 1207,
    editableCombo = 1208,
    framedStatic = 1209,
    narrowCombo = 1210,
    unitStatic = 1211,
    besideUnit = 1212,
    trackbar = 1213,
};

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.caption = QStringLiteral("Steuerelemente");
    host.cx = 220;
    host.cy = 160;
    host.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    host.fontName = QStringLiteral("MS Sans Serif");
    // Positions and sizes are dialog units, and some tests depend on them. The "%" static ends at
    // 7 + 20 = 27 and the edit beside it starts at 150, which leaves 123 units to grow into. The
    // narrow combo box is only 45 wide so that its second entry cannot fit. A combo box's height
    // covers the closed box and its open list together.
    host.controls = {
        DialogControl::ComboBox(listCombo, 7, 7, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
        DialogControl::ComboBox(sortedCombo, 110, 7, 100, 80, CBS_DROPDOWN | CBS_SORT),
        DialogControl::LText("Verweis", notifyStatic, 7, 30, 60, 10, SS_NOTIFY),
        DialogControl::CText("Mitte", plainStatic, 70, 30, 60, 10),
        DialogControl::PushButton("Gemalt", drawnButton, 7, 50, 50, 14, BS_OWNERDRAW),
        DialogControl::Control("Drei", threeState, "BUTTON", BS_AUTO3STATE | WS_TABSTOP, 7, 70, 50, 10),
        DialogControl::Control("", tabControl, "SysTabControl32", WS_TABSTOP, 7, 85, 200, 50),
        DialogControl::ComboBox(editableCombo, 110, 30, 100, 80, CBS_DROPDOWN).WithItems({"Satteldach", "Pultdach"}),
        DialogControl::LText("Kante", framedStatic, 110, 50, 60, 10).Without(WS_GROUP),
        DialogControl::ComboBox(narrowCombo, 60, 50, 45, 60, CBS_DROPDOWN | CBS_AUTOHSCROLL)
            .WithItems({"ohne", "groß / zweigeschossig"}),
        DialogControl::LText("%", unitStatic, 7, 142, 20, 8),
        DialogControl::EditText(besideUnit, 150, 140, 60, 12, ES_AUTOHSCROLL),
        DialogControl::Control("", trackbar, "msctls_trackbar32", TBS_BOTH | WS_TABSTOP, 110, 65, 100, 12),
    };
    tables.dialogs.insert(hostId, host);
    return tables;
}

// Records what the controls report to their parent. The tests compare these records with the
// expected number of notifications, so a handler must do nothing but count or append.
class Host : public CDialog
{
public:
    Host()
    {
        // Both statics feed one counter. The plain one is mapped too, so a count that stays at
        // zero means that no click was reported, not that a handler was lacking.
        MapNotify(notifyStatic, STN_CLICKED, [this] { ++staticClicks; });
        MapNotify(plainStatic, STN_CLICKED, [this] { ++staticClicks; });
        MapNotify(listCombo, CBN_SELCHANGE, [this] { ++selectionChanges; });
        // Stores the selection as read inside the handler, which shows that the control already
        // has its new tab when the parent is told.
        MapNotify(tabControl, TCN_SELCHANGE, [this] { tabSelections << tabs()->GetCurSel(); });
    }

    // The cast gives null for an unknown id or another control type. The tests use the result
    // directly, so the id has to belong to a combo box of the template.
    CComboBox *combo(UINT id) const { return dynamic_cast<CComboBox *>(GetDlgItem(id)); }
    CTabCtrl *tabs() const { return dynamic_cast<CTabCtrl *>(GetDlgItem(tabControl)); }

    void OnTimer(UINT id) override { ticks << id; }

    int staticClicks = 0;
    int selectionChanges = 0;
    QVector<int> tabSelections;
    QVector<UINT> ticks;
};

// A tab control that paints itself, as owner-drawn strips do.
class PaintedTabs : public CTabCtrl
{
protected:
    // The base class is not called, so no tab is drawn at all. One flat colour over the whole
    // control lets a single pixel tell whether this override did the painting.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(254, 254, 220));
    }
};

// Appends the item state on each drawing request. A test therefore has to force a paint before it
// reads the last entry, or it sees the state of an earlier one.
class DrawnButton : public CButton
{
public:
    QVector<UINT> states;

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        states << item->itemState;
        item->hDC->fillRect(item->rcItem.ToQRect(), Qt::red);
    }
};

} // namespace

class TestMfcUiControls : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    std::unique_ptr<Host> m_host;

private slots:
    void initTestCase()
    {
        // The table is handed over by address, so it is a member that lives through all the tests;
        // cleanupTestCase puts null in its place before this object goes.
        Resources::Install(&m_tables);
        // As a program's start does.
        platform::ui::ControlFocusRules::install();
    }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        // A check that fails here keeps Qt Test from running the test function, so the tests may
        // take an existing, visible dialog for granted.
        m_host = std::make_unique<Host>();
        QVERIFY(m_host->Create(hostId, nullptr));
        QVERIFY(m_host->isVisible());
    }

    // Runs after the test function has returned, so controls that a test held on its stack are
    // gone before the dialog they were attached to.
    void cleanup() { m_host.reset(); }

    void listsKeepTheOrderTheyAreFilledInAndTheirItemData()
    {
        CComboBox *sorted = m_host->combo(sortedCombo);
        QVERIFY(sorted->GetStyle() & CBS_SORT);
        // The box has CBS_SORT, yet the names must stay in the order of these calls. Inserting
        // "Asphalt" at 1 then moves "Beton" from 1 to 2, which is the entry that gets the item
        // data.
        for (const char *name : {"Zement", "Beton", "Mörtel"})
            sorted->AddString(name);
        QCOMPARE(sorted->InsertString(1, "Asphalt"), 1);
        sorted->SetItemData(2, 1);
        const CString expected[] = {"Zement", "Asphalt", "Beton", "Mörtel"};
        for (int i = 0; i < 4; ++i) {
            CString text;
            sorted->GetLBText(i, text);
            QCOMPARE(text, expected[i]);
        }
        QCOMPARE(sorted->GetItemData(2), quintptr(1));
        QCOMPARE(sorted->GetItemData(0), quintptr(0));
        // Index 9 is past the four entries. The error comes back through the unsigned data type,
        // hence the cast: data equal to CB_ERR cannot be told from a failure.
        QCOMPARE(sorted->GetItemData(9), quintptr(CB_ERR));
    }

    void prefixSelectionIgnoresCaseAsCodePage1252Folds_data()
    {
        // startAfter is the index before the first entry looked at, -1 meaning from the top. found
        // is an index into the list filled in the test: Straße 0, Büroraum 1, Étage 2, škoda 3,
        // Ÿpsilon 4.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("startAfter");
        QTest::addColumn<int>("found");
        QTest::newRow("exact start") << "Büro" << -1 << 1;
        QTest::newRow("lower case umlaut") << "bü" << -1 << 1;
        QTest::newRow("upper case umlaut") << "BÜRO" << -1 << 1;
        QTest::newRow("accented capital") << "éta" << -1 << 2;
        // In code page 1252 Ü and ü lie 0x20 apart, but Š (0x8A) and š (0x9A) only 0x10, and Ÿ
        // (0x9F) lies below ÿ (0xFF) by 0x60. Folding by one fixed offset would pass the umlaut
        // rows and miss this one and the next.
        QTest::newRow("s caron") << "ŠKODA" << -1 << 3;
        QTest::newRow("y diaeresis") << "ÿ" << -1 << 4;
        // The search looks at 2, 3 and 4, goes on at 0 and ends at 1, so the entry it started
        // after is itself tried last and found.
        QTest::newRow("search wraps after the start") << "b" << 1 << 1;
        QTest::newRow("ß is no ss") << "ss" << -1 << int(CB_ERR);
        QTest::newRow("no match") << "Keller" << -1 << int(CB_ERR);
        QTest::newRow("empty prefix matches the first") << "" << -1 << 0;
    }

    void prefixSelectionIgnoresCaseAsCodePage1252Folds()
    {
        QFETCH(QString, prefix);
        QFETCH(int, startAfter);
        QFETCH(int, found);
        CComboBox *combo = m_host->combo(listCombo);
        for (const char *name : {"Straße", "Büroraum", "Étage", "škoda", "Ÿpsilon"})
            combo->AddString(name);
        // A selection made beforehand shows what a failed search does: it has to leave entry 0
        // chosen rather than clear it.
        combo->SetCurSel(0);
        QCOMPARE(combo->SelectString(startAfter, CString(prefix)), found);
        QCOMPARE(combo->GetCurSel(), found == CB_ERR ? 0 : found);
    }

    void exactSearchAndRefusedSelection()
    {
        CComboBox *combo = m_host->combo(listCombo);
        combo->AddString("normal");
        combo->AddString("Normal");
        // The two entries differ only in case, so the start index alone decides which is found: -1
        // gives 0, and 0 gives 1. "norm" begins both but equals neither, so the exact search
        // fails.
        QCOMPARE(combo->FindStringExact(-1, "NORMAL"), 0);
        QCOMPARE(combo->FindStringExact(0, "NORMAL"), 1);
        QCOMPARE(combo->FindStringExact(-1, "norm"), CB_ERR);
        combo->SetCurSel(1);
        // An index past the end is not simply ignored: the call reports CB_ERR and also drops the
        // earlier selection, leaving the box without text.
        QCOMPARE(combo->SetCurSel(5), CB_ERR);
        QCOMPARE(combo->GetCurSel(), -1);
        CString text;
        combo->GetWindowText(text);
        QVERIFY(text.IsEmpty());
    }

    void aUserSelectionNotifiesTheParentAProgramOneDoesNot()
    {
        CComboBox *combo = m_host->combo(listCombo);
        combo->AddString("eins");
        combo->AddString("zwei");
        combo->SetCurSel(1);
        QCOMPARE(m_host->selectionChanges, 0);
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        combo->SetFocus();
        // One key press moves the choice from 1 to 0 and must be reported once. The SetCurSel call
        // above changed the selection as well, but left the count at zero.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->GetCurSel(), 0);
        QCOMPARE(m_host->selectionChanges, 1);
    }

    void theTemplateHeightOpensAsTheList()
    {
        CComboBox *combo = m_host->combo(listCombo);
        // Dialog units depend on the font, so the conversion has to use the dialog's own font for
        // its pixels to match the layout.
        const DialogUnits units(m_host->font());
        QVERIFY(combo->height() < units.ToPixelsY(80));
        // The 80 units of the template are split: the closed box takes its own height and the list
        // gets the rest.
        QCOMPARE(combo->GetDroppedListHeight(), units.ToPixelsY(80) - combo->height());
        for (int i = 0; i < 20; ++i)
            combo->AddString(CString(QString::number(i)));
        combo->SetDroppedWidth(combo->width() + 40);
        combo->ShowDropDown();
        QVERIFY(combo->GetDroppedState());
        // The view sits inside a popup, and it is the popup window that carries the dropped width
        // and height.
        const QWidget *list = combo->view()->window();
        QCOMPARE(list->width(), combo->width() + 40);
        QCOMPARE(list->height(), combo->GetDroppedListHeight());
        combo->ShowDropDown(false);
        QVERIFY(!combo->GetDroppedState());
    }

    // As in Windows the wheel changes a control only while it has the focus; over a control
    // without it the wheel goes on to the parent, so that a page scrolls past a combo box.
    void theWheelChangesOnlyTheControlWithTheFocus_data()
    {
        // value names the Qt property that holds the control's state. Reading it by name lets one
        // test body serve combo boxes, tabs and the trackbar.
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("focused");
        const struct {
            const char *name;
            int id;
            const char *value;
        } controls[] = {
            {"drop-down list", listCombo, "currentIndex"},
            {"editable combo box", sortedCombo, "currentIndex"},
            {"tab control", tabControl, "currentIndex"},
            {"trackbar", trackbar, "value"},
        };
        for (const auto &control : controls) {
            QTest::addRow("%s without the focus", control.name) << control.id << QByteArray(control.value) << false;
            QTest::addRow("%s with the focus", control.name) << control.id << QByteArray(control.value) << true;
        }
    }

    void theWheelChangesOnlyTheControlWithTheFocus()
    {
        QFETCH(int, id);
        QFETCH(QByteArray, value);
        QFETCH(bool, focused);
        // Every control starts away from both ends of its range (entry 2 of 0 to 3, page 1 of 0 to
        // 2, position 50 of 0 to 100). At an end, a wheel step could leave the value as it was
        // even with the focus.
        for (const UINT comboId : {listCombo, sortedCombo}) {
            CComboBox *combo = m_host->combo(comboId);
            for (const char *zone : {"Zone I", "Zone II", "Zone III", "Zone IV"})
                combo->AddString(zone);
            combo->SetCurSel(2);
        }
        // Index 99 is past the end, so each page is appended and they keep this order.
        for (const char *page : {"Eins", "Zwei", "Drei"})
            m_host->tabs()->InsertItem(99, page);
        m_host->tabs()->SetCurSel(1);
        auto *bar = dynamic_cast<CSliderCtrl *>(m_host->GetDlgItem(trackbar));
        bar->SetRange(0, 100);
        bar->SetPos(50);

        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        // Without the focus on the control under test, it goes to the edit field of the same
        // dialog, so the window stays active and only the focus differs between the two rows.
        QWidget *control = m_host->GetDlgItem(UINT(id))->GetSafeHwnd();
        (focused ? control : m_host->GetDlgItem(besideUnit)->GetSafeHwnd())->setFocus();
        QCOMPARE(control->hasFocus(), focused);

        const QVariant before = control->property(value.constData());
        tests::EventCounter parentSaw(m_host.get(), QEvent::Wheel);
        const QPoint centre = control->rect().center();
        // An angle of -120 is one notch of a common wheel, turned towards the user.
        QWheelEvent wheel(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As the window system delivers it (sendEvent would make it the program's own), so that an
        // ignored event travels on to the parent.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(control, &wheel);
        // With the focus the value has to move. Without it the value stays and the dialog sees the
        // event exactly once. The notification records run since the dialog was created, so they
        // would also reveal a report caused by the SetCurSel calls above.
        if (focused) {
            QVERIFY(control->property(value.constData()) != before);
        } else {
            QCOMPARE(control->property(value.constData()), before);
            QCOMPARE(parentSaw.count(), 1);
            QCOMPARE(m_host->selectionChanges, 0);
            QVERIFY(m_host->tabSelections.isEmpty());
        }
    }

    void onlyNotifyingStaticsTakeClicks()
    {
        QTest::mouseClick(m_host->GetDlgItem(plainStatic)->GetSafeHwnd(), Qt::LeftButton);
        QCOMPARE(m_host->staticClicks, 0);
        // This attribute makes Qt pass mouse input to whatever lies beneath, so a static without
        // SS_NOTIFY does not block clicks.
        QVERIFY(m_host->GetDlgItem(plainStatic)->GetSafeHwnd()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTest::mouseClick(m_host->GetDlgItem(notifyStatic)->GetSafeHwnd(), Qt::LeftButton);
        QCOMPARE(m_host->staticClicks, 1);
        // The style can be changed while the dialog is open. The handler was mapped from the
        // start, so setting SS_NOTIFY is all it takes for the next click to count.
        m_host->GetDlgItem(plainStatic)->ModifyStyle(0, SS_NOTIFY);
        QTest::mouseClick(m_host->GetDlgItem(plainStatic)->GetSafeHwnd(), Qt::LeftButton);
        QCOMPARE(m_host->staticClicks, 2);
    }

    void ownerDrawnButtonsPaintThemselvesWithTheirState()
    {
        DrawnButton button;
        // The local button takes the place of the one made from the template, so painting now
        // reaches its DrawItem.
        QVERIFY(button.SubclassDlgItem(drawnButton, m_host.get()));
        QVERIFY(!button.autoDefault());
        // grab() paints at once, without waiting for the event loop, so the last recorded state
        // belongs to this very image. Each state change below is followed by another grab for the
        // same reason.
        const QImage normal = button.grab().toImage();
        QCOMPARE(normal.pixelColor(1, 1), QColor(Qt::red));
        // Only the bit in question is compared, since the item state may carry other flags at the
        // same time.
        QCOMPARE(button.states.last() & ODS_SELECTED, 0u);
        button.setDown(true);
        button.grab();
        QCOMPARE(button.states.last() & ODS_SELECTED, UINT(ODS_SELECTED));
        button.setDown(false);
        button.EnableWindow(false);
        button.grab();
        QCOMPARE(button.states.last() & ODS_DISABLED, UINT(ODS_DISABLED));
    }

    void threeStateBoxesCycle()
    {
        auto *box = dynamic_cast<CButton *>(m_host->GetDlgItem(threeState));
        QVector<int> states;
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(box, Qt::LeftButton);
            states << box->GetCheck();
        }
        // This is the Windows order, with checked before indeterminate. A plain tristate QCheckBox
        // would go through its partial state first.
        QCOMPARE(states, (QVector<int>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
        m_host->CheckDlgButton(threeState, BST_INDETERMINATE);
        QCOMPARE(m_host->IsDlgButtonChecked(threeState), UINT(BST_INDETERMINATE));
    }

    void timersRunUntilKilled()
    {
        m_host->SetTimer(7, 5);
        // Waiting for two ticks shows that the timer repeats. The wait runs the event loop,
        // without which no tick would arrive.
        QTRY_VERIFY(m_host->ticks.size() >= 2);
        QVERIFY(m_host->KillTimer(7));
        // The first call removed the timer, so a second one has nothing to stop and says so.
        QVERIFY(!m_host->KillTimer(7));
        // The event loop does not run between stopping the timer and taking this count. The 30 ms
        // that follow would have room for several more 5 ms ticks.
        const int ticks = m_host->ticks.size();
        QTest::qWait(30);
        QCOMPARE(m_host->ticks.size(), ticks);
        QCOMPARE(m_host->ticks.first(), 7u);
    }

    void templateEntriesFillTheListAndTypingClearsTheSelection()
    {
        CComboBox *combo = m_host->combo(editableCombo);
        QCOMPARE(combo->GetCount(), 2);
        CString second;
        combo->GetLBText(1, second);
        QCOMPARE(second, CString("Pultdach"));
        // Entries from the template only fill the list; none is chosen until the program or the
        // user does so.
        QCOMPARE(combo->GetCurSel(), -1);
        combo->SetCurSel(1);
        combo->lineEdit()->setFocus();
        // Puts the cursor behind the text. Choosing an entry leaves it at the start, where the "x"
        // would be typed in front.
        combo->lineEdit()->end(false);
        QTest::keyClicks(combo->lineEdit(), "x");
        // "Pultdachx" is no entry of the list, so the selection is dropped while the typed text
        // stays.
        QCOMPARE(combo->GetCurSel(), -1);
        CString typed;
        combo->GetWindowText(typed);
        QCOMPARE(typed, CString("Pultdachx"));
    }

    // A closed box shows a chosen or given entry wider than itself from its first character, also after typing.
    void aChosenEntryShowsFromItsStart()
    {
        CComboBox *combo = m_host->combo(narrowCombo);
        QLineEdit *edit = combo->lineEdit();
        // Makes sure that the entry really is wider than the field with the font in use; otherwise
        // the checks below would prove little.
        QVERIFY(edit->fontMetrics().horizontalAdvance(QStringLiteral("groß / zweigeschossig")) > edit->width());
        // The cursor position stands for what is visible: a line edit scrolls to keep its cursor
        // in view, so position 0 shows the text from its first character.
        combo->SetCurSel(1);
        QCOMPARE(edit->text(), QStringLiteral("groß / zweigeschossig"));
        QCOMPARE(edit->cursorPosition(), 0);
        combo->SetCurSel(0);
        // Text set by the program need not be in the list and follows the same rule as a chosen
        // entry.
        combo->SetWindowText("klein / eingeschossig");
        QCOMPARE(edit->cursorPosition(), 0);

        m_host->activateWindow();
        edit->setFocus();
        QVERIFY(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
        edit->end(false);
        QTest::keyClicks(edit, " mit Dach");
        // While the user types, the view has to follow the cursor. Only when the focus leaves does
        // it go back to the start, with the text unchanged.
        QCOMPARE(edit->cursorPosition(), edit->text().size());
        m_host->combo(listCombo)->setFocus();
        QVERIFY(QTest::qWaitFor([edit] { return !edit->hasFocus(); }));
        QCOMPARE(edit->text(), QStringLiteral("klein / eingeschossig mit Dach"));
        QCOMPARE(edit->cursorPosition(), 0);
    }

    // A text wider than its static takes the free room beside it, up to the next control, and gives it back when
    // it is shorter again.
    void staticTextsTakeTheFreeRoomBesideThem()
    {
        auto *unit = dynamic_cast<CStatic *>(m_host->GetDlgItem(unitStatic));
        const int given = unit->width();
        const int edit = m_host->GetDlgItem(besideUnit)->GetSafeHwnd()->x();
        unit->SetWindowText("% aller Kosten");
        // The static grows to the text's width plus one pixel and never gets narrower than the
        // template made it. The next check makes sure that this text was in fact too wide.
        QCOMPARE(unit->width(), qMax(given, unit->fontMetrics().horizontalAdvance(QStringLiteral("% aller Kosten")) + 1));
        QVERIFY(unit->width() > given);
        unit->SetWindowText("% aller Kosten außer Grundstück und noch viel mehr");
        // This text needs more than the free room, so the static has to stop short of the edit
        // field, but no further away than two dialog units and one pixel for rounding.
        QVERIFY(unit->x() + unit->width() < edit);
        QVERIFY(unit->x() + unit->width() >= edit - DialogUnits(unit->font()).ToPixelsX(2) - 1);
        unit->SetWindowText("%");
        QCOMPARE(unit->width(), given);
    }

    // The page keys of tab strips and sheets leave a list's choice and a slider's position alone, wherever the focus
    // is; Bild ab alone still moves them.
    void pageKeysLeaveListsAndSlidersAlone()
    {
        CComboBox *list = m_host->combo(editableCombo);
        list->SetCurSel(0);
        auto *slider = dynamic_cast<QSlider *>(m_host->GetDlgItem(trackbar)->GetSafeHwnd());
        slider->setRange(0, 100);
        slider->setValue(50);
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        // Both controls get the key with Ctrl while they hold the focus themselves, the case in
        // which they would be the first to act on it.
        for (QWidget *input : {static_cast<QWidget *>(list), static_cast<QWidget *>(slider)}) {
            input->setFocus();
            // Sent to the window instead of the widget, so the key takes the usual way through the
            // application to whichever widget has the focus.
            QTest::keyClick(m_host->windowHandle(), Qt::Key_PageDown, Qt::ControlModifier);
            QTest::keyClick(m_host->windowHandle(), Qt::Key_PageDown, Qt::ControlModifier);
        }
        QCOMPARE(list->GetCurSel(), 0);
        QCOMPARE(slider->value(), 50);
        list->setFocus();
        // The counter-check: the same key without Ctrl does move both controls, which shows that
        // the unchanged values above are not due to keys getting lost.
        QTest::keyClick(m_host->windowHandle(), Qt::Key_PageDown);
        slider->setFocus();
        QTest::keyClick(m_host->windowHandle(), Qt::Key_PageDown);
        QVERIFY(list->GetCurSel() != 0);
        QVERIFY(slider->value() != 50);
    }

    // A static one line high whose text it has no room for shows the text's start on that line, ended with "…",
    // rather than wrapping the rest (the currency of an amount) into a line out of view.
    void aOneLineStaticCutsItsTextOnItsLine_data()
    {
        QTest::addColumn<quint32>("alignment");
        QTest::newRow("left") << quint32(SS_LEFT);
        QTest::newRow("right") << quint32(SS_RIGHT);
    }

    void aOneLineStaticCutsItsTextOnItsLine()
    {
        QFETCH(quint32, alignment);
        const QString amount = QStringLiteral("4.301.479.243.675,09 EUR");
        // Not deleted here: the dialog is its parent and destroys it in cleanup.
        auto *label = new CStatic(m_host.get());
        const QFontMetrics metrics(label->font());
        const int line = metrics.height();
        // Two thirds of the text's width forces the text to be cut, and four pixels below the line
        // leave no room for a second one.
        label->InitControl(4711, WS_CHILD | WS_VISIBLE | alignment, 0, amount,
                           QRect(0, 0, metrics.horizontalAdvance(amount) * 2 / 3, line + 4), true);
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The bottom left pixel lies below the line of text, so it serves as the background
        // colour.
        const QRgb background = drawn.pixel(0, drawn.height() - 1);
        int lowestInk = -1;
        int rightmostInk = -1;
        // Finds the lowest and the rightmost pixel that differ from the background; -1 remains if
        // nothing was drawn.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != background) {
                    lowestInk = qMax(lowestInk, y);
                    rightmostInk = qMax(rightmostInk, x);
                }
            }
        }
        // Ink in one of the four rows below the line would mean that the text was wrapped. The
        // lower bound catches a label that stays empty.
        QVERIFY2(lowestInk >= 0 && lowestInk < line, qPrintable(QString::number(lowestInk)));
        // The line takes the room to its end, where the mark stands.
        QVERIFY(rightmostInk >= drawn.width() - metrics.horizontalAdvance(QChar(0x2026)) - 2);
    }

    void staticsDrawASunkenEdgeOrAGreyFrame()
    {
        CStatic *label = dynamic_cast<CStatic *>(m_host->GetDlgItem(framedStatic));
        const QColor face = label->grab().toImage().pixelColor(0, 0);
        label->ModifyStyleEx(0, WS_EX_STATICEDGE);
        QImage edged = label->grab().toImage();
        // Grey at the top left and white at the bottom right give the sunken look. Swapping the
        // two colours would make the edge look raised.
        QCOMPARE(edged.pixelColor(0, 0), QColor(160, 160, 160));
        QCOMPARE(edged.pixelColor(edged.width() - 1, edged.height() - 1), QColor(255, 255, 255));
        label->ModifyStyleEx(WS_EX_STATICEDGE, 0);
        QCOMPARE(label->grab().toImage().pixelColor(0, 0), face);
        // The type of a static is a number in the low style bits, not a flag of its own, so the
        // old type is masked out before the new one goes in.
        label->ModifyStyle(SS_TYPEMASK, SS_GRAYFRAME);
        const QImage frame = label->grab().toImage();
        QCOMPARE(frame.pixelColor(0, frame.height() / 2), QColor(160, 160, 160));
        QCOMPARE(frame.pixelColor(frame.width() / 2, frame.height() / 2), face);
    }

    void tabsKeepTheirCaptionsAndDataAndNotifyUserSelections()
    {
        CTabCtrl *tabs = m_host->tabs();
        // Index 5 with one tab present appends at 1, and the later insertion at 1 pushes that tab
        // to 2. The order becomes Baupreise, Preise / Faktoren, Prozentsätze.
        QCOMPARE(tabs->InsertItem(0, "Baupreise"), 0);
        QCOMPARE(tabs->InsertItem(5, "Prozentsätze"), 1);
        QCOMPARE(tabs->InsertItem(1, "Preise / Faktoren"), 1);
        QCOMPARE(tabs->GetItemCount(), 3);
        TCITEM data;
        // The mask names only the data, so SetItem leaves the caption alone; the text read back
        // below is still the one inserted.
        data.mask = TCIF_PARAM;
        data.lParam = 42;
        QVERIFY(tabs->SetItem(2, &data));

        char caption[10] = {};
        TCITEM item;
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = caption;
        // Ten bytes hold nine characters and the zero. "Prozents" takes eight and ä one more (0xE4
        // in this code page), so "tze" is lost.
        item.cchTextMax = int(sizeof caption);
        QVERIFY(tabs->GetItem(2, &item));
        // Cut to the buffer, terminating zero included, in code page 1252.
        QCOMPARE(QByteArray(caption), QByteArray("Prozents\xe4"));
        QCOMPARE(item.lParam, LPARAM(42));
        QVERIFY(!tabs->GetItem(3, &item));

        // Returns the tab that was current before: the first one inserted, without any call to
        // select it. The refused index 7 gives -1 and keeps tab 1, whereas a combo box would lose
        // its selection.
        QCOMPARE(tabs->SetCurSel(1), 0);
        QCOMPARE(tabs->SetCurSel(7), -1);
        QCOMPARE(tabs->GetCurSel(), 1);
        QVERIFY(m_host->tabSelections.isEmpty());
        CRect third;
        QVERIFY(tabs->GetItemRect(2, &third));
        // A click in the middle of the tab's rectangle counts as the user's choice and is
        // reported, unlike the SetCurSel calls before it.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, third.ToQRect().center());
        QCOMPARE(m_host->tabSelections, QVector<int>{2});

        // The display area lies below the tabs, inside the control.
        CRect display(0, 0, tabs->width(), tabs->height());
        tabs->AdjustRect(false, &display);
        QVERIFY(display.top >= third.bottom);
        CRect control = display;
        // With true the calculation runs the other way, from display area to control, and has to
        // give back the exact rectangle it started from.
        tabs->AdjustRect(true, &control);
        QCOMPARE(control, CRect(0, 0, tabs->width(), tabs->height()));
    }

    void aTabControlTakenOverKeepsItsTabsAndSelection()
    {
        CTabCtrl *tabs = m_host->tabs();
        tabs->InsertItem(0, "Eins");
        tabs->InsertItem(1, "Zwei");
        tabs->SetCurSel(1);
        PaintedTabs painted;
        QVERIFY(painted.SubclassDlgItem(tabControl, m_host.get()));
        // The lookup by id now gives the new object, which the dialog's own handler relies on when
        // it asks for the current tab.
        QCOMPARE(m_host->tabs(), static_cast<CTabCtrl *>(&painted));
        QCOMPARE(painted.GetItemCount(), 2);
        QCOMPARE(painted.tabText(0), QStringLiteral("Eins"));
        QCOMPARE(painted.GetCurSel(), 1);
        // Tabs and selection are carried over silently; the parent must not take the change of
        // object for a choice by the user.
        QVERIFY(m_host->tabSelections.isEmpty());
        QCOMPARE(painted.grab().toImage().pixelColor(2, 2), QColor(254, 254, 220));
        // Qt's own call is reported to the parent, unlike SetCurSel, and the report has to arrive
        // through the control that took over.
        painted.setCurrentIndex(0);
        QCOMPARE(m_host->tabSelections, QVector<int>{0});
    }

    void captureAndWaitCursor()
    {
        CWnd *target = m_host->GetDlgItem(notifyStatic);
        // SetCapture returns the window that held the capture before, and at this point there is
        // none.
        QCOMPARE(target->SetCapture(), static_cast<CWnd *>(nullptr));
        QCOMPARE(CWnd::GetCapture(), target);
        CWnd::ReleaseCapture();
        QCOMPARE(CWnd::GetCapture(), static_cast<CWnd *>(nullptr));
        {
            // The cursor lasts as long as this object, so the inner block sets its end; afterwards
            // no override cursor may be left.
            CWaitCursor wait;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the code generated by moc has to be
// included after it for its slots to be known to Qt Test.
WL_TEST_MAIN(TestMfcUiControls)
#include "tst_mfcui_controls.moc"
