/*
 * Drives a real main window and checks that its report list, calendar and entry editor stay on the
 * same report when one of them moves. Before each test a project of four reports is written, saved
 * and opened again; the tests then click, type, sort, delete or close and compare the editor's
 * row, the list's current row and the calendar's selected day. Rows are positions in the shared
 * entry model and shift with the sort order, so reports are told apart by id. The list is read
 * after posted events have been delivered by hand.
 */
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/advancedcalendar.h"
#include "diary/editor/vlxentrydatewidget.h"
#include "diary/editor/vlxentrylistwidget.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/app/appfixture.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

using appfixture::documentOf;
using projectfixture::Report;

class TestVLXMainWindowReportDocks : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase() and kept for the whole run; the Haus.wl2 of each test lies in it
    // and is removed again in cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    // Created before the window and reset after it, so that dialogs raised while a document opens
    // or closes still meet the script.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<VLXMainWindow> m_window;

    VLXEntryWidget *editor() { return m_window->findChild<VLXEntryWidget *>(); }
    AdvancedCalendar *calendar() { return m_window->findChild<AdvancedCalendar *>(); }
    VLXTableView *list() { return m_window->findChild<VLXTableView *>(QStringLiteral("tableViewEntriesAll")); }
    VLXAllEntryTableModel *entries() { return documentOf(m_window.get())->modelEntryAll(); }
    // The row is a position in the current sort order: row 0 is id 4 while the numbers descend and
    // id 1 after an ascending sort.
    int entryId(int row) { return entries()->record(row).value(QStringLiteral("id")).toInt(); }

    // What a click on a day does: the calendar selects it, then reports the click.
    void clickDay(const QDate &date)
    {
        calendar()->setSelectedDate(date);
        emit calendar()->clicked(date);
    }

