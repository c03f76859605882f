/*
 * Checks the form controls against a dialog built from an in-memory resource table, with no
 * resource file involved. The table is installed once; each test then gets a fresh Host, whose
 * data exchange puts the tested control classes in place of the template's plain ones. A test
 * drives a control through setters, synthetic mouse moves, clicks or keystrokes, and reads back
 * its state or the exact pixels of a grabbed image. Hover and typing tests must activate the
 * window first. Functions ending in _data supply the rows for the test of the same name.
 */
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/syscolor.h"
#include "ramvero/controls/cbuttonex.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/controls/ctoolbarbutton.h"
#include "ramvero/controls/ctoolbarex.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Ids of the dialog template, its child controls and one bitmap. The field presetEdit has no
// member in Host, so a test can take it over with a CNumEdit of its own.
enum : UINT {
    hostId = 500,
    okButton = IDOK,
    pushButton = 1301,
    numberEdit = 1302,
    presetEdit = 1303,
    valueCombo = 1304,
    linkLabel = 1305,
    helpIcon = 1306,
    pictureId = 600,
};

// Both colours are compared exactly with grabbed pixels: face is what shows inside a button's
// frame, caption the ink of its text. The label test sets the same ink as RGB(0, 0, 136).
const QColor face(208, 235, 219);
const QColor caption(0, 0, 136);

QColor sys(int index)
{
    return ToQColor(GetSysColor(index));
}

QPixmap picture()
{
    // A 20 x 20 picture whose last column and row are green, the rest red.
    QPixmap pixmap(20, 20);
    // The green edge makes a shift of one pixel visible: unshifted, the corner (19, 19) is green;
    // moved right and down by one, the red of (18, 18) lands there.
    pixmap.fill(Qt::red);
    QPainter painter(&pixmap);
    painter.fillRect(19, 0, 1, 20, Qt::green);
    painter.fillRect(0, 19, 20, 1, Qt::green);
    return pixmap;
}

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.caption = QStringLiteral("Steuerelemente");
    host.cx = 240;
    host.cy = 120;
    host.style = WS_POPUP | WS_CAPTION;
    host.fontName = QStringLiteral("MS Sans Serif");
    // The layout matters to the widening test: numberEdit spans 7 to 67 and presetEdit starts at
    // 70 in the same row, so there are 7 units of free room on the left but only 3 before the
    // neighbour.
    host.controls = {
        DialogControl::DefPushButton("OK", okButton, 7, 7, 50, 14),
        DialogControl::PushButton("Zurücksetzen", pushButton, 60, 7, 80, 14),
        DialogControl::EditText(numberEdit, 7, 25, 60, 12, ES_RIGHT),
        DialogControl::EditText(presetEdit, 70, 25, 60, 12),
        DialogControl::ComboBox(valueCombo, 7, 40, 100, 80, CBS_DROPDOWNLIST),
        DialogControl::LText("https://www.example.org/hilfe", linkLabel, 7, 60, 150, 10),
        DialogControl::Icon(0, helpIcon, 160, 60, 10, 10, SS_NOTIFY),
    };
    tables.dialogs.insert(hostId, host);
    // An id other than pictureId gives a null pixmap.
    tables.bitmap = [](UINT id) { return id == pictureId ? picture() : QPixmap(); };
    tables.cursors = {{IDC_HELPCURSOR, Qt::WhatsThisCursor}};
    return tables;
}

// The dialog under test. Its members are the control objects that take over the template's
// controls, so the tests can reach each one directly.
class Host : public CDialog
{
public:
    Host() : CDialog(hostId) {}

    void DoDataExchange(CDataExchange *pDX) override
    {
        DDX_Control(pDX, numberEdit, number);
        DDX_Control(pDX, valueCombo, combo);
        DDX_Control(pDX, linkLabel, label);
        DDX_Control(pDX, helpIcon, help);
        // The buttons are attached by hand, and only on the pass that fills the dialog, so a later
        // saving pass does not subclass them a second time.
        if (!pDX->m_bSaveAndValidate) {
            ok.SubclassDlgItem(okButton, this);
            push.SubclassDlgItem(pushButton, this);
        }
    }

