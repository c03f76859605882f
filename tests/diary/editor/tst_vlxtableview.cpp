/*
 * Exercises the diary's table view through Qt Test, the way a user and the event bus drive it:
 * shown on screen, clicked, typed at, resized and sorted. Tests of layout alone use a plain
 * four-column item model, while tests of editing, sorting and removal use the SQL models of a
 * document opened from a fresh project on disk. Bus events are posted and then the event loop is
 * run, message boxes and dialogs are answered from a script queued beforehand, and results are
 * read back from widgets, signal spies, global flags or the database.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxadresstableview.h"
#include "diary/editor/vlxcompanytableview.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/editor/vlxtableview.h"
#include "diary/editor/vlxtableviewdialog.h"
#include "diary/widgets/layoutbeforepaint.h"
#include "tests/diary/editor/tableviewbuttons.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/editor/buslistener.h"
#include "tests/support/eventcounter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using projectfixture::queryValue;

namespace {

// The event loop runs once after posting, so that work the event puts off is done before the
// caller's next check. Tests that expect no reaction rely on this as much as those that expect
// one.
void post(int type, const QVariant &argument)
{
    WlEventsController::instance()->post(type, argument);
    QCoreApplication::processEvents();
}

// The button is found by its German wording, so changing that wording in the view breaks every
// test that removes an entry.
QToolButton *removeButton(QWidget *view)
{
    return tableViewButton(view, QStringLiteral("Eintrag entfernen"));
}

// Returns false when the window is not exposed in time. Callers must check the result, because
// header sizes, scroll ranges and cell positions are not settled in a view that was not shown.
bool showAndPaint(QWidget *view)
{
    view->show();
    return QTest::qWaitForWindowExposed(view);
}

// Item views take mouse input on their viewport, and visualRect() is in viewport coordinates, so
// the click must go there and not to the view itself. The cell has to be scrolled into view, or
// its centre lies outside the viewport.
void click(VLXTableView &view, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(view.viewport(), button, {}, view.visualRect(view.model()->index(row, column)).center());
}

// The cells start empty and the caller owns the model. A view does not take over its model, so
// tests declare the model before the view, which is then destroyed first.
std::unique_ptr<QStandardItemModel> fourColumns(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 4);
    model->setHorizontalHeaderLabels({"A", "B", "C", "D"});
    return model;
}

// A hidden column is reported as 0 and keeps its place in the list, so the position in the result
// is still the column number.
QVector<int> columnWidths(const QTableView &view)
{
    QVector<int> widths;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        widths << view.columnWidth(column);
    return widths;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and again around each data row, so
// rows cannot see each other's database changes. The private helpers insert rows only on request,
// and a test that calls none of them works on the new project as it was saved.
class TestVLXTableView : public QObject
{
    Q_OBJECT

private:
    // Shared by the whole run and removed with its contents when the test object goes. It is
    // declared before the document, so it is also destroyed after it.
    QTemporaryDir m_folder;
    std::unique_ptr<VLXDocument> m_document;

    // The tests compare indexes from a view with indexes from a new call of this function.
    // QModelIndex equality includes the model pointer, so they rely on getting the same model for
    // report 1 each time.
    VLXSqlTableModel *workforce() { return m_document->modelEntryWorkforce(1); }

    // Workforce rows 5 (with two time-recording rows) and 6 (with one) of report 1.
    void addWorkforce()
    {
        using projectfixture::insertRows;
        // The ids 5 and 6 differ from the row numbers 0 and 1 on purpose of the checks: code that
        // passes a row where an id is due gives a different result. A click on row 1, for example,
        // must report id 6.
        insertRows(m_document.get(), "entry_workforce",
                   {"id", "entry_id", "company_id", "comment", "person_count", "person_type", "man_hours", "pos"},
                   {{5, 1, QVariant(), "Rohbau", 3, "Maurer", 24.5, 1},
                    {6, 1, QVariant(), "Dach", 2, "Zimmerer", 8, 2}});
        // The two rows of workforce 5 stand on either side of the one of workforce 6. Removal
        // therefore has to pick rows by workforce_id; taking a run of neighbouring rows would hit
        // the wrong one.
        insertRows(m_document.get(), "entry_time_recording",
                   {"id", "entry_id", "workforce_id", "person_count", "person_type", "time_from", "time_to"},
                   {{1, 1, 5, 2, "Maurer", "07:00:00", "15:00:00"},
                    {2, 1, 6, 2, "Zimmerer", "08:00:00", "12:00:00"},
                    {3, 1, 5, 1, "Helfer", "07:00:00", "11:00:00"}});
    }

    // Companies of list 2 by id, and one person.
    void addCompanies()
    {
        // The ids run from 11 to 14 in the order of the names, so 11 is Delta, 12 is Alpha, 13 is
        // Charlie and 14 is Bravo. As the names are not in alphabetical order, sorting by company
        // gives another order than sorting by id.
        QVector<QVariantList> rows;
        const QStringList names = {"Delta", "Alpha", "Charlie", "Bravo"};
        for (int i = 0; i < names.size(); ++i)
            rows << QVariantList{11 + i, 2, "Gewerk", "", "", names.at(i), "", "", "", "", "", "", ""};
        projectfixture::insertRows(m_document.get(), "company",
                                   {"id", "category", "type", "firstname", "lastname", "company", "street", "plz",
                                    "city", "telephone", "telefax", "mobile", "email"},
                                   rows);
    }

    // A shown view on the workforce rows of report 1, with row's person type cell current (none for -1);
    // null when it cannot be shown.
    std::unique_ptr<VLXTableView> workforceView(int row = -1)
    {
        // The rows are inserted here, so a test that calls this function must not call
        // addWorkforce() as well. The view is 900 pixels wide because click() needs the cells it
        // aims at, up to column 7, inside the viewport.
        addWorkforce();
        auto view = std::make_unique<VLXTableView>();
        view->setModel(workforce());
        view->resize(900, 300);
        if (!showAndPaint(view.get()))
            return nullptr;
        // Column 3 is the comment column, which is not one of those that open the time recording.
        // The cell is made current only after the view is shown.
        if (row >= 0)
            view->setCurrentIndex(workforce()->index(row, 3));
        return view;
    }

    // The id in column 0 identifies the record itself. Sorting moves records to other rows, so
    // comparing row numbers before and after would not tell whether the same record is still
    // current.
    static int currentId(VLXTableView &view)
    {
        return view.sqlModel()->record(view.currentIndex().row()).value(0).toInt();
    }

private slots:
    // Runs once before all tests. If a check fails here, Qt Test skips the test functions, which
    // is right for a temporary folder that could not be created.
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        QVERIFY(m_folder.isValid());
    }

    // The file is named after the test function only, so the data rows of one test use the same
    // path one after the other, each starting with a newly saved project.
    void init()
    {
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + ".wl2";
        const QString file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        // The flag is global and outlives a test. It is cleared last, after the document is open,
        // so that a later true can only come from what the test does.
        documentModified = false;
    }

    // Runs after failed tests too. The views are local to the test functions and are gone by now,
    // so no view still shows a model of the document when it is closed.
    void cleanup()
    {
        m_document->closeDocument();
        m_document.reset();
    }

    void construction()
    {
        auto view = std::make_unique<VLXTableView>();
        view->resize(400, 300);
        QVERIFY(showAndPaint(view.get()));
        QToolButton *enlarge = tableViewButton(view.get(), "Tabelle vergrößern");
        QToolButton *add = tableViewButton(view.get(), "Eintrag hinzufügen");
        QToolButton *remove = removeButton(view.get());
        QVERIFY(enlarge && add && remove);
        for (QToolButton *button : {enlarge, add, remove}) {
            QCOMPARE(button->iconSize(), QSize(10, 10));
            QVERIFY(button->isVisible());
        }
        // Above the scroll bar, from the top: enlarge, add, remove.
        const auto top = [](QWidget *widget) { return widget->mapToGlobal(QPoint()).y(); };
        // The heights are compared in global coordinates, which stay comparable even if the
        // buttons and the scroll bar have different parents.
        QVERIFY(top(enlarge) < top(add));
        QVERIFY(top(add) < top(remove));
        QVERIFY(top(remove) < top(view->verticalScrollBar()));
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(view->horizontalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers));
        QVERIFY(!view->horizontalHeader()->isSortIndicatorShown());

        WlEventsController *bus = WlEventsController::instance();
        // Kept as a plain address so that the subscriptions can be looked up once more after the
        // view is destroyed. The test does not dereference it after the reset.
        QObject *address = view.get();
        // As the tests below show, 1003 makes a row current, 1006 switches editing on or off, 1007
        // stores column and row sizes under a report number and 1008 brings them back. Event 1002
        // is the one the view posts itself when the user changes the current cell, so it must not
        // listen to it.
        for (int type : {1003, 1006, 1007, 1008})
            QVERIFY(bus->isSubscribed(address, type));
        QVERIFY(!bus->isSubscribed(address, 1002));
        view.reset();
        for (int type : {1003, 1006, 1007, 1008})
            QVERIFY(!bus->isSubscribed(address, type));
    }

    // The signal carries the current cell, not the one under the mouse. With no current cell a
    // right click reports nothing and makes none current. With cell (0, 3) current, a right click
    // on (1, 2) reports (0, 3) and leaves the current cell where it was.
    void rightClickReportsTheCurrentCellOnly()
    {
        const auto shown = workforceView();
        QVERIFY(shown);
        VLXTableView &view = *shown;
        QSignalSpy right(&view, &VLXTableView::right_mouse_btn_signal);
        click(view, 1, 3, Qt::RightButton);
        QCOMPARE(right.count(), 0);
        QVERIFY(!view.currentIndex().isValid());

        view.setCurrentIndex(workforce()->index(0, 3));
        click(view, 1, 2, Qt::RightButton);
        QCOMPARE(right.count(), 1);
        QCOMPARE(right.first().at(0).toModelIndex(), workforce()->index(0, 3));
        QCOMPARE(view.currentIndex(), workforce()->index(0, 3));
    }

    // Columns 4 to 6 emit. Columns 3 and 7 are their direct neighbours, so a range that is one
    // column too wide on either side fails.
    void leftClickOnCountTypeOrHoursOpensTimeRecording_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("emits");
        QTest::newRow("comment") << 3 << false;
        QTest::newRow("person_count") << 4 << true;
        QTest::newRow("person_type") << 5 << true;
        QTest::newRow("man_hours") << 6 << true;
        QTest::newRow("pos") << 7 << false;
    }

    void leftClickOnCountTypeOrHoursOpensTimeRecording()
    {
        QFETCH(int, column);
        QFETCH(bool, emits);
        const auto shown = workforceView();
        QVERIFY(shown);
        VLXTableView &view = *shown;
        // Recorded inside the handler, because the order matters: the clicked cell must already be
        // current when the signal arrives, not only once the click is over.
        QModelIndex currentAtSignal;
        QVector<QVector<int>> clicks;
        connect(&view, &VLXTableView::mouseClick4TimeRecording, this, [&](int row, int id, int entryId) {
            clicks << QVector<int>{row, id, entryId};
            currentAtSignal = view.currentIndex();
        });
        click(view, 1, column);
        QCOMPARE(clicks.size(), emits ? 1 : 0);
        if (emits) {
            // Row 1, the workforce id 6 and the report id 1, in the order of the signal's
            // arguments.
            QCOMPARE(clicks.first(), (QVector<int>{1, 6, 1}));
            QCOMPARE(currentAtSignal, workforce()->index(1, column));
        }
    }

    void currentChangesByTheUserArePosted()
    {
        BusListener listener(1002);
        const auto shown = workforceView();
        QVERIFY(shown);
        VLXTableView &view = *shown;
        QCoreApplication::processEvents();
        // Setting the model and showing the view may post events of their own. They are delivered
        // and dropped first, so that what follows comes from the click alone.
        listener.received.clear();
        click(view, 1, 3);
        QCoreApplication::processEvents();
        QCOMPARE(listener.received, (QVector<QVariantList>{{1, -1}}));

        // The view's own moves are silent, also when they come through the bus.
        listener.received.clear();
        // The click left column 3 current, yet the event ends in column 4: it sets the column
        // itself and does not keep the old one. The selection has to move along with the current
        // cell.
        post(1003, 0);
        QCOMPARE(view.currentIndex(), workforce()->index(0, 4));
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{workforce()->index(0, 4)});
        view.slotSetItemFocus(1, 2);
        QCOMPARE(view.currentIndex().row(), 1);
        // An event posted by mistake could still be queued, so the loop runs before the list is
        // checked to be empty.
        QCoreApplication::processEvents();
        QVERIFY(listener.received.isEmpty());
    }

    // A view on page 2 gets index 2, and one outside any tab widget gets 0. Time recording gets 1
    // although its view also sits on page 2, so for that table the page does not decide.
    void registerIndexComesFromTheTabPage_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("inTabs");
        QTest::addColumn<int>("index");
        QTest::newRow("page 2 of a tab widget") << "entry_workforce" << true << 2;
        QTest::newRow("no tab widget") << "entry_workforce" << false << 0;
        QTest::newRow("time recording") << "entry_time_recording" << true << 1;
    }

    void registerIndexComesFromTheTabPage()
    {
        QFETCH(QString, table);
        QFETCH(bool, inTabs);
        QFETCH(int, index);
        QTabWidget tabs;
        QWidget outside;
        auto *page = new QWidget;
        tabs.addTab(new QWidget, "0");
        tabs.addTab(new QWidget, "1");
        tabs.addTab(page, "2");
        // The view sits one level below the page, so its direct parent is not the page. The lookup
        // has to climb through the ancestors to find the tab.
        auto *holder = new QWidget(inTabs ? page : &outside);
        auto *view = new VLXTableView(holder);
        VLXSqlTableModel *model = table == "entry_workforce" ? workforce() : m_document->modelEntryTimeRecording(1);
        view->setModel(model);
        auto *delegate = qobject_cast<VLXItemDelegate *>(view->itemDelegate());
        QVERIFY(delegate);
        // With the model as its parent, the delegate is deleted along with the model.
        QCOMPARE(delegate->parent(), model);
        QCOMPARE(delegate->tabIndex(), index);
    }

    void widthsFollowTheRules()
    {
        auto model = fourColumns(2);
        VLXTableView view;
        // The second argument selects the rule: 0 gives a width in pixels, 2 a percentage of what
        // is left over. This rule is set before the model, so column 0 ends up at the minimum
        // width and not at 300.
        view.setColumnSizeAt(0, 0, 300); // lost with setModel
        view.setModel(model.get());
        view.setColumnSizeAt(1, 0, 80);
        view.setColumnSizeAt(2, 2, 25);
        view.setColumnSizeAt(3, 2, 75);
        view.resize(600, 300);
        QVERIFY(showAndPaint(&view));
        const int minimum = view.horizontalHeader()->minimumSectionSize();
        // What the percentages share is the view's width less scroll bar, row header, 5 pixels,
        // the unruled column 0 and the fixed 80. With a scroll bar of 15, a header of 20 and a
        // minimum of 30, that is 600 - 15 - 20 - 5 - 30 - 80 = 450. Column 2 then gets 450 * 25 /
        // 100 = 112, rounded down.
        const int rest = 600 - view.verticalScrollBar()->width() - view.verticalHeader()->width() - 5 - minimum - 80;
        QCOMPARE(view.columnWidth(0), minimum);
        QCOMPARE(view.columnWidth(1), 80);
        QCOMPARE(view.columnWidth(2), rest * 25 / 100);
        QVERIFY(view.horizontalHeader()->stretchLastSection());
        // Only a lower bound, because the last section also stretches over the pixels lost to
        // rounding and the 5 held back. Its right edge must therefore meet the edge of the
        // viewport.
        QVERIFY(view.columnWidth(3) >= rest * 75 / 100);
        QCOMPARE(view.columnViewportPosition(3) + view.columnWidth(3), view.viewport()->width());
    }

    void hiddenColumnsTakeNoWidth()
    {
        auto model = fourColumns(1);
        VLXTableView view;
        view.setModel(model.get());
        view.setColumnHiddenAt(0, true);
        view.setColumnSizeAt(1, 0, 100);
        view.setColumnSizeAt(2, 2, 50);
        view.resize(500, 300);
        QVERIFY(showAndPaint(&view));
        // The hidden column 0 is not subtracted at all, while column 3, visible but without a
        // rule, still counts with the minimum width. With the same example sizes, 500 - 15 - 20 -
        // 5 - 100 - 30 = 330, and column 2 gets 165.
        const int rest = 500 - view.verticalScrollBar()->width() - view.verticalHeader()->width() - 5 - 100
                         - view.horizontalHeader()->minimumSectionSize();
        QCOMPARE(view.columnWidth(2), rest * 50 / 100);
    }

    // A view given its model and width rules while hidden gets the widths and, once shown, the header and
    // viewport layout of a view given them while shown.
    void hiddenViewLaysOutLikeAShownOne()
    {
        // Thirty rows are far more than 200 pixels can show, so both views need a vertical scroll
        // range and comparing the two ranges says something.
        auto model = fourColumns(30);
        VLXTableView shown;
        shown.resize(400, 200);
        QVERIFY(showAndPaint(&shown));
        VLXTableView hidden;
        hidden.resize(400, 200);
        for (VLXTableView *view : {&shown, &hidden}) {
            view->setModel(model.get());
            view->setColumnHiddenAt(0, true);
            view->setColumnSizeAt(1, 0, 70);
            view->setColumnSizeAt(2, 2, 50);
            view->adjustColumnWidths();
        }
        // The last section stretches in a shown header only.
        QCOMPARE(columnWidths(hidden).mid(0, 3), columnWidths(shown).mid(0, 3));
        QVERIFY(showAndPaint(&hidden));
        QCoreApplication::processEvents();
        QCOMPARE(hidden.verticalHeader()->geometry(), shown.verticalHeader()->geometry());
        QCOMPARE(hidden.horizontalHeader()->geometry(), shown.horizontalHeader()->geometry());
        QCOMPARE(hidden.viewport()->geometry(), shown.viewport()->geometry());
        QCOMPARE(hidden.verticalScrollBar()->maximum(), shown.verticalScrollBar()->maximum());
        // Now that both headers are shown, the last column stretches in both and can be compared
        // as well.
        QCOMPARE(columnWidths(hidden), columnWidths(shown));
    }

    // A shown view held while its model and columns are set is, once released, laid out as one set up unheld,
    // and goes on following its rows.
    void heldViewLaysOutOnceReleased()
    {
        auto model = fourColumns(30);
        VLXTableView unheld;
        VLXTableView held;
        for (VLXTableView *view : {&unheld, &held}) {
            view->resize(400, 200);
            QVERIFY(showAndPaint(view));
        }
        // Only one of the two views is held. Both are already shown and then set up by the same
        // calls, so a difference afterwards can only come from the holding.
        held.holdGeometries(true);
        for (VLXTableView *view : {&unheld, &held}) {
            view->setModel(model.get());
            view->setColumnHiddenAt(0, true);
        }
        held.holdGeometries(false);
        // A failed QCOMPARE returns from the lambda only. The failure is recorded, but the test
        // goes on after the call.
        const auto sameLayout = [&unheld, &held] {
            QCOMPARE(held.verticalHeader()->geometry(), unheld.verticalHeader()->geometry());
            QCOMPARE(held.horizontalHeader()->geometry(), unheld.horizontalHeader()->geometry());
            QCOMPARE(held.viewport()->geometry(), unheld.viewport()->geometry());
            QCOMPARE(held.verticalScrollBar()->maximum(), unheld.verticalScrollBar()->maximum());
        };
        sameLayout();

        // Row numbers grow from two digits to four, so the row header needs more room and the
        // viewport moves, besides the longer scroll range. A view that stayed held after its
        // release would not follow this.
        model->setRowCount(3000);
        QCoreApplication::processEvents();
        QVERIFY(unheld.verticalScrollBar()->maximum() > 0);
        sameLayout();
    }

    // Columns wider than the view scroll into reach, a single one as well as several; columns that fit do not.
    void columnsBeyondTheWidthScroll_data()
    {
        // A width of 0 stands for a hidden column. In a view 400 pixels wide, four columns of 60
        // take 240 and fit, four of 200 take 800 and do not, and the last row puts 600 into a
        // single column.
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("fitting") << QVector<int>{60, 60, 60, 60} << false;
        QTest::newRow("several beyond") << QVector<int>{200, 200, 200, 200} << true;
        QTest::newRow("one wider than the view") << QVector<int>{0, 0, 0, 600} << true;
    }

    void columnsBeyondTheWidthScroll()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(bool, scrolls);
        auto model = fourColumns(3);
        VLXTableView view;
        view.setModel(model.get());
        for (int column = 0; column < widths.size(); ++column) {
            if (widths.at(column) == 0)
                view.setColumnHiddenAt(column, true);
            else
                view.setColumnSizeAt(column, 0, widths.at(column));
        }
        view.resize(400, 200);
        QVERIFY(showAndPaint(&view));
        QScrollBar *scrollBar = view.horizontalScrollBar();
        // Scroll bars may be shown or hidden in a later pass of the event loop, so these two
        // checks are repeated until they hold or time out.
        QTRY_COMPARE(scrollBar->isVisible(), scrolls);
        // The range is exactly the part of the columns that does not fit. If they do fit, the last
        // one stretches to the edge and the maximum is 0.
        QTRY_COMPARE(scrollBar->maximum(), qMax(0, view.horizontalHeader()->length() - view.viewport()->width()));
        scrollBar->setValue(scrollBar->maximum());
        const int last = widths.size() - 1;
        // Scrolled fully to the right, the last column must end exactly at the viewport's edge,
        // with nothing cut off and no gap. This also holds for fitting columns because of the
        // stretching.
        QCOMPARE(view.columnViewportPosition(last) + view.columnWidth(last), view.viewport()->width());
    }

    // New width rules are laid out at once: the scroll range follows them before the view's next paint, which
    // shows them, not only in a pass after it.
    void newWidthsAreLaidOutAtOnce_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("narrowed to fit") << 200 << 60;
        QTest::newRow("widened beyond the view") << 60 << 200;
    }

    void newWidthsAreLaidOutAtOnce()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        auto model = fourColumns(3);
        VLXTableView view;
        view.setModel(model.get());
        for (int column = 0; column < 4; ++column)
            view.setColumnSizeAt(column, 0, before);
        view.resize(400, 200);
        QVERIFY(showAndPaint(&view));
        QCoreApplication::processEvents();
        QScrollBar *scrollBar = view.horizontalScrollBar();
        // The limit of 100 splits the two cases: four columns of 100 would just fill the 400
        // pixels of the view, so 60 fits and 200 does not.
        QCOMPARE(scrollBar->maximum() > 0, before > 100);

        for (int column = 0; column < 4; ++column)
            view.setColumnSizeAt(column, 0, after);
        // Setting a rule only records it; this call applies it. No event loop runs between here
        // and the checks of the range, so the layout has to happen inside the call.
        view.adjustColumnWidths();
        QCOMPARE(view.columnWidth(0), after);
        QCOMPARE(scrollBar->maximum() > 0, after > 100);
        QCOMPARE(scrollBar->maximum(), qMax(0, view.horizontalHeader()->length() - view.viewport()->width()));
        QTRY_COMPARE(scrollBar->isVisible(), after > 100);
    }

    // A column resized while the window's paint is due is laid out in that paint with the layout before the paint,
    // as when a project opens: the view is painted once. By itself it is laid out a turn of the event loop later.
    // Either way the scroll range follows the new width.
    void resizedColumnIsPaintedOnce_data()
    {
        QTest::addColumn<bool>("layoutBeforePaint");
        QTest::newRow("laid out before the paint") << true;
        QTest::newRow("laid out by itself") << false;
    }

    void resizedColumnIsPaintedOnce()
    {
        QFETCH(bool, layoutBeforePaint);
        auto model = fourColumns(3);
        QWidget window;
        auto *view = new VLXTableView(&window);
        view->setModel(model.get());
        view->setGeometry(0, 0, 400, 200);
        window.resize(400, 200);
        QVERIFY(showAndPaint(&window));
        QCoreApplication::processEvents();
        QScrollBar *scrollBar = view->horizontalScrollBar();
        QCOMPARE(scrollBar->maximum(), 0);
        // Counting starts after the first paints have been worked off, so only paints caused by
        // the new width are counted.
        const tests::EventCounter painted(view->viewport(), QEvent::Paint);

        view->setColumnWidth(0, 900);
        // Asked for after the width has changed and while the paint is still due. The window is
        // passed, not the view, because it is the window's paint that must wait for the layout.
        if (layoutBeforePaint)
            LayoutBeforePaint::beforeNextPaint(&window);
        QTRY_VERIFY(painted.count() > 0);
        // A second paint would come in a later turn of the loop. A few extra turns give it the
        // chance to show up, so that a count of 1 really means a single paint.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        if (layoutBeforePaint)
            QCOMPARE(painted.count(), 1);
        QVERIFY(scrollBar->maximum() > 0);
    }

    // The editor's move to another report makes that row current in every table, hidden ones too: the row comes
    // into view (a hidden table's once shown) and the columns stay where they were, so that a narrow table still
    // shows its first columns.
    void currentRowKeepsTheColumnsInPlace_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("shown table") << true;
        QTest::newRow("hidden table") << false;
    }

    void currentRowKeepsTheColumnsInPlace()
    {
        QFETCH(bool, shownBefore);
        addCompanies();
        VLXSqlTableModel *companies = m_document->modelCompany2();
        VLXTableView view;
        view.setModel(companies);
        // With these two hidden the remaining columns are still wider than 250 pixels, so the
        // horizontal scroll bar is needed and could move.
        for (const char *field : {"id", "category"})
            view.setFieldHidden(QLatin1String(field), true);
        // Room for the header and a row or two: the last row lies out of view.
        view.resize(250, view.horizontalHeader()->sizeHint().height() + 2 * view.verticalHeader()->defaultSectionSize()
                             + view.horizontalScrollBar()->sizeHint().height());
        if (shownBefore)
            QVERIFY(showAndPaint(&view));
        // The event makes a cell in column 4 current, not in the first visible column. Scrolling
        // that whole cell into view could push the first columns out, which the checks of the
        // horizontal value would catch.
        post(1003, 3);
        QVERIFY(showAndPaint(&view));
        QCOMPARE(view.currentIndex().row(), 3);
        QVERIFY(view.horizontalScrollBar()->isVisible());
        QCOMPARE(view.horizontalScrollBar()->value(), 0);
        QVERIFY(view.rowViewportPosition(3) >= 0);
        QVERIFY(view.rowViewportPosition(3) < view.viewport()->height());
        post(1003, 0);
        QCOMPARE(view.currentIndex().row(), 0);
        QCOMPARE(view.horizontalScrollBar()->value(), 0);
    }

    // Asked to, the width rules keep a column as wide as its cells' texts as well as its title.
    void columnsFitCellTextsWhenAsked_data()
    {
        QTest::addColumn<bool>("fit");
        QTest::newRow("title only") << false;
        QTest::newRow("cell texts too") << true;
    }

    void columnsFitCellTextsWhenAsked()
    {
        QFETCH(bool, fit);
        // A quarter of a 300 pixel wide view is at most 75 pixels, far too narrow for this text.
        // Column 0 can therefore be wider than the text only if cell texts are taken into account.
        auto model = fourColumns(2);
        const QString longText = QStringLiteral("Bauleitung und Objektüberwachung");
        model->setData(model->index(1, 0), longText);
        VLXTableView view;
        view.setModel(model.get());
        for (int column = 0; column < 4; ++column)
            view.setColumnSizeAt(column, 2, 25);
        view.setColumnsFitCellTexts(fit);
        view.resize(300, 200);
        QVERIFY(showAndPaint(&view));
        const int textWidth = view.fontMetrics().horizontalAdvance(longText);
        QCOMPARE(view.columnWidth(0) > textWidth, fit);
        // The title sets a lower limit in both cases, whatever the percentage gives.
        QVERIFY(view.columnWidth(1) >= view.horizontalHeader()->sectionSizeHint(1));
    }

    void firstRowAdjustsTheWidths()
    {
        auto model = fourColumns(0);
        VLXTableView view;
        view.setModel(model.get());
        view.resize(600, 300);
        QVERIFY(showAndPaint(&view));
        view.setColumnSizeAt(1, 0, 90);
        // The rule is recorded but not yet applied, since the view is already shown and the model
        // has no rows. Inserting the first row applies it and gives 90; the later rule of 70 has
        // no effect when the second row comes.
        QVERIFY(view.columnWidth(1) != 90);
        model->insertRow(0);
        QCOMPARE(view.columnWidth(1), 90);
        // Only the first row does.
        view.setColumnSizeAt(1, 0, 70);
        model->insertRow(1);
        QCOMPARE(view.columnWidth(1), 90);
    }

    // Time recording is the exception to the automatic widths: the 40 set by hand survives both
    // showing the view and inserting a row. Only an explicit adjustColumnWidths() puts the rule's
    // 150 in force.
    void timeRecordingKeepsItsWidths()
    {
        VLXSqlTableModel *times = m_document->modelEntryTimeRecording(1);
        VLXTableView view;
        view.setModel(times);
        view.setColumnSize("person_type", 0, 150);
        view.setColumnWidth(times->fieldIndex("person_type"), 40);
        view.resize(700, 300);
        QVERIFY(showAndPaint(&view));
        QCOMPARE(view.columnWidth(times->fieldIndex("person_type")), 40);
        QVERIFY(times->insertRows(0, 1));
        QCOMPARE(view.columnWidth(times->fieldIndex("person_type")), 40);
        view.adjustColumnWidths();
        QCOMPARE(view.columnWidth(times->fieldIndex("person_type")), 150);
    }

    // The columns are list, clicked column, order (1 is descending) and the field name to be
    // remembered. For list 1 the columns 0 and 1 are remembered as type and not under their own
    // names.
    void sortingRemembersTheCompanyOrder_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("field");
        QTest::newRow("companies by name, descending") << 2 << 5 << 1 << "company";
        QTest::newRow("companies by e-mail") << 2 << 12 << 0 << "email";
        QTest::newRow("persons by id count as type") << 1 << 0 << 1 << "type";
        QTest::newRow("persons by category count as type") << 1 << 1 << 0 << "type";
        QTest::newRow("persons by last name") << 1 << 4 << 0 << "lastname";
    }

    void sortingRemembersTheCompanyOrder()
    {
        QFETCH(int, list);
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QString, field);
        addCompanies();
        // Both lists start from the same known values, so the check on the other list can show
        // that sorting one leaves the other's setting alone.
        companySortField1 = companySortField2 = QStringLiteral("category");
        companySortOrder1 = companySortOrder2 = 0;
        VLXSqlTableModel *model = list == 1 ? m_document->modelCompany1() : m_document->modelCompany2();
        VLXTableView view;
        view.setModel(model);
        view.resize(900, 300);
        QVERIFY(showAndPaint(&view));
        view.setCurrentRow(model->rowCount() - 1);
        const int current = currentId(view);
        QSignalSpy before(&view, &VLXTableView::beforeSorting);
        // sortByColumn() gets only the column here, so the direction has to come from the header's
        // indicator. That is why the indicator is set first.
        view.setSortIndicator(column, order);
        view.sortByColumn(column);
        QCOMPARE(before.count(), 1);
        QCOMPARE(list == 1 ? companySortField1 : companySortField2, field);
        QCOMPARE(list == 1 ? companySortOrder1 : companySortOrder2, order);
        QCOMPARE(list == 1 ? companySortField2 : companySortField1, QStringLiteral("category"));
        // The current cell follows its record to the new row; it does not stay at the old row
        // number.
        QCOMPARE(currentId(view), current);
        if (list == 2 && column == 5)
            QCOMPARE(model->record(0).value("company").toString(), QStringLiteral("Delta"));
    }

    void headerClickSubmitsAndSorts()
    {
        addCompanies();
        VLXSqlTableModel *model = m_document->modelCompany2();
        VLXTableView view;
        view.setModel(model);
        view.setSortingEnabled(true);
        view.resize(900, 300);
        QVERIFY(showAndPaint(&view));
        QVERIFY(view.horizontalHeader()->sectionsClickable());
        QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
        // Changes the model only. The query after the click finds Zulu in the database, which
        // proves that pending edits are written before sorting; otherwise sorting would read the
        // old rows again and lose them.
        QVERIFY(model->setValueById(12, "company", "Zulu"));
        QSignalSpy before(&view, &VLXTableView::beforeSorting);
        QHeaderView *header = view.horizontalHeader();
        // Aims a few pixels inside the left edge of column 5, since a press right on the border
        // between two sections would start resizing a column instead of sorting.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(5) + 5, header->height() / 2));
        QCOMPARE(before.count(), 1);
        QCOMPARE(queryValue("SELECT company FROM company WHERE id = 12").toString(), QStringLiteral("Zulu"));
        const bool descending = header->sortIndicatorOrder() == Qt::DescendingOrder;
        // With Alpha renamed, the names are Bravo, Charlie, Delta and Zulu. The direction after
        // the click depends on the indicator's earlier state, so the expected first row is taken
        // from the header.
        QCOMPARE(model->record(0).value("company").toString(), QString(descending ? "Zulu" : "Bravo"));
        QCOMPARE(companySortField2, QStringLiteral("company"));
        QCOMPARE(companySortOrder2, int(header->sortIndicatorOrder()));
    }

    void sortingAReportTableLeavesTheCompanyOrder()
    {
        addWorkforce();
        companySortField1 = companySortField2 = QStringLiteral("lastname");
        companySortOrder1 = companySortOrder2 = 1;
        VLXTableView view;
        view.setModel(workforce());
        QSignalSpy before(&view, &VLXTableView::beforeSorting);
        // A column of -1 means no column, and it must neither sort nor announce a sort.
        view.sortByColumn(-1);
        QCOMPARE(before.count(), 0);
        view.setSortIndicator(5, Qt::AscendingOrder);
        view.sortByColumn(5);
        QCOMPARE(before.count(), 1);
        QCOMPARE(workforce()->record(0).value("person_type").toString(), QStringLiteral("Maurer"));
        // The order of company lists is remembered in globals, and a report table must not write
        // to them. Joining the two names, and adding the two orders to 1 + 1 = 2, checks both
        // lists at once.
        QCOMPARE(companySortField1 + companySortField2, QStringLiteral("lastnamelastname"));
        QCOMPARE(companySortOrder1 + companySortOrder2, 2);
    }

    void removalAnsweredNoRemovesNothing()
    {
        const auto shown = workforceView(0);
        QVERIFY(shown);
        VLXTableView &view = *shown;
        QSignalSpy deleted(&view, &VLXTableView::signalButtonDeleteClicked);
        tests::ScriptedDialogs dialogs;
        // The answer is queued before the click, because the question is asked and answered while
        // click() is still running.
        dialogs.answer(QMessageBox::No);
        removeButton(&view)->click();
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest question = dialogs.last().message;
        QCOMPARE(question.title, QStringLiteral("Eintrag entfernen"));
        QCOMPARE(question.text, QStringLiteral("Soll der gewählte Eintrag tatsächlich entfernt werden?"));
        QCOMPARE(question.buttons, QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        QCOMPARE(question.defaultButton, QMessageBox::NoButton);
        // The signal stands for a removal that goes ahead, so a declined question must not send
        // it.
        QCOMPARE(deleted.count(), 0);
        QVERIFY(!workforce()->isDirty());
        QVERIFY(!m_document->modelEntryTimeRecording(1)->isDirty());
        QVERIFY(!documentModified);
    }

    void removingWorkforceWritesItsTimeRecordingAtOnce()
    {
        const auto shown = workforceView(0);
        QVERIFY(shown);
        VLXTableView &view = *shown;
        // A pending row before the stored ones: removing it shifts them up.
        VLXSqlTableModel *times = m_document->modelEntryTimeRecording(1);
        // The model now holds the rows for workforce 5 (new), 5, 6 and 5. Rows 0, 1 and 3 have to
        // go, but a pending row vanishes from the model at once when removed. Row numbers
        // collected beforehand would then be off by one and could hit the row of workforce 6.
        QVERIFY(times->insertRecordAt(0, {{"entry_id", 1}, {"workforce_id", 5}, {"person_count", 1},
                                          {"person_type", "Neu"}}));
        QSignalSpy deleted(&view, &VLXTableView::signalButtonDeleteClicked);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Yes);
        removeButton(&view)->click();
        QCOMPARE(deleted.count(), 1);
        QVERIFY(documentModified);
        // Read from the database without any submit by the test, so the removal itself must have
        // written the time recording.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording WHERE workforce_id = 5").toInt(), 0);
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording WHERE workforce_id = 6").toInt(), 1);
        QVERIFY(!times->isDirty());
        // The workforce row waits for the editor's submit.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_workforce WHERE id = 5").toInt(), 1);
        QVERIFY(workforce()->isDirty());
        QVERIFY(workforce()->submitAll());
        QCOMPARE(queryValue("SELECT count(*) FROM entry_workforce WHERE id = 5").toInt(), 0);
        QCOMPARE(queryValue("SELECT count(*) FROM entry_workforce WHERE id = 6").toInt(), 1);
    }

    void removeButtonWithoutQuestion_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("deleteOnButton");
        QTest::newRow("nothing selected") << false << true;
        QTest::newRow("removal left to the owner") << true << false;
    }

    // In both cases the signal still goes out, so the owner can act on the button, but no question
    // is asked and the model stays unchanged.
    void removeButtonWithoutQuestion()
    {
        QFETCH(bool, selected);
        QFETCH(bool, deleteOnButton);
        const auto shown = workforceView(selected ? 1 : -1);
        QVERIFY(shown);
        VLXTableView &view = *shown;
        view.setDeleteOnButton(deleteOnButton);
        QSignalSpy deleted(&view, &VLXTableView::signalButtonDeleteClicked);
        tests::ScriptedDialogs dialogs;
        removeButton(&view)->click();
        QCOMPARE(deleted.count(), 1);
        QVERIFY(dialogs.calls().isEmpty());
        QVERIFY(!workforce()->isDirty());
    }

    // The button only announces the wish and marks the document as modified. The row count stays
    // at 2, because inserting the row is up to whoever handles the signal.
    void addButtonLeavesTheRowToTheOwner()
    {
        addWorkforce();
        VLXTableView view;
        view.setModel(workforce());
        QSignalSpy added(&view, &VLXTableView::signalButtonAddClicked);
        tableViewButton(&view, "Eintrag hinzufügen")->click();
        QCOMPARE(added.count(), 1);
        QVERIFY(documentModified);
        QCOMPARE(workforce()->rowCount(), 2);
    }

    // A key typed on a button beside the table stays there: the current cell opens no editor with it. Space
    // presses the button.
    void keysOnASideButtonLeaveTheCurrentCell_data()
    {
        // With all edit triggers on, a letter, a digit or F2 would open an editor if the key
        // reached the table. Space is the one key here that the button uses itself.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::newRow("letter") << int(Qt::Key_X) << 0;
        QTest::newRow("digit") << int(Qt::Key_7) << 0;
        QTest::newRow("edit key") << int(Qt::Key_F2) << 0;
        QTest::newRow("space") << int(Qt::Key_Space) << 1;
    }

    void keysOnASideButtonLeaveTheCurrentCell()
    {
        QFETCH(int, key);
        QFETCH(int, presses);
        const std::unique_ptr<VLXTableView> view = workforceView(0);
        QVERIFY(view);
        QSignalSpy added(view.get(), &VLXTableView::signalButtonAddClicked);
        QToolButton *add = tableViewButton(view.get(), "Eintrag hinzufügen");
        // Key events a widget does not handle are passed on to its parent, so a key ignored by the
        // button could end up in the table and start editing.
        add->setFocus();
        // The cell's editor would be a child of the viewport.
        const auto viewportChildren = [&view] {
            return view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        const int children = viewportChildren();
        const QVariant value = view->currentIndex().data();
        QTest::keyClick(add, Qt::Key(key));
        QCOMPARE(added.count(), presses);
        // An editor opened by the key would raise the number of children. The value is checked
        // too, in case a key changed the cell without leaving an editor behind.
        QCOMPARE(viewportChildren(), children);
        QCOMPARE(view->currentIndex().data(), value);
    }

    void enlargedViewSharesModelSelectionAndQuestion()
    {
        addWorkforce();
        VLXTableView view;
        view.setToolTip("Arbeitskräfte");
        view.setModel(workforce());
        view.setFieldHidden("entry_id", true);
        view.setColumnSize("comment", 0, 140);
        QVERIFY(showAndPaint(&view));
        view.setCurrentIndex(workforce()->index(1, 3));
        QSignalSpy deleted(&view, &VLXTableView::signalButtonDeleteClicked);
        tests::ScriptedDialogs dialogs;
        // Runs while the enlarged view is open, inside the click on the enlarge button further
        // down. Its return value becomes the dialog's result.
        dialogs.answerDialog([&](QDialog *dialog) {
            auto *big = static_cast<VLXTableViewDialog *>(dialog)->tableView();
            // QCOMPARE and QVERIFY leave their function with a plain return, which a function
            // returning int does not allow. In this inner lambda a failed check ends only the
            // checks, and the removal below still uses up its scripted answer.
            [&] {
                QCOMPARE(dialog->objectName(), QStringLiteral("VLXTableViewDialogClass"));
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Arbeitskräfte"));
                QVERIFY(dialog->windowState() & Qt::WindowMaximized);
                QCOMPARE(dialog->findChild<QPushButton *>("pushButtonClose")->text(), QStringLiteral("Schließen"));
                QCOMPARE(big->model(), workforce());
                QCOMPARE(big->selectionModel(), view.selectionModel());
                QVERIFY(big->isColumnHidden(1));
                QVERIFY(!big->isColumnHidden(3));
                QVERIFY(!tableViewButton(big, "Tabelle vergrößern")->isVisibleTo(big));
                // The fixed 140 set for comment on the small view applies in column 3 here, so the
                // width rules are handed over along with the hidden columns.
                big->resize(600, 300);
                big->adjustColumnWidths();
                QCOMPARE(big->columnWidth(3), 140);
            }();
            removeButton(big)->click();
            return int(QDialog::Accepted);
        });
        // Answers are used in the order they are queued: first the enlarged view, then the
        // question that its remove button raises while it is still open.
        dialogs.answer(QMessageBox::Yes);
        tableViewButton(&view, "Tabelle vergrößern")->click();
        QCOMPARE(dialogs.pendingAnswers(), 0);
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(0).dialogClass, QStringLiteral("VLXTableViewDialog"));
        // The button was pressed in the enlarged view, but the signal is counted on the original
        // one, so owners need to connect only to that.
        QCOMPARE(deleted.count(), 1);
        // Row 1 (workforce 6) goes, with its time recording.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording WHERE workforce_id = 6").toInt(), 0);
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording WHERE workforce_id = 5").toInt(), 2);
        QVERIFY(workforce()->submitAll());
        QCOMPARE(queryValue("SELECT group_concat(id) FROM entry_workforce").toString(), QStringLiteral("5"));
    }

    void sizesAreKeptPerReport()
    {
        addWorkforce();
        VLXTableView view;
        view.setModel(workforce());
        view.resize(900, 300);
        // Before the first paint nothing is stored.
        post(1007, 5);
        QVERIFY(showAndPaint(&view));
        view.setColumnWidth(3, 77);
        post(1008, 5);
        QCOMPARE(view.columnWidth(3), 77);

        // Now that the view has been painted, the current sizes are stored under report 5,
        // including the 77.
        post(1007, 5);
        const QVector<int> widths = columnWidths(view);
        const int height = view.rowHeight(1);
        view.setColumnWidth(3, 133);
        view.setColumnWidth(4, 144);
        view.setRowHeight(1, height + 9);
        // Nothing was ever stored under 99, so the changed widths and height stay. Bringing back 5
        // then restores all the stored columns and the row height.
        post(1008, 99);
        QCOMPARE(view.columnWidth(3), 133);
        QCOMPARE(view.rowHeight(1), height + 9);
        post(1008, 5);
        QCOMPARE(columnWidths(view), widths);
        QCOMPARE(view.rowHeight(1), height);
    }

    void editabilityFollowsTheReport()
    {
        VLXTableView view;
        VLXCompanyTableView companies;
        VLXAdressTableView addresses;
        view.setModel(workforce());
        companies.setModel(m_document->modelCompany1());
        addresses.setModel(m_document->modelAddressListItem(1));
        // The event goes to all three views at once. Only the report table is locked, with its
        // enlarge button too, while companies and addresses do not belong to a report and stay
        // editable.
        post(1006, false);
        for (const QString &tip : {"Eintrag hinzufügen", "Eintrag entfernen", "Tabelle vergrößern"}) {
            QVERIFY(!tableViewButton(&view, tip)->isEnabled());
            QVERIFY(tableViewButton(&companies, tip)->isEnabled());
            QVERIFY(tableViewButton(&addresses, tip)->isEnabled());
        }
        QVERIFY(!qobject_cast<VLXItemDelegate *>(view.itemDelegate())->isEditable());
        QVERIFY(qobject_cast<VLXItemDelegate *>(companies.itemDelegate())->isEditable());
        post(1006, true);
        QVERIFY(tableViewButton(&view, "Eintrag entfernen")->isEnabled());
        QVERIFY(qobject_cast<VLXItemDelegate *>(view.itemDelegate())->isEditable());

        // Every other event still reaches the company views.
        addCompanies();
        companies.setModel(m_document->modelCompany2());
        post(1003, 2);
        // The company view ignores only the editing switch: a row event still moves it, to row 2
        // and again to column 4.
        QCOMPARE(companies.currentIndex(), m_document->modelCompany2()->index(2, 4));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for it has to be
// included at the end, after the class.
WL_TEST_MAIN(TestVLXTableView)
#include "tst_vlxtableview.moc"
