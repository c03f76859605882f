/*
 * Builds a host dialog from an in-memory template with three report lists, drives them through
 * list calls, mouse clicks and keys, and checks the outcome through the same calls, Qt view
 * properties or painted pixels. The resource tables are installed once for the whole run, while
 * each test gets a new host, so rows and recorded notifications do not carry over. Notifications
 * end in one of two recorders: the host dialog, or a ClickList that has taken over one of the
 * host's lists. Tests that click headings or edit labels show the host first.
 */
#include "platform/mfc-ui/cdialog.h"
#include "platform/mfc-ui/cheaderctrl.h"
#include "platform/mfc-ui/clistctrl.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>

namespace {

enum : UINT {
    hostId = 410,
    reportList = 1301,
    editableList = 1302,
    fixedHeadingsList = 1303,
};

ResourceTables makeTables()
{
    ResourceTables tables;
    DialogTemplate host;
    host.caption = QStringLiteral("Listen");
    host.cx = 260;
    host.cy = 200;
    host.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    host.fontName = QStringLiteral("MS Sans Serif");
    // The three lists share this base, and each adds what its tests need: single selection, label
    // editing, or headings that do not react to clicks.
    const quint32 report = LVS_REPORT | WS_BORDER | WS_TABSTOP;
    host.controls = {
        DialogControl::Control("", reportList, "SysListView32", report | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 7,
                               240, 60),
        DialogControl::Control("", editableList, "SysListView32", report | LVS_EDITLABELS, 7, 70, 240, 60),
        DialogControl::Control("", fixedHeadingsList, "SysListView32", report | LVS_NOSORTHEADER, 7, 133, 240, 60),
        DialogControl::DefPushButton("OK", IDOK, 200, 180, 50, 14),
    };
    tables.dialogs.insert(hostId, host);
    return tables;
}

// The notifications a list sends its parent.
class Host : public CDialog
{
public:
    // Gives null when the id is unknown or belongs to a control that is not a CListCtrl.
    CListCtrl *list(UINT id) const { return dynamic_cast<CListCtrl *>(GetDlgItem(id)); }

    // Records every WM_NOTIFY and answers it here instead of passing it to CDialog. The return
    // value is the verdict on a label edit: 1 lets the list take the new text, 0 keeps the old
    // one. Tests switch it through takeEdits, which starts as false.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_NOTIFY)
            return CDialog::WindowProc(message, wParam, lParam);
        const auto *info = reinterpret_cast<const NMLVDISPINFO *>(lParam);
        codes << info->hdr.code;
        editedTexts << (info->item.pszText ? QString::fromLatin1(info->item.pszText) : QStringLiteral("<none>"));
        return takeEdits ? 1 : 0;
    }

    // Counts without calling the base class, so the dialog stays open and an Enter that slipped
    // out of a label editor shows up in the count.
    void OnOK() override { ++oks; }

    QVector<int> codes;
    QStringList editedTexts;
    bool takeEdits = false;
    int oks = 0;
};

// A list that hears its header's clicks and answers its own label edits.
class ClickList : public CListCtrl
{
public:
    QVector<QPair<int, int>> clicks;  // column, button
    QVector<int> codes;

protected:
    // Receives what the header sends to its parent, the list. Returning true marks the
    // notification as handled.
    bool OnNotify(WPARAM, LPARAM lParam, LRESULT *pResult) override
    {
        const auto *header = reinterpret_cast<const NMHEADER *>(lParam);
        codes << header->hdr.code;
        clicks.append({header->iItem, header->iButton});
        *pResult = 0;
        return true;
    }

    // Gets the list's own notifications before the host does. An edit with a text is answered with
    // 1 and handled here; one without a text returns false and is left unhandled.
    bool OnChildNotify(UINT, WPARAM, LPARAM lParam, LRESULT *pResult) override
    {
        auto *info = reinterpret_cast<NMLVDISPINFO *>(lParam);
        if (!info->item.pszText)
            return false;
        *pResult = 1;
        return true;
    }
};