private slots:
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        appfixture::setUp(m_dir->filePath(QStringLiteral("template.wl2")));
    }

    // The window on a project whose reports, by number descending as the list sorts them, are rows 0 to 3
    // with the ids 4, 3, 2, 1; ids 2 and 3 share a day, id 4 has a workforce row.
    void init()
    {
        appfixture::clearSettings();
        // Global state that outlives the window, so it is put back here rather than left as the
        // previous test ended.
        documentModified = false;
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_file = m_dir->filePath(QStringLiteral("Haus.wl2"));
        QVERIFY(appfixture::projectFile(m_file, QStringLiteral("Haus")));
        m_window = std::make_unique<VLXMainWindow>();
        QCOMPARE(m_window->openDocument(m_file, true, true), 0);
        projectfixture::setReports(documentOf(m_window.get()),
                                   {{"001", true, QDate(2014, 11, 3)},
                                    {"002 (Entwurf)", false, QDate(2014, 11, 22)},
                                    {"003 (Entwurf)", false, QDate(2014, 11, 22)},
                                    {"004 (Entwurf)", false, QDate(2014, 11, 25)}});
        projectfixture::insertRows(documentOf(m_window.get()), QStringLiteral("entry_workforce"),
                                   {"id", "entry_id", "company_id", "comment", "person_count", "person_type",
                                    "man_hours", "pos"},
                                   {{400, 4, QVariant(), "Rohbau", 2, "Maurer", 8, 1}});
        // The rows were added behind a window that was already open. Saving and opening again
        // makes the list, calendar and editor load them from the file.
        QCOMPARE(documentOf(m_window.get())->saveDocument(QString()), 0);
        QCOMPARE(m_window->openDocument(m_file, true, true), 0);
        m_window->show();
        // The tests that type or press keys need an active window; without one hasFocus() stays
        // false.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCoreApplication::sendPostedEvents();
        // Guards the order the tests count on: 004 sorts first, so row 0 is id 4.
        QCOMPARE(entryId(0), 4);
    }

    void cleanup()
    {
        // Closing comes before the script is checked, so an answer used up by closing counts as
        // used. One left over means that an expected dialog did not appear.
        m_window->closeDocument(false);
        m_window.reset();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_dialogs->pendingAnswers(), 0);
        m_dialogs.reset();
        QFile::remove(m_file);
    }

    // A project of more reports than a model reads at once opens with its newest report in the editor and
    // every day in the calendar; the list counts every report from the start.
    void manyReportsAreReadAsShown()
    {
        QVector<Report> reports;
        // Three digits make the text order equal the numeric one: 300 sorts first, 001 last.
        // Report n is dated n days after 1 January 2014, so 001 falls on 2 January, 300 on 28
        // October, and 1 January itself stays without a report.
        for (int number = 1; number <= 300; ++number)
            reports.append({QString::number(number).rightJustified(3, '0'), true, QDate(2014, 1, 1).addDays(number)});
        projectfixture::setReports(documentOf(m_window.get()), reports);
        QCOMPARE(documentOf(m_window.get())->saveDocument(QString()), 0);
        QCOMPARE(m_window->openDocument(m_file, true, true), 0);
        QCoreApplication::sendPostedEvents();

        QCOMPARE(list()->model()->rowCount(), 300);
        QCOMPARE(editor()->currentRow(), 0);
        QCOMPARE(entries()->record(0).value(QStringLiteral("number")).toString(), QStringLiteral("300"));
        QCOMPARE(list()->currentIndex().row(), 0);
        // The oldest report is the last row of the descending list, so its day is marked only if
        // the calendar does not depend on the rows read so far.
        QVERIFY(calendar()->hasDate(QDate(2014, 1, 2)));
        QVERIFY(calendar()->hasDate(QDate(2014, 1, 1).addDays(300)));
        QVERIFY(!calendar()->hasDate(QDate(2014, 1, 1)));
    }

    void calendarDayMovesTheEditorToItsFirstReport()
    {
        QVERIFY(calendar()->hasDate(QDate(2014, 11, 22)));
        QVERIFY(!calendar()->hasDate(QDate(2014, 11, 5)));

        // Ids 3 and 2 share this day at rows 1 and 2; the upper row wins, which is id 3.
        clickDay(QDate(2014, 11, 22));
        QCOMPARE(editor()->currentRow(), 1);
        QCOMPARE(entryId(1), 3);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(list()->currentIndex().row(), 1);

        // A day without report: back to the day that had one, the editor stays.
        clickDay(QDate(2014, 11, 5));
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 11, 22));
        // With the page turned to December the empty 10 December stays selected, unlike 5 November
        // above, which fell back to the 22nd. The editor keeps row 1 both times.
        calendar()->setCurrentPage(2014, 12);
        clickDay(QDate(2014, 12, 10));
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 12, 10));
        QCOMPARE(editor()->currentRow(), 1);
    }

    // The list's move reaches the calendar.
    void listRowSelectsItsDate()
    {
        // Starts on row 3, dated 3 November, so that one key up to row 2 also changes the day.
        list()->setCurrentIndex(entries()->index(3, entries()->fieldIndex(QStringLiteral("number"))));
        QCoreApplication::sendPostedEvents();
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Up);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(editor()->currentRow(), 2);
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 11, 22));
    }

    void withoutDocumentFoundIsLeftAlone()
    {
        QVERIFY(m_window->closeDocument(false));
        QVERIFY(!documentOf(m_window.get())->state_valid());
        for (bool preset : {false, true}) {
            // The slot reports through this reference. Both start values are tried, because a
            // single one could equal a value the slot wrote.
            bool found = preset;
            m_window->slot_dockWidgetEntryDate_dateSelected(QDate(2014, 11, 22), found);
            QCOMPARE(found, preset);
        }
    }

    // Re-sorting the list by its header stores the shown report's pending edits, its sub-tables' too, before the
    // rows move.
    void headerClickStoresThePendingEditsFirst()
    {
        // Joins both edits into one string, so a single comparison shows whether the text and the
        // sub-table's count, 2 before the edit, were stored.
        const QString stored = QStringLiteral("SELECT progress || '/' || person_count FROM entry, entry_workforce "
                                              "WHERE entry.id = 4 AND entry_workforce.entry_id = 4");
        editor()->actionGoto(0);
        // One edit goes into the sub-table's model, the other is typed into the text field;
        // neither is submitted by the test itself.
        documentOf(m_window.get())->modelEntryWorkforce(4)->setValue(0, QStringLiteral("person_count"), 5);
        auto *progress = editor()->findChild<QTextEdit *>(QStringLiteral("entrydataProgress"));
        progress->setFocus();
        QTRY_VERIFY(progress->hasFocus());
        QTest::keyClicks(progress, QStringLiteral("Estrich verlegt"));
        QStringList storedWhenRowsMove;
        // Reads the database at the moment the model announces its reset. A look after the click
        // could not tell storing before the move from storing after it.
        connect(entries(), &QAbstractItemModel::modelAboutToBeReset, this,
                [&] { storedWhenRowsMove << projectfixture::queryValue(stored).toString(); });

        QHeaderView *header = list()->horizontalHeader();
        const int section = entries()->fieldIndex(QStringLiteral("number"));
        // A real mouse click, 5 pixels inside the left edge of the number column and at half the
        // header's height. It turns the order to ascending, which brings id 1 to row 0.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
        QCOMPARE(entryId(0), 1);
        QCOMPARE(storedWhenRowsMove.value(0), QStringLiteral("Estrich verlegt/5"));
    }

    // The calendar selects the day of the editor's report when the report is deleted, its day is changed or the
    // document closed (today then).
    void calendarFollowsTheEditorsReport()
    {
        editor()->actionGoto(0);
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 11, 25));
        // Answers the question that deleting asks; with id 4 gone the editor stands on id 3, dated
        // the 22nd.
        m_dialogs->answer(QMessageBox::Yes);
        editor()->actionDelete();
        QCOMPARE(entryId(editor()->currentRow()), 3);
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 11, 22));

        // The change is made in the model, not in the editor, and the calendar may follow later,
        // hence the retrying comparison.
        QVERIFY(entries()->setValue(editor()->currentRow(), QStringLiteral("inspection_date"), QDate(2014, 11, 24)));
        QTRY_COMPARE(calendar()->selectedDate(), QDate(2014, 11, 24));

        QVERIFY(m_window->closeDocument(false));
        QCOMPARE(calendar()->selectedDate(), QDate::currentDate());
    }

    // After a re-sort the editor still edits the report it shows, not the one that moved into its old row.
    void resortKeepsTheEditorOnItsReport()
    {
        list()->setCurrentIndex(entries()->index(0, entries()->fieldIndex(QStringLiteral("number"))));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(entryId(editor()->currentRow()), 4);

        // Ascending order puts ids 1 to 4 on rows 0 to 3, so id 4 moves from row 0 to row 3 and
        // the list and editor must move with it.
        list()->horizontalHeader()->setSortIndicator(entries()->fieldIndex(QStringLiteral("number")),
                                                     Qt::AscendingOrder);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(list()->currentIndex().row(), 3);
        QCOMPARE(editor()->currentRow(), 3);

        auto *progress = editor()->findChild<QTextEdit *>(QStringLiteral("entrydataProgress"));
        progress->setFocus();
        QTRY_VERIFY(progress->hasFocus());
        QTest::keyClicks(progress, QStringLiteral("Dach dicht"));
        editor()->actionAskForSubmit();
        // The text must be in the fourth value, id 4. An editor still bound to row 0 would have
        // written it to id 1, the first value.
        QCOMPARE(projectfixture::queryColumn(QStringLiteral("SELECT progress FROM entry ORDER BY id")),
                 QVariantList({"", "", "", "Dach dicht"}));
        // The row before row 3 is now id 3; in the old order id 4 was the first row and had none
        // before it.
        editor()->actionToPrevious();
        QCOMPARE(entryId(editor()->currentRow()), 3);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
WL_TEST_MAIN(TestVLXMainWindowReportDocks)
#include "tst_vlxmainwindow_reportdocks.moc"
