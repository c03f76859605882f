/*
 * Tests a sortable report list, its header and an owner-drawn tab strip inside a small dialog
 * built from an in-memory template. For each test the dialog is created anew and its list is taken
 * over at once, while the tab control stays plain until a test takes it over. Sorting tests fill
 * the list with the same value in both columns, sort by call or by heading click, and read a
 * column back as strings. Painting tests compare single pixels of grabbed images, computed from
 * font and tab measurements.
 */
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/syscolor.h"
#include "ramvero/controls/cheaderctrlex.h"
#include "ramvero/controls/clistctrlex.h"
#include "ramvero/controls/ctabctrlex.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QLineEdit>

namespace {

enum : UINT { hostId = 520, listId = 1192, tabsId = 1193 };

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.caption = QStringLiteral("Liste");
    host.cx = 300;
    host.cy = 220;
    host.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    host.fontName = QStringLiteral("MS Sans Serif");
    // LVS_REPORT gives the list its header and LVS_EDITLABELS permits the label edits. The tab
    // control is created without the owner-draw style, so a test can see that the takeover adds
    // it.
    host.controls = {
        DialogControl::Control("", listId, "SysListView32",
                               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP,
                               7, 7, 286, 100),
        DialogControl::Control("", tabsId, "SysTabControl32", WS_TABSTOP, 7, 112, 286, 100),
    };
    tables.dialogs.insert(hostId, host);
    return tables;
}

// The middle of a heading in the coordinates of the header's viewport, which is where the click
// has to be sent. The left edge already allows for scrolling.
QPoint headingCentre(CHeaderCtrl *header, int column)
{
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
}

} // namespace

// The sortable report list and its header: the sort of either kind by the rows' own quicksort,
// heading clicks, rows travelling with their data and state, the sort arrow and label edits; and
// the painted tab strip.
class TestRamveroLists : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    // Owns the dialog with the original controls; m_list stands in for one of them and so has to
    // go first, both here by declaration order and in cleanup.
    std::unique_ptr<CDialog> m_host;
    std::unique_ptr<CListCtrlEx> m_list;

    // The list with the columns "Text" and "Zahl" (text and numeric) and one row per value.
    CListCtrlEx *list(const QStringList &values = QStringList())
    {
        // Call this once per test: it adds the columns and their kinds every time.
        m_list->InsertColumn(0, "Text", LVCFMT_LEFT, 100);
        m_list->InsertColumn(1, "Zahl", LVCFMT_RIGHT, 80);
        // The kinds are stored by position, in the order of the columns, and SortColumn chooses
        // text or numeric sorting by them.
        m_list->m_arrColumnKinds << CListCtrlEx::TextColumn << CListCtrlEx::NumericColumn;
        for (const QString &value : values) {
            // Inserting at the current count appends, so the rows keep the order of the values
            // until a sort changes it.
            const int row = m_list->InsertItem(m_list->GetItemCount(), CString(value));
            m_list->SetItemText(row, 1, CString(value));
        }
        return m_list.get();
    }

    // Reads a whole column from top to bottom, so an order can be compared in one step.
    static QStringList column(CListCtrlEx *list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, column).ToQString();
        return texts;
    }

    // Sends a real click to the header, so the path from the header's notification to the list's
    // sort is tested too.
    void clickHeading(int column, Qt::MouseButton button = Qt::LeftButton)
    {
        CHeaderCtrl *header = m_list->GetHeaderCtrl();
        QTest::mouseClick(header->viewport(), button, Qt::NoModifier, headingCentre(header, column));
    }