// A header that paints its owner-drawn columns red and notes what it was asked to paint.
class DrawnHeader : public CHeaderCtrl
{
public:
    QVector<UINT> drawnColumns;

protected:
    // Noting the column as well as painting it lets a test prove both that the right column was
    // asked for and that the painting reached the screen image.
    void DrawItem(LPDRAWITEMSTRUCT item) override
    {
        drawnColumns << item->itemID;
        item->hDC->fillRect(item->rcItem.ToQRect(), Qt::red);
    }
};

CString headingOf(CHeaderCtrl *header, int column, int *format = nullptr)
{
    char text[255];
    HDITEM item;
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (!header->GetItem(column, &item))
        return CString("<none>");
    if (format)
        *format = item.fmt;
    return CString::FromCp1252(text, int(qstrlen(text)));
}

// The point is in the header's viewport coordinates, which is what the simulated clicks expect.
// With two columns of 80, the centre of column 1 lies at x = 80 + 40 = 120.
QPoint headingCentre(CHeaderCtrl *header, int column)
{
    return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
}

} // namespace

// The report list and its header: columns, rows with their data and states, selection, the
// header's clicks, a header taking another's place, owner-drawn headings and label editing.
class TestMfcUiListCtrl : public QObject
{
    Q_OBJECT

    ResourceTables m_tables = makeTables();
    // A ClickList that took over one of its lists is a local of the test function, so it is
    // destroyed before cleanup() resets the host.
    std::unique_ptr<Host> m_host;

    // Gives the list two columns and the rows EUR/1, DM/1,95583 and CHF/1,2 at indices 0 to 2. The
    // tests rely on these positions. The list must still be empty, as it is on a new host.
    CListCtrl *filledList(UINT id)
    {
        CListCtrl *list = m_host->list(id);
        list->InsertColumn(0, "Währung", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "1 EUR =", LVCFMT_RIGHT, 60);
        for (const char *name : {"EUR", "DM", "CHF"})
            list->InsertItem(list->GetItemCount(), name);
        list->SetItemText(0, 1, "1");
        list->SetItemText(1, 1, "1,95583");
        list->SetItemText(2, 1, "1,2");
        return list;
    }