    CButtonEx ok;
    CButtonEx push;
    CNumEdit number;
    CComboBoxEx2 combo;
    CLabel label;
    // The context id that a click on the icon must report, raised by 65536.
    CHelpBitmap help{40026};
};

// A mouse move over the widget, as its window delivers it (to the widget holding the capture).
void moveOnto(QWidget *widget, const QPoint &point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously, so a caller can check the hover state on its next line.
    // The point may lie outside the widget, which is how a test simulates leaving it.
    QCoreApplication::sendEvent(widget, &move);
}

// Counts exact matches only; a blended edge pixel of smoothed text does not count. Callers
// therefore ask for more than zero or for none, not for a particular number.
int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

} // namespace

class TestRamveroControls : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    // Replaced for each test, so combo entries, texts and styles set by one test do not reach the
    // next.
    std::unique_ptr<Host> m_host;

    void showActive()
    {
        m_host->show();
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

private slots:
    // Install gets the address of the member table, which lives as long as the test object;
    // cleanupTestCase takes it out again before that object goes.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        m_host = std::make_unique<Host>();
        // Create runs the data exchange that attaches the controls. When a check fails in init, Qt
        // Test skips the test function itself.
        QVERIFY(m_host->Create(hostId, nullptr));
    }

    void cleanup()
    {
        // A hover test can end with the button still holding the mouse, as the hover row of the
        // frame test does. The capture is given up while that button still exists.
        CWnd::ReleaseCapture();
        m_host.reset();
    }

    void buttonsBecomeOwnerDrawnWhenTakenOver()
    {
        QCOMPARE(m_host->ok.GetButtonStyle(), UINT(BS_OWNERDRAW));
        // The dialog's lookup by id must now return the CButtonEx, not the control the template
        // created, and the template's text must have survived the change.
        QCOMPARE(m_host->GetDlgItem(okButton), static_cast<CWnd *>(&m_host->ok));
        QCOMPARE(m_host->ok.text(), QStringLiteral("OK"));
    }

    // Each row names the colours of four pixels: the outermost and the second one at the top left,
    // and the same pair at the bottom right. A thin frame is one pixel wide, so its second pixel
    // is already the face; the hover frame is two pixels wide and has four different colours.
    void framesShowThePressedAndHoverStates_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<QColor>("topLeft");
        QTest::addColumn<QColor>("inner");
        QTest::addColumn<QColor>("bottomRight");
        QTest::addColumn<QColor>("innerBottomRight");
        QTest::newRow("thin raised") << false << false << sys(COLOR_BTNHIGHLIGHT) << face << sys(COLOR_BTNSHADOW)
                                     << face;
        QTest::newRow("hover double raised") << false << true << sys(COLOR_BTNHIGHLIGHT) << sys(COLOR_3DLIGHT)
                                             << sys(COLOR_3DDKSHADOW) << sys(COLOR_BTNSHADOW);
        QTest::newRow("pressed sunken") << true << false << sys(COLOR_BTNSHADOW) << face << sys(COLOR_BTNHIGHLIGHT)
                                        << face;
    }

    void framesShowThePressedAndHoverStates()
    {
        QFETCH(bool, pressed);
        QFETCH(bool, hover);
        QFETCH(QColor, topLeft);
        QFETCH(QColor, inner);
        QFETCH(QColor, bottomRight);
        QFETCH(QColor, innerBottomRight);
        CButtonEx &button = m_host->push;
        // Only the hover row needs an active window, because a button in an inactive one refuses
        // to hover.
        if (hover) {
            showActive();
            moveOnto(&button, QPoint(5, 5));
            QVERIFY(button.IsHovering());
        }
        // Sets the state directly, without a mouse press, so the pressed row does not pick up
        // hovering on the way.
        button.setDown(pressed);
        const QImage image = button.grab().toImage();
        const int r = image.width();
        const int b = image.height();
        QCOMPARE(image.pixelColor(0, 0), topLeft);
        QCOMPARE(image.pixelColor(1, 1), inner);
        QCOMPARE(image.pixelColor(r - 1, b - 1), bottomRight);
        // r and b are sizes, so the last pixel is at r - 1 and b - 1 and the second one from the
        // corner at r - 2 and b - 2.
        QCOMPARE(image.pixelColor(r - 2, b - 2), innerBottomRight);
        QVERIFY(pixelsOf(image, caption) > 0);
    }

    void aDisabledCaptionIsEmbossed()
    {
        m_host->push.EnableWindow(false);
        const QImage image = m_host->push.grab().toImage();
        // The normal ink must be gone completely, not just covered in part by the grey text.
        QCOMPARE(pixelsOf(image, caption), 0);
        QVERIFY(pixelsOf(image, sys(COLOR_GRAYTEXT)) > 0);
        // The white copy of the caption lies inside the frame.
        const QImage inside = image.copy(2, 2, image.width() - 4, image.height() - 4);
        int whitish = 0;
        for (int y = 0; y < inside.height(); ++y) {
            for (int x = 0; x < inside.width(); ++x) {
                const QColor color = inside.pixelColor(x, y);
                // The threshold keeps the background out: face has a red of 208, below 230, so it
                // is not counted. Trimming two pixels on each side keeps out the highlight line of
                // the frame as well.
                whitish += color.red() > 230 && color.green() > 230 && color.blue() > 230 ? 1 : 0;
            }
        }
        QVERIFY(whitish > 0);
    }

    void hoverTakesTheMouseUntilItLeaves()
    {
        showActive();
        CButtonEx &button = m_host->push;
        moveOnto(&button, QPoint(5, 5));
        QVERIFY(button.IsHovering());
        // Hovering takes the capture. That is why the button still receives a move that lies
        // outside it and can notice that the mouse has left.
        QCOMPARE(CWnd::GetCapture(), static_cast<CWnd *>(&button));
        moveOnto(&button, QPoint(3, 4));
        QVERIFY(button.IsHovering());
        // Five pixels beyond the right edge: the hover must end and the capture must be free
        // again, or other widgets would get no mouse input.
        moveOnto(&button, QPoint(button.width() + 5, 5));
        QVERIFY(!button.IsHovering());
        QCOMPARE(CWnd::GetCapture(), static_cast<CWnd *>(nullptr));
    }

    void noHoverUnlessTheOwnerIsTheActiveWindow()
    {
        // A button on a page: its owner is the page, the active window the sheet around it.
        CDialog sheet;
        sheet.resize(400, 300);
        // Declared after the sheet and therefore destroyed before it, so the child never outlives
        // its parent.
        Host page;
        QVERIFY(page.Create(hostId, &sheet, WS_CHILD));
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        moveOnto(&page.push, QPoint(5, 5));
        QVERIFY(!page.push.IsHovering());
        // Nor in an inactive window.
        m_host->show();
        moveOnto(&m_host->push, QPoint(5, 5));
        QVERIFY(!m_host->push.IsHovering());
    }

    void toolbarButtonsShowTheirPictureShiftedWhilePressed()
    {
        CToolbarButton button(pictureId);
        // The rectangle has the size of the picture, so an unpressed button shows the picture from
        // corner to corner.
        QVERIFY(button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), m_host.get(), 57601));
        QCOMPARE(button.GetButtonStyle(), UINT(BS_OWNERDRAW));
        QCOMPARE(button.GetDlgCtrlID(), 57601u);
        QImage image = button.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(19, 19), QColor(Qt::green));
        button.setDown(true);
        image = button.grab().toImage();
        // Pressed, the picture moves one pixel right and down. The uncovered first row and column
        // show the button face, (1, 1) shows the picture's (0, 0), and (19, 19) shows its (18,
        // 18), which is red; the green edge falls outside the button.
        QCOMPARE(image.pixelColor(0, 0), sys(COLOR_BTNFACE));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(image.pixelColor(19, 19), QColor(Qt::red));
    }

    void theToolbarHoldsTenButtonsForTheirCommands()
    {
        CToolBarEx bar;
        const QVector<CToolBarEx::ButtonCommand> buttons = bar.Buttons();
        QCOMPARE(buttons.size(), 10);
        // Pairs of command and bitmap id in the order of the buttons. The comparison goes by
        // position, so reordering the toolbar means reordering this list.
        const QVector<QPair<UINT, UINT>> expected = {
            {ID_FILE_OPEN, IDB_OPEN},          {ID_FILE_SAVE, IDB_SAVE},
            {ID_FILE_PRINT, IDB_PRINT},        {ID_FILE_PRINT_PREVIEW, IDB_PREVIEW},
            {ID_FILE_NEW_BAUKOSTEN, IDB_BAUKOSTEN}, {ID_FILE_NEW_VERMIETUNG, IDB_VERMIETUNG},
            {ID_FILE_NEW_VERKAUF, IDB_VERKAUF}, {ID_FILE_NEW_HONORAR, IDB_HONORAR},
            {ID_BERECHNEN, IDB_BERECHNEN},     {ID_APP_ABOUT, IDB_INFO}};
        // The size check above has already ended the test if the counts differ, so expected.at(i)
        // stays in range.
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons.at(i).command, expected.at(i).first);
            QCOMPARE(buttons.at(i).button->GetBitmapId(), expected.at(i).second);
            QCOMPARE(bar.ButtonFor(expected.at(i).first), buttons.at(i).button);
        }
        // A command without a button gives a null pointer.
        QVERIFY(!bar.ButtonFor(ID_FILE_CLOSE));
    }

    void labelSettersChainAndPaint()
    {
        CLabel &label = m_host->label;
        // Each setter returns the label itself, so the chain must end at the same object and not
        // at a copy.
        CLabel &chained = label.SetTextColor(RGB(0, 0, 136)).SetFontBold(true).SetFontSize(10).SetFontUnderline(true);
        QCOMPARE(&chained, &label);
        label.SetBkColor(RGB(254, 254, 220));
        QCOMPARE(label.GetTextColor(), RGB(0, 0, 136));
        QCOMPARE(label.GetLabelFont().pixelSize(), 10);
        QVERIFY(label.GetLabelFont().bold());
        QVERIFY(label.GetLabelFont().underline());
        // A face name is cut: of 40 letters 31 remain.
        label.SetFontName(QString(40, QLatin1Char('A')));
        QCOMPARE(label.GetLabelFont().family().size(), 31);
        const QImage image = label.grab().toImage();
        // The last pixel lies away from the left-aligned text, so it shows the plain background
        // colour.
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(254, 254, 220));
        QVERIFY(pixelsOf(image, caption) > 0);
        // The context starts opaque-looking, black on white. CtlColor must hand back a brush in
        // the label's background and also change the context itself: its background mode becomes
        // transparent and its font the label's.
        CCtlColorDC dc(label.font(), Qt::black, Qt::white);
        QCOMPARE(label.CtlColor(&dc, CTLCOLOR_STATIC).color(), QColor(254, 254, 220));
        QCOMPARE(dc.GetBkMode(), int(TRANSPARENT));
        QCOMPARE(dc.Font().pixelSize(), 10);
        // For another kind of control the label supplies no brush.
        QCOMPARE(label.CtlColor(&dc, CTLCOLOR_EDIT).style(), Qt::NoBrush);
    }

    void aLinkLabelOpensItsText()
    {
        tests::ShellRecorder shell;
        CLabel &label = m_host->label;
        // Without SetLink a click must open nothing; this comes first, while the label is still
        // plain text.
        QTest::mouseClick(&label, Qt::LeftButton);
        QVERIFY(shell.openedUrls.isEmpty());
        label.SetLink(true);
        // SetLink switches SS_NOTIFY together with the link, in both directions.
        QVERIFY(label.GetStyle() & SS_NOTIFY);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(shell.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/hilfe"))});
        label.SetLink(false);
        QVERIFY(!(label.GetStyle() & SS_NOTIFY));
        // The cursor is applied even while the label is not a link.
        label.SetLinkCursor(QCursor(Qt::PointingHandCursor));
        QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    }

    void aTimerTickTogglesTheBlinkPhase()
    {
        CLabel &label = m_host->label;
        QVERIFY(!label.GetBlinkPhase());
        // The handler is called directly, so the test waits for no timer. Each call flips the
        // phase once.
        label.OnTimer(1);
        QVERIFY(label.GetBlinkPhase());
        label.OnTimer(1);
        QVERIFY(!label.GetBlinkPhase());
        // Blinking must leave the label's text alone, since a link label opens that text.
        QCOMPARE(label.text(), QStringLiteral("https://www.example.org/hilfe"));
    }

    void helpIconsAskForTheirContext()
    {
        // The recorded calls are shared between tests, so old ones are dropped before counting.
        HelpHook::Clear();
        CHelpBitmap &help = m_host->help;
        QCOMPARE(help.cursor().shape(), Qt::WhatsThisCursor);
        QTest::mouseClick(&help, Qt::LeftButton);
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The id is raised by 65536: 40026 is reported as 105562.
        QCOMPARE(HelpHook::Calls().first().data, quintptr(65536 + 40026));
        QCOMPARE(HelpHook::Calls().first().command, UINT(HELP_CONTEXT));
        // An id of -1 turns the help request off; the count stays at 1 after the second click.
        help.m_nHelpId = -1;
        QTest::mouseClick(&help, Qt::LeftButton);
        QCOMPARE(HelpHook::Calls().size(), 1);
    }

    // Rounding comes first, grouping second. Halves go upwards, not away from zero: -2.5 shows as
    // -2 while -0.6 shows as -1.
    void numbersShowRoundedWithGroups_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1234.56") << 1234.56 << "1.235";
        QTest::newRow("1234567.4") << 1234567.4 << "1.234.567";
        QTest::newRow("halves round up") << 1234567.5 << "1.234.568";
        // A value that rounds to zero from below must not keep its minus sign.
        QTest::newRow("-0.4") << -0.4 << "0";
        QTest::newRow("-0.5") << -0.5 << "0";
        QTest::newRow("-0.6") << -0.6 << "-1";
        QTest::newRow("-2.5") << -2.5 << "-2";
        QTest::newRow("-1234") << -1234.0 << "-1.234";
        // The sign does not count as a digit: three digits behind a minus get no group point.
        QTest::newRow("-123") << -123.0 << "-123";
        // Rounding can add a digit, and the point has to follow: 999.5 becomes 1000 and shows as
        // 1.000.
        QTest::newRow("999.5") << 999.5 << "1.000";
        QTest::newRow("0") << 0.0 << "0";
    }

    void numbersShowRoundedWithGroups()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        CNumEdit &edit = m_host->number;
        edit.SetValue(value);
        QCOMPARE(edit.text(), shown);
        QVERIFY(edit.IsNumeric());
        // The full value stays until the user edits the field.
        QCOMPARE(edit.GetValue(), value);
    }

    void typedNumbersReadTheGermanWay_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("points group, the comma is decimal") << "1.234,56" << 1234.56;
        QTest::newRow("a comma") << "12,5" << 12.5;
        // Points are removed wherever they stand, not only before three digits, so 12.5 reads as
        // 125.
        QTest::newRow("a point is a group point") << "12.5" << 125.0;
        // The first comma is the decimal one and reading stops at the second, which leaves 1.5.
        QTest::newRow("only the first comma") << "1,5,5" << 1.5;
        QTest::newRow("letters read as far as they go") << "7a" << 7.0;
        QTest::newRow("no number") << "abc" << 0.0;
    }

    void typedNumbersReadTheGermanWay()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        // Keystrokes need the focus, and the focus needs an active window.
        showActive();
        CNumEdit &edit = m_host->number;
        edit.SetValue(0);
        edit.SetFocus();
        // Selecting everything lets the first key replace the shown 0 instead of adding to it.
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), typed);
        QCOMPARE(edit.GetValue(), value);
    }

    // The form is filled again from its record after the preferences: what the user typed stays
    // as typed, another value takes the number's display.
    void aValueSetAgainKeepsTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // As a number's display 4500 would be 4.500, so the missing point proves that the typed
        // text was kept. Likewise 1.234,5 would turn into 1.235.
        QTest::newRow("the typed value") << "4500" << 4500.0 << "4500";
        QTest::newRow("typed with a comma") << "1.234,5" << 1234.5 << "1.234,5";
        QTest::newRow("another value") << "4500" << 4600.0 << "4.600";
    }

    void aValueSetAgainKeepsTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        showActive();
        CNumEdit &edit = m_host->number;
        // The starting value differs from those in the rows, so the later SetValue is compared
        // with what was typed and not with an older number.
        edit.SetValue(1);
        edit.SetFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        edit.SetValue(value);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.GetValue(), value);
    }

    // A number wider than its field widens it into the free room only, never over the field beside it; moved with
    // a scrolled form and short again, the field takes its own width at its new place.
    void aWideNumberWidensIntoFreeRoomOnly()
    {
        CNumEdit &edit = m_host->number;
        // Remembered before the field grows; the last check measures against it.
        const QRect own = edit.geometry();
        const QRect neighbour = m_host->GetDlgItem(presetEdit)->GetSafeHwnd()->geometry();
        edit.SetValue(999999999999999);
        QCOMPARE(edit.text(), QStringLiteral("999.999.999.999.999"));
        QVERIFY(edit.width() > own.width());
        QVERIFY(!edit.geometry().intersects(neighbour));
        // The right edge stays put, so the field grows to the left, away from its neighbour.
        QCOMPARE(edit.geometry().right(), own.right());
        // Moved while it is still wide. The short number must undo only the widening and keep the
        // 10 pixels of the move.
        edit.move(edit.pos() + QPoint(0, 10));
        edit.SetValue(5);
        QCOMPARE(edit.geometry(), own.translated(0, 10));
    }

    void textFieldsKeepWhatIsTyped()
    {
        CNumEdit &edit = m_host->number;
        edit.SetValue(1500);
        // The text is a unit hint: a cue while the field is empty, not a value.
        edit.SetText("EUR/Stpl.");
        QCOMPARE(edit.placeholderText(), QStringLiteral("EUR/Stpl."));
        QCOMPARE(edit.text(), QStringLiteral("1.500"));
        QCOMPARE(edit.GetValue(), 1500.0);
        edit.ClearValue();
        QCOMPARE(edit.text(), QString());
        // An empty field also reads as 0.0, so the value alone cannot tell it from an entered 0;
        // IsNumeric can.
        QVERIFY(!edit.IsNumeric());
        QCOMPARE(edit.GetValue(), 0.0);
        // Typed into the emptied field, a number reads the German way as everywhere else.
        edit.setText(QStringLiteral("1.234,56"));
        // The value text is normalised: group points go and the comma becomes a point, so 1.234,56
        // gives 1234.56.
        QCOMPARE(edit.GetValueText(), CString("1234.56"));
        QCOMPARE(edit.GetValue(), 1234.56);
        QVERIFY(edit.HoldsTypedText());
        // A text that is no number stays as typed and holds no value.
        edit.setText(QStringLiteral("12a"));
        QCOMPARE(edit.text(), QStringLiteral("12a"));
        QVERIFY(!edit.HoldsTypedText());
        // The refusal is not permanent: the next readable text counts as typed again.
        edit.setText(QStringLiteral("12"));
        QVERIFY(edit.HoldsTypedText());
        QCOMPARE(edit.GetValue(), 12.0);
    }

    void aTakenOverFieldStartsFromItsText()
    {
        m_host->SetDlgItemText(presetEdit, "42,5");
        CNumEdit fresh;
        QVERIFY(fresh.SubclassDlgItem(presetEdit, m_host.get()));
        // Text found at takeover is passed on as it stands, with its comma; typed text would have
        // come back with a decimal point.
        QCOMPARE(fresh.GetValueText(), CString("42,5"));
        QCOMPARE(fresh.text(), QStringLiteral("42,5"));
        // A value given before keeps the field's text from replacing it.
        CNumEdit preset;
        // Set before the field is attached. The field still holds 42,5 at that moment, yet the
        // value must win and show as 1.500.
        preset.SetValue(1500);
        QVERIFY(preset.SubclassDlgItem(presetEdit, m_host.get()));
        QCOMPARE(preset.text(), QStringLiteral("1.500"));
        QCOMPARE(preset.GetValue(), 1500.0);
    }

    void comboEntriesAreSelectedByValue()
    {
        CComboBoxEx2 &combo = m_host->combo;
        for (const char *name : {"eins", "drei", "Drei-Komma", "vier"})
            combo.AddString(name);
        // Doubles are matched by their whole part and the first match wins: 3.9 counts as 3, which
        // finds 3.2 at index 1 and not the closer 3.7 or 4.0.
        combo.SelectByDouble(3.9, {1.5, 3.2, 3.7, 4.0});
        QCOMPARE(combo.GetCurSel(), 1);
        // Without a match the selection stays where it was.
        combo.SelectByDouble(9.0, {1.5, 3.2, 3.7, 4.0});
        QCOMPARE(combo.GetCurSel(), 1);
        // Negative values lose their fraction as well: -1.7 finds -1.2.
        combo.SelectByDouble(-1.7, {-1.2, 0.0});
        QCOMPARE(combo.GetCurSel(), 0);
        combo.SelectByInt(4, {1, 3, 3, 4});
        QCOMPARE(combo.GetCurSel(), 3);
        combo.SelectByText("Drei-Komma", {"eins", "drei", "Drei-Komma", "vier"});
        QCOMPARE(combo.GetCurSel(), 2);
        // Case counts: DREI does not find drei at index 1, and the selection stays at 2.
        combo.SelectByText("DREI", {"eins", "drei", "Drei-Komma", "vier"});
        QCOMPARE(combo.GetCurSel(), 2);
        // An index beyond the list selects the first entry.
        combo.SelectByInt(7, {1, 3, 3, 4, 5, 7});
        // The value 7 is found at index 5, but the combo has only four entries.
        QCOMPARE(combo.GetCurSel(), 0);
    }

    void theDefaultIsTheLastEntryMarkedOne()
    {
        CComboBoxEx2 &combo = m_host->combo;
        for (const char *name : {"a", "b", "c"})
            combo.AddString(name);
        combo.SetCurSel(0);
        // With no entry marked, the current selection is left alone.
        combo.SelectDefault();
        QCOMPARE(combo.GetCurSel(), 0);
        // Item data of 1 marks an entry as the default. Entries 1 and 2 are both marked, and the
        // later one wins.
        combo.SetItemData(1, 1);
        combo.SetItemData(2, 1);
        combo.SelectDefault();
        QCOMPARE(combo.GetCurSel(), 2);
    }

    void theListOpensTallerAndWider()
    {
        CComboBoxEx2 &combo = m_host->combo;
        for (int i = 0; i < 30; ++i)
            combo.AddString(CString(QString::number(i)));
        showActive();
        combo.ShowDropDown();
        const QWidget *list = combo.view()->window();
        // The popup is 15 pixels wider than the closed box. Box and list together are 200 pixels
        // high, so a box of 21 leaves 179 for the list.
        QCOMPARE(list->width(), combo.width() + 15);
        QCOMPARE(combo.GetDroppedListHeight(), 200 - combo.height());
        QCOMPARE(list->height(), 200 - combo.height());
        // Closes the popup before cleanup destroys the combo.
        combo.ShowDropDown(false);
    }
};

WL_TEST_MAIN(TestRamveroControls)
#include "tst_ramvero_controls.moc"