private slots:
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void init()
    {
        m_host = std::make_unique<CDialog>();
        QVERIFY(m_host->Create(hostId, nullptr));
        m_list = std::make_unique<CListCtrlEx>();
        // Replaces the template's plain list. A failed check here makes Qt Test skip the test
        // function.
        QVERIFY(m_list->SubclassDlgItem(listId, m_host.get()));
    }

    void cleanup()
    {
        // The list goes before the dialog it is attached to.
        m_list.reset();
        m_host.reset();
    }

    void takingOverAddsGridFullRowSelectionAndTheSortHeader()
    {
        QCOMPARE(m_list->GetExtendedStyle(),
                 quint32(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE));
        // The header is replaced along with the list; later tests rely on this when they cast it
        // without a check.
        QVERIFY(dynamic_cast<CHeaderCtrlEx *>(m_list->GetHeaderCtrl()));
        QCOMPARE(m_list->GetDlgCtrlID(), UINT(listId));
        // A column of -1 means that nothing has been sorted yet.
        QCOMPARE(m_list->GetSortColumn(), -1);
    }

    void columnsSortByTheirKind_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("sorted");
        // The same values are sorted in both columns to show the difference: as text 100 comes
        // before 9, because the first characters decide.
        const QStringList numbers = {"10", "9", "100"};
        QTest::newRow("numbers as numbers") << numbers << 1 << true << QStringList({"9", "10", "100"});
        QTest::newRow("numbers as text") << numbers << 0 << true << QStringList({"10", "100", "9"});
        QTest::newRow("numbers descending") << numbers << 1 << false << QStringList({"100", "10", "9"});
        QTest::newRow("text descending") << numbers << 0 << false << QStringList({"9", "100", "10"});
        // Byte order: capitals before small letters, umlauts after both.
        QTest::newRow("case and umlauts") << QStringList({"euro", "Öre", "Mark", "Franken"}) << 0 << true
                                          << QStringList({"Franken", "Mark", "euro", "Öre"});
        // Only the leading whole number counts; an empty cell is 0.
        QTest::newRow("factors by their whole part")
            << QStringList({"1,95583", "", "-3", " 7 DM", "2,5"}) << 1 << true
            << QStringList({"-3", "", "1,95583", "2,5", " 7 DM"});
        // Enough rows in mixed order to take the sort through several rounds of splitting.
        QTest::newRow("many rows") << QStringList({"5", "3", "8", "1", "9", "2", "7", "4", "6", "0"}) << 1 << true
                                   << QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    }

    void columnsSortByTheirKind()
    {
        QFETCH(QStringList, values);
        QFETCH(int, sortColumn);
        QFETCH(bool, ascending);
        QFETCH(QStringList, sorted);
        CListCtrlEx *sortable = list(values);
        // SortColumn reports true when it has sorted; for an empty or one-row list it would
        // refuse.
        QVERIFY(sortable->SortColumn(sortColumn, ascending));
        QCOMPARE(column(sortable, sortColumn), sorted);
        // Both cells of a row stay together.
        QCOMPARE(column(sortable, 1 - sortColumn), sorted);
        auto *header = static_cast<CHeaderCtrlEx *>(sortable->GetHeaderCtrl());
        // The header must carry the mark for the same column and direction as the list.
        QCOMPARE(header->GetSortColumn(), sortColumn);
        QCOMPARE(header->IsSortAscending(), ascending);
    }

    void equalKeysAreNotSwapped()
    {
        CListCtrlEx *sortable = list({"2", "2", "2"});
        // The rows look alike, so their item data 10, 11 and 12 serves to tell them apart.
        for (int row = 0; row < 3; ++row)
            sortable->SetItemData(row, quintptr(row + 10));
        // The sort counts as done even though no row has to move.
        QVERIFY(sortable->SortNumericItems(1, true));
        QCOMPARE(sortable->GetItemData(0), quintptr(10));
        QCOMPARE(sortable->GetItemData(1), quintptr(11));
        QCOMPARE(sortable->GetItemData(2), quintptr(12));
    }

    void nothingToSortLeavesListAndMark()
    {
        // A single row leaves nothing to sort, so each call returns false and the header gets no
        // mark.
        CListCtrlEx *sortable = list({"7"});
        QVERIFY(!sortable->SortColumn(1, true));
        QVERIFY(!sortable->SortItems(2, true));
        QVERIFY(!sortable->SortItems(0, true, 1, 1));
        auto *header = static_cast<CHeaderCtrlEx *>(sortable->GetHeaderCtrl());
        QCOMPARE(header->GetSortColumn(), -1);
        // With a second row the row count no longer stands in the way; the next refusal is due to
        // column 5, which does not exist.
        sortable->InsertItem(1, "3");
        QVERIFY(!sortable->SortItems(5, true));
        QCOMPARE(header->GetSortColumn(), -1);
    }

    void rowsTakeTheirImageDataAndStateAlong()
    {
        CListCtrlEx *sortable = list({"30", "10", "20"});
        for (int row = 0; row < 3; ++row) {
            LVITEM item;
            item.mask = LVIF_IMAGE | LVIF_PARAM;
            item.iItem = row;
            // Image and data are numbered by the original row: "30" has image 1 and data 10, "10"
            // has 2 and 20, "20" has 3 and 30.
            item.iImage = row + 1;
            item.lParam = (row + 1) * 10;
            sortable->SetItem(&item);
        }
        // Only the first row gets any state. The bits 0x0200 lie in the overlay mask, which must
        // be named in the mask argument for them to be set.
        sortable->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | 0x0200,
                               LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | LVIS_OVERLAYMASK);
        QVERIFY(sortable->SortNumericItems(1, true));
        QCOMPARE(column(sortable, 0), QStringList({"10", "20", "30"}));
        // Expected after sorting to 10, 20, 30: the original rows 1, 2 and 0, with their own data
        // and images.
        const LPARAM data[] = {20, 30, 10};
        const int images[] = {2, 3, 1};
        for (int row = 0; row < 3; ++row) {
            LVITEM item;
            item.mask = LVIF_IMAGE | LVIF_PARAM;
            item.iItem = row;
            QVERIFY(sortable->GetItem(&item));
            QCOMPARE(item.lParam, data[row]);
            QCOMPARE(item.iImage, images[row]);
        }
        // The row "30" moved from first to last place and must have taken selection and focus with
        // it.
        QCOMPARE(sortable->GetNextItem(-1, LVNI_SELECTED), 2);
        QCOMPARE(sortable->GetNextItem(-1, LVNI_FOCUSED), 2);
        QCOMPARE(sortable->GetItemState(2, LVIS_CUT | LVIS_OVERLAYMASK), UINT(LVIS_CUT | 0x0200));
        // No state may stay behind at the old place, and the selection must be moved, not doubled.
        QCOMPARE(sortable->GetItemState(0, 0xFFFF), 0U);
        QCOMPARE(sortable->GetSelectedCount(), 1U);
    }

    void headingClicksSortAscendingThenToggle()
    {
        CListCtrlEx *sortable = list({"10", "9", "100"});
        // The header has to be visible and laid out before a click can hit a heading.
        m_host->show();
        clickHeading(1);
        QCOMPARE(column(sortable, 1), QStringList({"9", "10", "100"}));
        QVERIFY(sortable->IsSortAscending());
        // A second click on the sorted heading turns the direction round.
        clickHeading(1);
        QCOMPARE(column(sortable, 1), QStringList({"100", "10", "9"}));
        QVERIFY(!sortable->IsSortAscending());
        // Another heading starts ascending.
        clickHeading(0);
        QCOMPARE(column(sortable, 0), QStringList({"10", "100", "9"}));
        QCOMPARE(sortable->GetSortColumn(), 0);
        QVERIFY(sortable->IsSortAscending());
        // Other buttons are ignored.
        clickHeading(1, Qt::RightButton);
        clickHeading(1, Qt::MiddleButton);
        QCOMPARE(column(sortable, 0), QStringList({"10", "100", "9"}));
        QCOMPARE(sortable->GetSortColumn(), 0);
        // The ANSI form of the click counts the same.
        NMHEADER click;
        click.hdr.hwndFrom = sortable->GetHeaderCtrl();
        // The notification is sent straight to the list, as its header would send it. Column 0 is
        // already sorted in ascending order, so this click must turn it to descending.
        click.hdr.code = HDN_ITEMCLICKA;
        click.iItem = 0;
        sortable->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
        QCOMPARE(column(sortable, 0), QStringList({"9", "100", "10"}));
    }

    void theSortedColumnShowsItsArrow()
    {
        CListCtrlEx *sortable = list({"2", "1"});
        auto *header = static_cast<CHeaderCtrlEx *>(sortable->GetHeaderCtrl());
        m_host->show();
        // Taken before the first sort, as the picture of a header without an arrow.
        const QImage plain = header->grab().toImage();
        QVERIFY(sortable->SortColumn(1, true));
        HDITEM format;
        format.mask = HDI_FORMAT;
        header->GetItem(1, &format);
        // Sorting adds the owner-draw flag and must keep the right alignment the column was
        // inserted with.
        QCOMPARE(format.fmt, int(HDF_RIGHT | HDF_OWNERDRAW));
        const QImage ascending = header->grab().toImage();
        QVERIFY(sortable->SortColumn(1, false));
        const QImage descending = header->grab().toImage();
        QVERIFY(ascending != plain);
        QVERIFY(ascending != descending);

        // The shadow edge of the arrow: from (r - 5o/2 - 1, b - o - 1) up to (r - 2o, o - 2) when
        // ascending; from (r - 2o - 1, b - o) up to (r - 5o/2 - 1, o - 1) when descending.
        const int o = 2 * QFontMetrics(header->font()).horizontalAdvance(QLatin1Char(' '));
        // The arrow is measured from the right edge of the heading, r, with o as two space widths.
        // With o = 8, r = 180 and b = 20 the ascending edge starts at (159, 11), and the
        // descending one runs from (163, 12) to (164, 7).
        const int r = header->sectionViewportPosition(1) + header->sectionSize(1);
        const int b = header->height();
        const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
        QCOMPARE(ascending.pixelColor(r - 5 * o / 2 - 1, b - o - 1), shadow);
        QCOMPARE(descending.pixelColor(r - 2 * o - 1, b - o), shadow);
        QCOMPARE(descending.pixelColor(r - 2 * o, o - 1), shadow);
        // The same point without an arrow must differ, or the checks above would prove nothing.
        QVERIFY(plain.pixelColor(r - 5 * o / 2 - 1, b - o - 1) != shadow);

        // Marking another column keeps the owner-drawn format of the first.
        QCOMPARE(header->SetSortImage(0, true), 1);
        // Reads column 1 again, which has just lost the arrow to column 0.
        header->GetItem(1, &format);
        QVERIFY(format.fmt & HDF_OWNERDRAW);
        // The mark has moved. SetSortImage itself returned 1, the column that was marked before.
        QCOMPARE(header->GetSortColumn(), 0);
    }

    void aTabStripTakesOverWithItsTabs()
    {
        auto *plain = dynamic_cast<CTabCtrl *>(m_host->GetDlgItem(tabsId));
        plain->InsertItem(0, "Baupreise");
        plain->InsertItem(1, "Preise / Faktoren");
        // Tabs and selection are set on the plain control, before the takeover, so the test can
        // see them carried over.
        plain->SetCurSel(1);
        CTabCtrlEx strip;
        QVERIFY(strip.SubclassWindow(plain));
        // The dialog must find the new object under the old id.
        QCOMPARE(m_host->GetDlgItem(tabsId), &strip);
        QVERIFY(strip.GetStyle() & TCS_OWNERDRAWFIXED);
        QCOMPARE(strip.GetItemCount(), 2);
        QCOMPARE(strip.GetCurSel(), 1);
        QCOMPARE(strip.GetCaption(0), CString("Baupreise"));
        const CString longCaption("Mehr- und Minderkostenfaktoren für Gründung, Lage und Konjunktur");
        strip.InsertItem(2, longCaption);
        // A longer caption is cut to its first 48 characters when it is inserted.
        QCOMPARE(strip.GetCaption(2), longCaption.Left(48));
    }

    void theTabStripIsPaintedInPaleYellow()
    {
        auto *plain = dynamic_cast<CTabCtrl *>(m_host->GetDlgItem(tabsId));
        plain->InsertItem(0, "Baupreise");
        plain->InsertItem(1, "Prozentsätze");
        plain->SetCurSel(0);
        CTabCtrlEx strip;
        QVERIFY(strip.SubclassWindow(plain));
        m_host->show();
        const QImage painted = strip.grab().toImage();
        const QColor paleYellow(254, 254, 220);
        CRect selected, other;
        strip.GetItemRect(0, &selected);
        strip.GetItemRect(1, &other);
        // The display area with its raised outer and sunken inner frame.
        QCOMPARE(painted.pixelColor(strip.width() / 2, strip.height() - 10), paleYellow);
        // The display area begins where the tabs end, so this row is its upper frame line.
        const int top = selected.bottom;
        const QColor light = ToQColor(GetSysColor(COLOR_3DLIGHT));
        const QColor shadow = ToQColor(GetSysColor(COLOR_BTNSHADOW));
        // Measured 10 pixels to the right of the last tab, where no tab covers the frame: the
        // light outer line on top, the shadow line directly below it.
        QCOMPARE(painted.pixelColor(other.right + 10, top), light);
        QCOMPARE(painted.pixelColor(other.right + 10, top + 1), shadow);
        // The outer frame is light on the left and dark on the right, which makes it look raised.
        QCOMPARE(painted.pixelColor(0, strip.height() / 2), light);
        QCOMPARE(painted.pixelColor(strip.width() - 1, strip.height() / 2), shadow);
        // The selected tab opens into the display area; the other one does not.
        QCOMPARE(painted.pixelColor(selected.CenterPoint().x, top), paleYellow);
        QCOMPARE(painted.pixelColor(other.CenterPoint().x, top), light);
        // Captions: blue on the selected tab, black on the other.
        const auto inks = [&painted](const CRect &tab) {
            int blue = 0, black = 0;
            for (int y = tab.top; y < tab.bottom; ++y) {
                for (int x = tab.left; x < tab.right; ++x) {
                    const QColor pixel = painted.pixelColor(x, y);
                    // The limits leave room for smoothed letters. The background (254, 254, 220)
                    // also has a blue above 200, but its red and green keep it from being counted
                    // as blue ink.
                    if (pixel.blue() > 200 && pixel.red() < 100 && pixel.green() < 100)
                        ++blue;
                    else if (pixel.red() < 60 && pixel.green() < 60 && pixel.blue() < 60)
                        ++black;
                }
            }
            return qMakePair(blue, black);
        };
        QVERIFY(inks(selected).first > 0);
        // Each tab must be free of the other's ink, so a caption drawn in both colours would fail.
        QCOMPARE(inks(selected).second, 0);
        QCOMPARE(inks(other).first, 0);
        QVERIFY(inks(other).second > 0);
    }

    void aLabelEditTakesTheNewText()
    {
        CListCtrlEx *editable = list({"DM", "EUR"});
        m_host->show();
        // The editor is found through the focus widget, and there is none unless the window is
        // active.
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        // EditLabel opens a line edit over the row and gives it the focus.
        QVERIFY(editable->EditLabel(1));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Euro"));
        // Return takes the new text into the list.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(editable->GetItemText(1, 0), CString("Euro"));
        QVERIFY(editable->EditLabel(0));
        // The second edit has its own editor, so the pointer is fetched again and not reused.
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Mark"));
        // Escape drops the text, and the row keeps DM.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(editable->GetItemText(0, 0), CString("DM"));
    }
};

// The moc file is included after this line because the class with Q_OBJECT is declared in a source
// file and not in a header.
WL_TEST_MAIN(TestRamveroLists)
#include "tst_ramvero_lists.moc"