    // A list of the host taken over by a ClickList, as DDX_Control does it.
    ClickList *takeOver(ClickList &list, UINT id)
    {
        list.SubclassDlgItem(id, m_host.get());
        return &list;
    }

private slots:
    // The tables are passed by address, so they are a member that outlives all tests, and
    // cleanupTestCase withdraws the pointer again.
    void initTestCase() { Resources::Install(&m_tables); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    // Create needs the installed tables to find the template under hostId. If it fails, Qt Test
    // skips the test function.
    void init()
    {
        m_host = std::make_unique<Host>();
        QVERIFY(m_host->Create(hostId, nullptr));
    }

    void cleanup() { m_host.reset(); }

    void templatesMakeReportListsWithTheirStyles()
    {
        CListCtrl *list = m_host->list(reportList);
        QVERIFY(list);
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        // Without LVS_SINGLESEL a list allows extended selection.
        QCOMPARE(m_host->list(editableList)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(list->GetHeaderCtrl()->GetItemCount(), 0);
        QVERIFY(list->GetHeaderCtrl()->sectionsClickable());
        QVERIFY(!m_host->list(fixedHeadingsList)->GetHeaderCtrl()->sectionsClickable());
        // The call returns the previous extended style, which is 0 on a new list.
        QCOMPARE(list->SetExtendedStyle(LVS_EX_GRIDLINES), 0U);
        QCOMPARE(list->GetExtendedStyle(), quint32(LVS_EX_GRIDLINES));
        // The client area leaves out the frame.
        CRect client;
        list->GetClientRect(&client);
        QCOMPARE(client.Width(), list->width() - 2 * list->frameWidth());
    }

    void columnsKeepHeadingsFormatsAndWidthsAlsoZero()
    {
        CListCtrl *list = filledList(reportList);
        // Index 5 lies past the end of the two existing columns, so the column is appended and
        // gets index 2.
        QCOMPARE(list->InsertColumn(5, "ID", LVCFMT_LEFT, 0), 2);
        // Inserting at 1 pushes the later columns along, giving the order Währung, Titel, 1 EUR =,
        // ID.
        QCOMPARE(list->InsertColumn(1, "Titel", LVCFMT_CENTER, 70), 1);
        CHeaderCtrl *header = list->GetHeaderCtrl();
        QCOMPARE(header->GetItemCount(), 4);
        int format = -1;
        QCOMPARE(headingOf(header, 0), CString("Währung"));
        QCOMPARE(headingOf(header, 1, &format), CString("Titel"));
        QCOMPARE(format, int(HDF_CENTER));
        QCOMPARE(headingOf(header, 2, &format), CString("1 EUR ="));
        QCOMPARE(format, int(HDF_RIGHT));
        QCOMPARE(list->GetColumnWidth(0), 80);
        // A width of 0 is kept as given and not replaced by a default; such a column exists but
        // takes no room.
        QCOMPARE(list->GetColumnWidth(3), 0);
        // The rows' texts moved with their column.
        QCOMPARE(list->GetItemText(1, 2), CString("1,95583"));
        // The inserted column starts without texts in the rows that were already there.
        QCOMPARE(list->GetItemText(1, 1), CString());
        QVERIFY(list->SetItemText(1, 3, "1"));
        // Column 4 is one past the last and row 7 is past the three rows. Setting reports failure,
        // and reading gives an empty string.
        QVERIFY(!list->SetItemText(1, 4, "x"));
        QVERIFY(!list->SetItemText(7, 0, "x"));
        QCOMPARE(list->GetItemText(7, 0), CString());
        // A short buffer takes what fits.
        char shortText[4];
        HDITEM item;
        item.mask = HDI_TEXT;
        item.pszText = shortText;
        // The size includes the terminating zero, so four bytes hold three characters of "1 EUR
        // =".
        item.cchTextMax = sizeof shortText;
        QVERIFY(header->GetItem(2, &item));
        QCOMPARE(QByteArray(shortText), QByteArray("1 E"));
    }

    void rowsCarryTextsImageDataAndStates()
    {
        CListCtrl *list = filledList(reportList);
        QCOMPARE(list->InsertItem(1, "CHF"), 1);
        // After the insertion at 1 the rows are EUR, CHF, DM, CHF. Index 99 is past the end, so
        // USD is appended as row 4.
        QCOMPARE(list->InsertItem(99, "USD"), 4);
        QCOMPARE(list->GetItemText(2, 0), CString("DM"));
        QVERIFY(list->SetItemData(2, 7));
        QCOMPARE(list->GetItemData(2), quintptr(7));
        // A row whose data was not set reports 0.
        QCOMPARE(list->GetItemData(0), quintptr(0));

        LVITEM item;
        item.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        item.iItem = 3;
        item.iImage = 4;
        item.lParam = 9;
        // Both numbers fall into the masks below: 0x0300 is overlay index 3 and 0x2000 is state
        // image 2. LVIS_FOCUSED is in the mask but not in the state, so the row must come back
        // without focus.
        item.state = LVIS_CUT | LVIS_SELECTED | 0x0300 | 0x2000;
        item.stateMask = LVIS_CUT | LVIS_SELECTED | LVIS_FOCUSED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;
        QVERIFY(list->SetItem(&item));
        LVITEM read;
        read.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
        read.iItem = 3;
        // The text is taken from column 1, while image, data and state belong to the row as a
        // whole.
        read.iSubItem = 1;
        char text[16];
        read.pszText = text;
        read.cchTextMax = sizeof text;
        // Asks for all sixteen state bits, so the comparison below would also catch a bit that was
        // not meant to be set.
        read.stateMask = 0xFFFF;
        QVERIFY(list->GetItem(&read));
        QCOMPARE(QByteArray(text), QByteArray("1,2"));
        QCOMPARE(read.iImage, 4);
        QCOMPARE(read.lParam, LPARAM(9));
        QCOMPARE(read.state, UINT(LVIS_CUT | LVIS_SELECTED | 0x0300 | 0x2000));
        QCOMPARE(list->GetItemState(3, LVIS_SELECTED), UINT(LVIS_SELECTED));
        read.iItem = 9;
        QVERIFY(!list->GetItem(&read));

        QVERIFY(list->DeleteItem(0));
        QCOMPARE(list->GetItemCount(), 4);
        // The row that moved up to 0 is the CHF inserted at index 1, not the original one.
        QCOMPARE(list->GetItemText(0, 0), CString("CHF"));
        QVERIFY(list->DeleteAllItems());
        QCOMPARE(list->GetItemCount(), 0);
    }

    void singleSelectionKeepsOneRowAndTheFocusIsApart()
    {
        CListCtrl *list = filledList(reportList);
        // The search starts behind the given index, so -1 begins at the first row. No match gives
        // -1.
        QCOMPARE(list->GetNextItem(-1, LVNI_SELECTED), -1);
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // In a single-selection list, selecting row 2 must drop the selection of row 0, hence the
        // count of 1.
        list->SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        QCOMPARE(list->GetSelectedCount(), 1U);
        QCOMPARE(list->GetNextItem(-1, LVNI_SELECTED), 2);
        // Row 2 is selected itself, but the search begins after it.
        QCOMPARE(list->GetNextItem(2, LVNI_SELECTED), -1);
        QCOMPARE(list->GetNextItem(-1, LVNI_FOCUSED), 2);
        QCOMPARE(list->GetNextItem(0, LVNI_ALL), 1);
        // Moving the focus to row 1 takes it from row 2 but leaves the selection there.
        list->SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
        QCOMPARE(list->GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), UINT(LVIS_SELECTED));
        // A bit named in the mask but absent from the state is cleared.
        list->SetItemState(2, 0, LVIS_SELECTED);
        QCOMPARE(list->GetSelectedCount(), 0U);

        CListCtrl *multiple = filledList(editableList);
        multiple->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        multiple->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        QCOMPARE(multiple->GetSelectedCount(), 2U);
    }

    void headingClicksNotifyTheListWithTheirButton()
    {
        ClickList clickList;
        ClickList *list = takeOver(clickList, reportList);
        list->InsertColumn(0, "Währung", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "Titel", LVCFMT_LEFT, 80);
        m_host->show();
        CHeaderCtrl *header = list->GetHeaderCtrl();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, headingCentre(header, 1));
        QTest::mouseClick(header->viewport(), Qt::RightButton, Qt::NoModifier, headingCentre(header, 0));
        QTest::mouseClick(header->viewport(), Qt::MiddleButton, Qt::NoModifier, headingCentre(header, 1));
        // The second number is the button: 0 for left, 1 for right, 2 for middle.
        const QVector<QPair<int, int>> expected = {{1, 0}, {0, 1}, {1, 2}};
        QCOMPARE(list->clicks, expected);
        // Three clicks give exactly three codes, so no other notification reached OnNotify on the
        // way.
        QCOMPARE(list->codes, QVector<int>(3, HDN_ITEMCLICKW));
        // Pressed on one heading and released on another is no click.
        QTest::mousePress(header->viewport(), Qt::RightButton, Qt::NoModifier, headingCentre(header, 0));
        QTest::mouseRelease(header->viewport(), Qt::RightButton, Qt::NoModifier, headingCentre(header, 1));
        QCOMPARE(list->clicks.size(), 3);

        // With LVS_NOSORTHEADER neither the left nor the right button may produce a click
        // notification.
        ClickList fixedList;
        takeOver(fixedList, fixedHeadingsList)->InsertColumn(0, "Fest", LVCFMT_LEFT, 80);
        CHeaderCtrl *fixedHeader = fixedList.GetHeaderCtrl();
        QTest::mouseClick(fixedHeader->viewport(), Qt::LeftButton, Qt::NoModifier, headingCentre(fixedHeader, 0));
        QTest::mouseClick(fixedHeader->viewport(), Qt::RightButton, Qt::NoModifier, headingCentre(fixedHeader, 0));
        QVERIFY(fixedList.clicks.isEmpty());
    }

