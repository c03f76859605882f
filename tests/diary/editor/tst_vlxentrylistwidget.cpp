/*
 * Runs the report list widget against a real document that is saved to a temporary folder and
 * opened from there. The document's model supplies the rows, the list shows them in its table
 * view, and a move to another row leaves as direct signals and as posted bus events, which the
 * tests deliver by hand to check their order. Further tests cover the pie menu, sorting, reopening
 * and a project of 700 reports that is read in parts. The list has to be told of an open document
 * before its view has a model, which openList does.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxentrylistwidget.h"
#include "diary/editor/vlxtableview.h"
#include "platform/piemenu/qtpiemenu.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/editor/buslistener.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using platform::piemenu::QtPieMenu;
using projectfixture::Report;

namespace {

// Numbered descending, as the list sorts them, rows 0 to 3 hold the ids 4, 3, 2, 1.
const QVector<Report> Reports{
    {QStringLiteral("001"), true, QDate(2014, 11, 3)},
    {QStringLiteral("002 (Entwurf)"), false, QDate(2014, 11, 18)},
    {QStringLiteral("003"), true, QDate(2014, 11, 22)},
    {QStringLiteral("004 (Entwurf)"), false, QDate(2014, 11, 24)},
};

// In the order of the pie menu's items, so that the index here is also the item number: 0
// displays, 4 deletes, 5 mails. The tests rely on this when they compare the spies with the
// activated item.
const char *const PieSignals[] = {SIGNAL(doEntryAllDisplay(int)), SIGNAL(doEntryAllPrint(int)),
                                  SIGNAL(doEntryAllPdf(int)),     SIGNAL(doEntryAllCopy(int)),
                                  SIGNAL(doEntryAllDelete(int)),  SIGNAL(doEntryAllMail(int))};

// Delivers what has been posted so far without running the event loop, so a test can look at the
// state before and after the bus events.
void processBus()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

// QFETCH and addColumn need the vector as a metatype. The macro specialises a Qt template and
// therefore stands at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(QVector<projectfixture::Report>)

class TestVLXEntryListWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_file;
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<VLXDocument> m_document;
    std::unique_ptr<VLXEntryListWidget> m_list;

    VLXTableView *view() { return m_list->findChild<VLXTableView *>(QStringLiteral("tableViewEntriesAll")); }
    QtPieMenu *pieMenu() { return m_list->findChild<QtPieMenu *>(); }
    // Asked from the document at each use and not kept, because a test that closes and reopens the
    // document must see the model of the new opening.
    VLXAllEntryTableModel *entries() { return m_document->modelEntryAll(); }
    int column(const char *field) { return entries()->fieldIndex(QLatin1String(field)); }
    QVariant value(int row, const char *field) { return entries()->record(row).value(QLatin1String(field)); }

    // The numbers as the list shows them.
    QStringList numbers()
    {
        QStringList result;
        for (int row = 0; row < entries()->rowCount(); ++row)
            result << entries()->index(row, column("number")).data().toString();
        return result;
    }

    // The numbers as the rows hold them.
    QVariantList heldNumbers()
    {
        QVariantList result;
        for (int row = 0; row < entries()->rowCount(); ++row)
            result << entries()->heldValue(row, QStringLiteral("number"));
        return result;
    }

    // The list on the open document, as the main window shows it.
    void openList()
    {
        // The fixed size gives the width and scroll checks a known room. The list is shown and
        // exposed before it gets the document, so the columns are laid out in a visible view. The
        // slot is called directly because the document was opened without the list hearing of it.
        m_list->resize(300, 400);
        m_list->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        m_list->slotDocumentOpened(m_document.get());
        processBus();
    }

    // Reports numbered 001 to count, locked.
    static QVector<Report> manyReports(int count)
    {
        QVector<Report> many;
        // Padded to three digits so that sorting by text equals sorting by number: 7 becomes 007.
        // In descending order row r then holds the number count - r, which the tests on long lists
        // use for their expected values.
        for (int number = 1; number <= count; ++number)
            many.append({QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')), true});
        return many;
    }

    // The document saved with these reports and opened again, the list not told of it yet.
    void reopenWith(const QVector<Report> &reports)
    {
        // The reports must be in the file before the document closes, since the second open reads
        // them from there. The connection is cut before that open, so that a test can look at the
        // model first and call openList when it is ready.
        projectfixture::setReports(m_document.get(), reports);
        QCOMPARE(m_document->saveDocument(QString()), 0);
        QVERIFY(m_document->closeDocument());
        disconnect(m_document.get(), &VLXDocument::documentOpened, m_list.get(), nullptr);
        QVERIFY(m_document->openDocument(m_file));
    }

    // Makes row current as a selection in the view would; its own bus event is handled.
    void selectRow(int row)
    {
        // The event is delivered here so that a listener or spy created afterwards records just
        // the step under test.
        view()->setCurrentIndex(entries()->index(row, column("number")));
        processBus();
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        // The data rows of one test share this file name. That works because cleanup removes the
        // file after each row.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1String(".wl2");
        m_file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!m_file.isEmpty());
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(m_file));
        projectfixture::setReports(m_document.get(), Reports);
        documentModified = false;
        m_list = std::make_unique<VLXEntryListWidget>();
        // Connected after the open above, so the list still knows no document when a test starts;
        // openList tells it. A later close or open of the same document reaches it through these
        // connections.
        connect(m_document.get(), &VLXDocument::documentOpened, m_list.get(), &VLXEntryListWidget::slotDocumentOpened);
        connect(m_document.get(), &VLXDocument::documentClosed, m_list.get(), &VLXEntryListWidget::slotDocumentClosed);
    }

    void cleanup()
    {
        // The document closes while the list is still connected and can let go of the model. The
        // list is destroyed before the document it shows, and events still posted are delivered
        // before the next test. An answer left over in the scripted dialogs means that an expected
        // dialog did not appear.
        m_document->closeDocument();
        m_list.reset();
        m_document.reset();
        processBus();
        QCOMPARE(m_dialogs->pendingAnswers(), 0);
        m_dialogs.reset();
        QFile::remove(m_file);
    }

    void construction()
    {
        QCOMPARE(m_list->objectName(), QStringLiteral("VLXEntryListWidgetClass"));
        QCOMPARE(m_list->size(), QSize(159, 439));
        auto *layout = m_list->findChild<QVBoxLayout *>(QStringLiteral("vboxLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QVERIFY(m_list->windowTitle().isEmpty());

        VLXTableView *table = view();
        QVERIFY(table);
        QCOMPARE(int(table->editTriggers()), int(QAbstractItemView::NoEditTriggers));
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(table->horizontalHeader()->sectionsClickable());
        QVERIFY(table->horizontalHeader()->isSortIndicatorShown());
        const QList<QToolButton *> buttons = table->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 3);
        // The view brings three tool buttons of its own, which stay hidden in this list.
        for (QToolButton *button : buttons)
            QVERIFY(button->isHidden());

        QtPieMenu *menu = pieMenu();
        QVERIFY(menu);
        QVERIFY(menu->isHidden());
        QCOMPARE(menu->innerRadius(), 10);
        QCOMPARE(menu->outerRadius(), 75);
        // The order matters: an item's position is the number passed to activateItem, and it
        // matches PieSignals.
        const QStringList icons{"icon-baubericht-anzeigen", "icon-datei-drucken-aktuellen", "icon-datei-pdf",
                                "icon-baubericht-kopieren", "icon-baubericht-loeschen",
                                "icon-baubericht-senden-email"};
        QCOMPARE(menu->count(), icons.size());
        for (int item = 0; item < icons.size(); ++item) {
            const QImage expected =
                QIcon(QStringLiteral(":/VLXMainWindow/Resources/%1.png").arg(icons.at(item))).pixmap(24).toImage();
            // Without this check a missing resource would give a null image, and that would equal
            // the null image of an item without an icon.
            QVERIFY2(!expected.isNull(), qPrintable(icons.at(item)));
            QCOMPARE(menu->itemIcon(item).pixmap(24).toImage(), expected);
        }

        WlEventsController *bus = WlEventsController::instance();
        // Kept because m_list is empty after the reset. The bus is then asked about the old
        // address, which shows that the destroyed list has left its subscription to 1002.
        QObject *address = m_list.get();
        QVERIFY(bus->isSubscribed(address, 1002));
        m_list.reset();
        QVERIFY(!bus->isSubscribed(address, 1002));
    }

    void openedDocumentShowsNumberAndDateByNumberDescending()
    {
        openList();
        VLXTableView *table = view();
        QCOMPARE(table->model(), entries());
        QStringList visible;
        for (int c = 0; c < entries()->columnCount(); ++c) {
            if (!table->isColumnHidden(c))
                visible << entries()->record().fieldName(c);
        }
        // Names are taken in the model's column order. The other columns, such as locked, stay in
        // the model for the code to read and are hidden in the view.
        QCOMPARE(visible, QStringList({"number", "inspection_date"}));
        QVERIFY(table->isColumnHidden(column("locked")));
        // The last section stretches over what the rule leaves for the scroll bar's side.
        const int numberWidth = table->columnWidth(column("number"));
        const int dateWidth = table->columnWidth(column("inspection_date"));
        QVERIFY2(qAbs(numberWidth - dateWidth) <= 6, qPrintable(QStringLiteral("%1 %2").arg(numberWidth).arg(dateWidth)));
        QVERIFY(numberWidth > 50);

        QHeaderView *header = table->horizontalHeader();
        QCOMPARE(header->sortIndicatorSection(), column("number"));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(numbers(), QStringList({"004 (Entwurf)", "003", "002 (Entwurf)", "001"}));
    }

    // A finished report loses the draft suffix, a draft gains it.
    void openingCorrectsDisplayNumbers()
    {
        // Stored text and lock state contradict each other in the first two reports: the locked
        // 001 carries the suffix and the unlocked 002 lacks it. Report 003 already agrees and
        // stays as it is.
        projectfixture::setReports(m_document.get(), {{"001 (Entwurf)", true}, {"002", false}, {"003", true}});
        openList();
        QCOMPARE(numbers(), QStringList({"003", "002 (Entwurf)", "001"}));
    }

    void keyboardMovePostsNavigationInOrder_data()
    {
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QDate>("announced");
        QTest::newRow("dated") << "2014-11-22" << QDate(2014, 11, 22);
        // An unreadable date suppresses the date signal alone; the three bus events are expected
        // in both rows.
        QTest::newRow("date not read as yyyy-MM-dd") << "22.11.2014" << QDate();
    }

    void keyboardMovePostsNavigationInOrder()
    {
        QFETCH(QString, storedDate);
        QFETCH(QDate, announced);
        // Id 3 sits in row 1, the row that the down key reaches from row 0. The date is stored
        // before the list opens.
        projectfixture::execute(m_document.get(),
                                {QStringLiteral("UPDATE entry SET inspection_date = '%1' WHERE id = 3").arg(storedDate)});
        openList();
        selectRow(0);
        QSignalSpy dates(m_list.get(), &VLXEntryListWidget::dateSelected);
        BusListener bus({1001, 1007, 1008});

        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_Down);
        QCOMPARE(view()->currentIndex().row(), 1);
        // Signals are direct, the bus events come later.
        QCOMPARE(dates.size(), announced.isValid() ? 1 : 0);
        if (announced.isValid())
            QCOMPARE(dates.first().first().toDate(), announced);
        QVERIFY(bus.received.isEmpty());

        processBus();
        // The move from row 0 to row 1 gives 1007 with 4, the id of the report left, then 1001
        // with the new row 1, then 1008 with 3, the id of the report reached.
        QCOMPARE(bus.types, QVector<int>({1007, 1001, 1008}));
        QCOMPARE(bus.received, QVector<QVariantList>({{4}, {1}, {3}}));
    }

    // The first selection in a fresh view reaches the list by the click, after the view's own row event.
    void firstClickNavigatesOnce()
    {
        openList();
        QSignalSpy dates(m_list.get(), &VLXEntryListWidget::dateSelected);
        BusListener bus({1001, 1007, 1008});
        QWidget *viewport = view()->viewport();
        const QPoint cell = view()->visualRect(entries()->index(2, column("number"))).center();

        // Press and release are sent apart so that the events posted by the press are delivered
        // before the release completes the click.
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        processBus();
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        processBus();
        QCOMPARE(bus.types, QVector<int>({1007, 1001, 1008}));
        // No row was current before, so there is no report to leave and the first event carries a
        // null value. The two values 2 that follow differ in meaning: the row, and the id, which
        // in row 2 happens to be 2 as well.
        QVERIFY(bus.received.at(0).at(0).isNull());
        QCOMPARE(bus.received.at(1), QVariantList{2});
        QCOMPARE(bus.received.at(2), QVariantList{2});
        QCOMPARE(dates.size(), 1);
        QCOMPARE(dates.first().first().toDate(), QDate(2014, 11, 18));

        // Clicking the row that is already current must not navigate again, so both counts stay
        // where they were.
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, cell);
        processBus();
        QCOMPARE(bus.types.size(), 3);
        QCOMPARE(dates.size(), 1);
    }

    // Every table view posts its row changes; the lock state follows only the list's own current row.
    void lockStateFollowsTheListsRow_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("listRow");
        QTest::addColumn<int>("eventRow");
        QTest::addColumn<int>("eventPrevious");
        QTest::addColumn<QString>("expected");
        // Rows 1 and 0 hold a locked and an unlocked report. The event counts when its row equals
        // the list's current row, here 1 and 1, then 0 and 0.
        QTest::newRow("finished report") << true << 1 << 1 << 0 << "locked";
        QTest::newRow("draft") << true << 0 << 0 << -1 << "unlocked";
        // The list stands on row 0 while the event names row 2, as a change in another table
        // would, so neither signal is expected.
        QTest::newRow("sub-table row 2") << true << 0 << 2 << -1 << "";
        QTest::newRow("sub-table row of a finished report") << true << 0 << 3 << 0 << "";
        QTest::newRow("no document") << false << -1 << -1 << -1 << "";
    }

    void lockStateFollowsTheListsRow()
    {
        QFETCH(bool, open);
        QFETCH(int, listRow);
        QFETCH(int, eventRow);
        QFETCH(int, eventPrevious);
        QFETCH(QString, expected);
        if (open) {
            openList();
            // The row is selected and its events delivered before the spies exist; otherwise its
            // own lock signal would be counted along with that of the event posted below.
            selectRow(listRow);
        }
        QSignalSpy locked(m_list.get(), &VLXEntryListWidget::rowChangedToLockedEntry);
        QSignalSpy unlocked(m_list.get(), &VLXEntryListWidget::rowChangedToUnlockedEntry);
        WlEventsController::instance()->post(1002, eventRow, eventPrevious);
        processBus();
        QCOMPARE(locked.size(), expected == "locked" ? 1 : 0);
        QCOMPARE(unlocked.size(), expected == "unlocked" ? 1 : 0);
    }

    void pieMenuItemEmitsOnceWithTheRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("deleteEnabled");
        // Deleting is enabled for drafts, which are rows 0 and 2, and disabled for the finished
        // reports in rows 1 and 3.
        QTest::newRow("show draft") << 0 << 0 << true;
        QTest::newRow("print finished") << 1 << 1 << false;
        QTest::newRow("pdf") << 1 << 2 << false;
        QTest::newRow("copy") << 3 << 3 << false;
        QTest::newRow("delete draft") << 2 << 4 << true;
        QTest::newRow("mail") << 0 << 5 << true;
    }

    void pieMenuItemEmitsOnceWithTheRow()
    {
        QFETCH(int, row);
        QFETCH(int, item);
        QFETCH(bool, deleteEnabled);
        openList();
        selectRow(row);
        // A QSignalSpy can't be copied, so the vector holds pointers. Spying on all six signals
        // shows that an item emits its own and none of the others.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char *signal : PieSignals)
            spies.push_back(std::make_unique<QSignalSpy>(m_list.get(), signal));

        // The menu is expected centred on the cursor and not on the pressed cell. A fixed point
        // well inside the screen leaves room for its radius of 75.
        QCursor::setPos(QPoint(500, 400));
        QTest::mousePress(view()->viewport(), Qt::RightButton, Qt::NoModifier,
                          view()->visualRect(view()->currentIndex()).center());
        QtPieMenu *menu = pieMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->geometry().center(), QCursor::pos());
        QCOMPARE(menu->isItemEnabled(4), deleteEnabled);

        menu->activateItem(item);
        QVERIFY(menu->isHidden());
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(spies.at(i)->size(), i == item ? 1 : 0);
            if (i == item)
                QCOMPARE(spies.at(i)->first().first().toInt(), row);
        }
        // The menu has closed, so activating the same item again must not emit a second time.
        menu->activateItem(item);
        QCOMPARE(spies.at(item)->size(), 1);
    }

    // The menu concerns the row right-clicked, which becomes current first and so moves the editor there; a click
    // beside the rows leaves the current one.
    void rightClickMakesTheRowCurrentFirst_data()
    {
        QTest::addColumn<int>("clicked");   // -1: below the rows
        QTest::addColumn<int>("pieRow");
        QTest::newRow("another row") << 2 << 2;
        QTest::newRow("the current row") << 0 << 0;
        QTest::newRow("below the rows") << -1 << 0;
    }

    void rightClickMakesTheRowCurrentFirst()
    {
        QFETCH(int, clicked);
        QFETCH(int, pieRow);
        openList();
        selectRow(0);
        BusListener chosen(1001);
        QSignalSpy deletes(m_list.get(), &VLXEntryListWidget::doEntryAllDelete);
        // The four rows don't fill the height of the list, so a point 5 pixels above the lower
        // edge lies beneath the last of them.
        const QPoint position = clicked == -1 ? QPoint(5, view()->viewport()->height() - 5)
                                              : view()->visualRect(entries()->index(clicked, column("number"))).center();
        QTest::mousePress(view()->viewport(), Qt::RightButton, Qt::NoModifier, position);
        processBus();
        QVERIFY(pieMenu()->isVisible());
        QCOMPARE(view()->currentIndex().row(), pieRow);
        QCOMPARE(view()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view()->selectionModel()->selectedRows().first().row(), pieRow);
        // Row 0 is already current in the other two cases, so nothing is posted there; just the
        // move to row 2 gives an event.
        QCOMPARE(chosen.received, clicked == 2 ? QVector<QVariantList>{{2}} : QVector<QVariantList>());
        pieMenu()->activateItem(4);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().first().toInt(), pieRow);
    }

    void deleteOfAFinishedReportIsInert()
    {
        openList();
        selectRow(1);
        QSignalSpy deletes(m_list.get(), &VLXEntryListWidget::doEntryAllDelete);
        m_list->display_piemenu(view()->currentIndex());
        pieMenu()->activateItem(4);
        QVERIFY(deletes.isEmpty());
        // A disabled item does not close the menu either, which is why the test hides it itself.
        QVERIFY(pieMenu()->isVisible());
        pieMenu()->hide();
    }

    // Sorting by a header click lets the shown report store its edits while the rows are still in place.
    void headerClickAsksForSubmitBeforeSorting()
    {
        openList();
        QStringList orderWhenAsked;
        // Takes the order at the moment the document asks for the edits. If the sort ran first,
        // this would already hold the ascending list.
        connect(m_document.get(), &VLXDocument::checkForSubmit, this, [&] { orderWhenAsked = numbers(); });
        QHeaderView *header = view()->horizontalHeader();
        const int section = column("number");
        // Hits the section 5 pixels from its left edge. The indicator stands on this column in
        // descending order, so the click turns it to ascending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        QCOMPARE(orderWhenAsked, QStringList({"004 (Entwurf)", "003", "002 (Entwurf)", "001"}));
        QCOMPARE(numbers(), QStringList({"001", "002 (Entwurf)", "003", "004 (Entwurf)"}));
    }

    // Closing leaves the view empty. Opening again sorts the new model though the indicator already stands on
    // the number, and connects once more, not twice.
    void reopenedDocumentIsSortedAndConnectedOnce()
    {
        openList();
        // The fixture put the reports into the open document; the save brings them into the file,
        // from which the second open reads them.
        QCOMPARE(m_document->saveDocument(QString()), 0);
        QVERIFY(m_document->closeDocument());
        QVERIFY(!view()->model());
        // The list hears of this open through the connection made in init, without openList.
        QVERIFY(m_document->openDocument(m_file));
        processBus();
        QCOMPARE(view()->model(), entries());
        QCOMPARE(numbers(), QStringList({"004 (Entwurf)", "003", "002 (Entwurf)", "001"}));

        selectRow(0);
        QSignalSpy asked(m_document.get(), &VLXDocument::checkForSubmit);
        BusListener chosen(1001);
        QTest::keyClick(view(), Qt::Key_Down);
        processBus();
        // A connection left over from the first open would deliver the row twice. The single
        // request for a submit below shows the same for sorting.
        QCOMPARE(chosen.received, QVector<QVariantList>{{1}});
        view()->sortByColumn(column("inspection_date"));
        QCOMPARE(asked.size(), 1);
    }

    // A project of more reports than a model reads at once: the list counts them all from the open, so that its
    // scroll bar reaches the oldest, and reads a report only where it is shown or gone to, as the editor goes to
    // one by its number; a report changed there, a sort, a new report and a deleted one keep every row in place.
    // The number column fits the widest number of all reports, also that of a report the list has not read: the
    // numbers of those are read alone from the file once the list shows, without reading the rows through.
    void numberColumnFitsReportsNotReadYet()
    {
        const int count = 700;
        QVector<Report> reports = manyReports(count);
        // The oldest report with a long number, wider than the column's header: it comes last.
        reports[0].number = QStringLiteral("001 Nachtrag zur Abnahme der Bodenplatte");
        // Index 0 is number 001, which descending order puts into row 699, beyond what the open
        // reads.
        reopenWith(reports);
        openList();
        QVERIFY(entries()->readRowCount() < count);
        const QModelIndex oldest = entries()->index(count - 1, column("number"));
        // The numbers not yet read are fetched after the list is shown, so the width is awaited
        // while events run.
        QTRY_VERIFY(view()->columnWidth(column("number")) >= view()->sizeHintForIndex(oldest).width());
        QCOMPARE(oldest.data().toString(), QStringLiteral("001 Nachtrag zur Abnahme der Bodenplatte"));
        // Called on the base class because the model's own canFetchMore answers false from the
        // start. The base still has rows to fetch, so the width was found without reading the
        // select to its end.
        QVERIFY(entries()->QSqlQueryModel::canFetchMore());
    }

    // The widest number shows whole, without an ellipsis, whether read at the open or later: its column is at least
    // as wide as the table itself measures the cells shown, grid line included.
    void widestNumberShowsWhole_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("widest");
        QTest::addColumn<bool>("locked");
        // Index 3 of 4 is row 0, and index 0 of 700 is row 699: the row is count - 1 - widest.
        QTest::newRow("newest draft, read at once") << 4 << 3 << false;
        QTest::newRow("oldest, read later") << 700 << 0 << true;
    }

    void widestNumberShowsWhole()
    {
        QFETCH(int, count);
        QFETCH(int, widest);
        QFETCH(bool, locked);
        QVector<Report> reports = manyReports(count);
        // A draft gets its suffix here already, so that the correction at the opening leaves the
        // text as it is and the comparison with the cell holds.
        const QString number = reports.at(widest).number + QStringLiteral(" Nachtrag zur Bodenplatte")
                               + (locked ? QString() : QStringLiteral(" (Entwurf)"));
        reports[widest] = {number, locked};
        reopenWith(reports);
        openList();
        const int numberColumn = column("number");
        const QModelIndex cell = entries()->index(count - 1 - widest, numberColumn);
        // The table measures the rows in view, so the long number has to be scrolled there before
        // its hint means anything.
        view()->scrollTo(cell, QAbstractItemView::PositionAtTop);
        QCOMPARE(cell.data().toString(), number);
        // QTableView makes sizeHintForColumn protected, while it is public in QAbstractItemView;
        // the base pointer gives access to the same virtual method.
        const QAbstractItemView *table = view();
        QTRY_VERIFY(view()->columnWidth(numberColumn) >= table->sizeHintForColumn(numberColumn));
        // Shows that the number set the width. Were the header wider, the check above would pass
        // without the number being measured.
        QVERIFY(view()->columnWidth(numberColumn) > view()->horizontalHeader()->sectionSizeHint(numberColumn));
    }

    void everyReportIsListedAndGoneTo()
    {
        const int count = 700;
        reopenWith(manyReports(count));
        QCOMPARE(entries()->rowCount(), count);
        QVERIFY(!entries()->canFetchMore());

        openList();
        QCOMPARE(entries()->rowById(1), count - 1);
        const auto numberAt = [this](int row) { return view()->model()->index(row, column("number")).data().toString(); };
        const auto goTo = [this](int row) {
            // Event 1003 moves the list to a row, and the row must also be scrolled into view. The
            // jumps go to the end, the middle, near the end and near the start.
            WlEventsController::instance()->post(1003, row);
            processBus();
            QCOMPARE(view()->currentIndex().row(), row);
            QVERIFY(view()->viewport()->rect().contains(view()->visualRect(view()->currentIndex()).center()));
        };
        goTo(count - 1);
        QCOMPARE(numberAt(count - 1), QStringLiteral("001"));
        goTo(count / 2);
        QCOMPARE(numberAt(count / 2), QStringLiteral("350"));
        // The select's own rows were not gone through to reach them.
        QVERIFY(entries()->QSqlQueryModel::canFetchMore());

        QScrollBar *bar = view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCOMPARE(view()->rowAt(view()->viewport()->height() - 1), count - 1);
        for (const int row : {count - 10, 5})
            goTo(row);

        // Row 600 holds number 100, which gains the suffix as a draft. Its neighbour 099 shows
        // that the change moved no row.
        QVERIFY(m_document->setEntryLocked(600, false));
        QCOMPARE(numberAt(600), QStringLiteral("100 (Entwurf)"));
        QCOMPARE(numberAt(601), QStringLiteral("099"));
        QCOMPARE(entries()->rowCount(), count);

        // Sorts by another column and back again; the count must survive both, and the oldest
        // report must return to the last row.
        view()->setSortIndicator(column("inspection_date"), Qt::AscendingOrder);
        QCOMPARE(entries()->rowCount(), count);
        view()->setSortIndicator(column("number"), Qt::DescendingOrder);
        QCOMPARE(numberAt(count - 1), QStringLiteral("001"));

        const int added = m_document->appendEntry();
        // The new report takes row 0 and pushes the others down by one: 700 moves to row 1 and 001
        // to row 700.
        QCOMPARE(added, 0);
        QCOMPARE(entries()->rowCount(), count + 1);
        QCOMPARE(numberAt(1), QStringLiteral("700"));
        QCOMPARE(numberAt(count), QStringLiteral("001"));
        entries()->submitAllLogged();
        // Number 100 was in row 600 and now stands in row 601, which is 700 - 99. The submit must
        // keep its place and its suffix.
        QCOMPARE(numberAt(count - 99), QStringLiteral("100 (Entwurf)"));
        QCOMPARE(numberAt(count), QStringLiteral("001"));

        // With 701 rows, row 699 holds 002. Once it is gone, 003 in row 698 and 001 in row 699 are
        // neighbours.
        QVERIFY(m_document->deleteEntry(count - 1));
        QCOMPARE(entries()->rowCount(), count);
        QCOMPARE(numberAt(count - 2), QStringLiteral("003"));
        QCOMPARE(numberAt(count - 1), QStringLiteral("001"));
    }

    // A document that reads its reports in the list's order is shown as read, in the order a sort of the file
    // gives; the draft suffixes shown as the lock states have them change nothing in the file, nor its order.
    void documentOrderedForTheListIsShownInOrder_data()
    {
        QTest::addColumn<QVector<Report>>("stored");
        QTest::addColumn<QStringList>("listed");
        // How often the model may reset once the list is told of the document. Zero means that the
        // rows are shown as first read, without a second select.
        QTest::addColumn<int>("reads");
        QTest::newRow("file order not the list's")
            << QVector<Report>{{"003", true}, {"001", true}, {"004 (Entwurf)", false}, {"002 (Entwurf)", false}}
            << QStringList{"004 (Entwurf)", "003", "002 (Entwurf)", "001"} << 0;
        QTest::newRow("dates against the numbers")
            << QVector<Report>{{"001", true, QDate(2014, 11, 24)},
                               {"002", true, QDate(2014, 11, 3)},
                               {"003 (Entwurf)", false, QDate(2014, 10, 1)}}
            << QStringList{"003 (Entwurf)", "002", "001"} << 0;
        // The stored text decides the order and the lock state the suffix shown. The stored "005
        // (Entwurf)" sorts first but is locked, so it shows as 005; the stored 005 follows and
        // shows with the suffix.
        QTest::newRow("suffixes against the lock states")
            << QVector<Report>{{"005 (Entwurf)", true}, {"005", false}, {"004", true}}
            << QStringList{"005", "005 (Entwurf)", "004"} << 0;
    }

    void documentOrderedForTheListIsShownInOrder()
    {
        QFETCH(QVector<Report>, stored);
        QFETCH(QStringList, listed);
        QFETCH(int, reads);
        projectfixture::setReports(m_document.get(), stored);
        QCOMPARE(m_document->saveDocument(QString()), 0);
        QVERIFY(m_document->closeDocument());
        disconnect(m_document.get(), &VLXDocument::documentOpened, m_list.get(), nullptr);
        // Has to come before the open, because the order is meant for the select that the open
        // runs.
        m_list->orderReportsOf(m_document.get());
        QVERIFY(m_document->openDocument(m_file));
        QSignalSpy selects(entries(), &QAbstractItemModel::modelReset);

        openList();
        QCOMPARE(numbers(), listed);
        QCOMPARE(selects.size(), reads);
        QCOMPARE(view()->horizontalHeader()->sortIndicatorSection(), column("number"));
        QCOMPARE(view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Compares the values held in the rows, not those shown, with a sort by the database, as
        // the shown suffixes may differ from the stored ones.
        QCOMPARE(projectfixture::queryColumn(QStringLiteral("SELECT number FROM entry ORDER BY number DESC")),
                 heldNumbers());
        // The corrected suffixes are for display; had they been written into the rows, the model
        // would now have changes to submit.
        QVERIFY(!entries()->isDirty());
    }
};

WL_TEST_MAIN(TestVLXEntryListWidget)
#include "tst_vlxentrylistwidget.moc"