    void aHeaderTakesAnothersPlaceWithItsColumns()
    {
        ClickList clickList;
        ClickList *list = takeOver(clickList, reportList);
        list->InsertColumn(0, "Währung", LVCFMT_LEFT, 80);
        list->InsertColumn(1, "1 EUR =", LVCFMT_RIGHT, 55);
        list->InsertItem(0, "DM");
        DrawnHeader header;
        // The list is a window but not a header, so it is refused, and the real header can still
        // be taken over afterwards.
        QVERIFY(!header.SubclassWindow(list));
        QVERIFY(header.SubclassWindow(list->GetHeaderCtrl()));
        // The list now hands out the new header, which has taken over the column count, headings,
        // widths and clickability of the old one.
        QCOMPARE(list->GetHeaderCtrl(), &header);
        QCOMPARE(header.GetItemCount(), 2);
        QCOMPARE(headingOf(&header, 0), CString("Währung"));
        QCOMPARE(header.sectionSize(1), 55);
        QVERIFY(header.sectionsClickable());

        // Owner-drawn columns are painted by DrawItem, the others as usual.
        HDITEM format;
        // With only the format in the mask, the heading's text and width stay as they are.
        format.mask = HDI_FORMAT;
        format.fmt = HDF_RIGHT | HDF_OWNERDRAW;
        QVERIFY(header.SetItem(1, &format));
        m_host->show();
        // The two columns need 80 + 55 = 135 pixels, so at 200 both headings lie inside the
        // grabbed image.
        header.resize(200, header.height());
        const QImage painted = header.grab().toImage();
        // One entry means DrawItem was called once, for column 1, and column 0 was left to the
        // usual painting.
        QCOMPARE(header.drawnColumns, QVector<UINT>{1});
        QCOMPARE(painted.pixelColor(headingCentre(&header, 1)), QColor(Qt::red));
        QVERIFY(painted.pixelColor(headingCentre(&header, 0)) != QColor(Qt::red));

        // Clicks still reach the list.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, headingCentre(&header, 0));
        QCOMPARE(list->clicks.size(), 1);
    }

    void labelEditsAreTakenOnlyWhenAnswered()
    {
        CListCtrl *list = filledList(editableList);
        // This list lacks LVS_EDITLABELS, so no edit may start.
        QVERIFY(!m_host->list(reportList)->EditLabel(0));
        m_host->show();
        m_host->activateWindow();
        // The editor is found through the application's focus widget, which needs the host to be
        // the active window.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));

        // Starts an edit, replaces the whole old text by typing and ends with the given key:
        // Return offers the text to the parent, Escape cancels.
        const auto editTo = [list](int item, const QString &text, Qt::Key key) {
            QVERIFY(list->EditLabel(item));
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editor);
            // Selecting everything makes the first typed character replace the old label instead
            // of adding to it.
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, key);
        };
        // The parent answers 0: the text stays.
        editTo(1, QStringLiteral("Mark"), Qt::Key_Return);
        QCOMPARE(list->GetItemText(1, 0), CString("DM"));
        // The same edit is repeated, so the parent's answer is the only thing that differs from
        // the refused one.
        m_host->takeEdits = true;
        editTo(1, QStringLiteral("Mark"), Qt::Key_Return);
        QCOMPARE(list->GetItemText(1, 0), CString("Mark"));
        // Escape cancels: the parent hears it without a text.
        editTo(2, QStringLiteral("Franken"), Qt::Key_Escape);
        QCOMPARE(list->GetItemText(2, 0), CString("CHF"));
        // Each of the three edits sent one notification, including the refused and the cancelled
        // one.
        QCOMPARE(m_host->codes, QVector<int>(3, LVN_ENDLABELEDITA));
        QCOMPARE(m_host->editedTexts, QStringList({"Mark", "Mark", "<none>"}));
        // Enter and Escape ended the edit, not the dialog.
        QCOMPARE(m_host->oks, 0);
        QVERIFY(m_host->isVisible());

        // A list that answers its own edits takes them without its parent.
        ClickList reflecting;
        takeOver(reflecting, reportList);
        // The template created this list without label editing, so the style has to be added
        // before EditLabel can succeed.
        reflecting.ModifyStyle(0, LVS_EDITLABELS);
        reflecting.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        reflecting.InsertItem(0, "alt");
        QVERIFY(reflecting.EditLabel(0));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("neu"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The text was accepted through the 1 that ClickList::OnChildNotify puts into its result.
        QCOMPARE(reflecting.GetItemText(0, 0), CString("neu"));
        // Still the three codes from the earlier edits, so the host did not hear of this one.
        QCOMPARE(m_host->codes.size(), 3);
    }
};

WL_TEST_MAIN(TestMfcUiListCtrl)
#include "tst_mfcui_listctrl.moc"
