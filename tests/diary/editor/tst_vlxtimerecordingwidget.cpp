/*
 * Drives the time recording dialog of one workforce row through Qt Test, against a real document
 * file that is created anew for each test run. A test inserts its rows with addRows(), then opens
 * the dialog through run(), whose script acts on the open dialog and decides the result that comes
 * back. What the script captured is checked afterwards, together with the dialog's totals, the
 * shared model of report 1, the database table and the stored window sizes. Message boxes are
 * answered from a queue, so an answer has to be queued before the click or key press that brings
 * up its box.
 */
#include "diary/document/cwlsettings.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxitemdelegate.h"
#include "diary/editor/vlxtableview.h"
#include "diary/editor/vlxtimerecordingwidget.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/editor/tableviewbuttons.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

using projectfixture::queryValue;

namespace {

// Three key columns come first, then the six of RowFields in the same order. addRows() relies on
// this when it puts three ids in front of a fixture row, and the size tests rely on it when they
// add 3 to a visible column's number.
const QStringList TimeColumns = {"id",        "entry_id", "workforce_id", "person_count", "person_type",
                                 "time_from", "time_to",  "breaks",       "hours"};
// The editable columns in the order of a fixture row.
const QStringList RowFields = {"person_count", "person_type", "time_from", "time_to", "breaks", "hours"};
// The tests pick these by position: 0 column widths, 1 row heights, 2 dialog width, 3 dialog
// height. The strings must match the dialog's settings keys letter for letter, as okResults()
// looks them up after OK.
const QStringList SizeKeys = {"TimeRecordingWidget/colums", "TimeRecordingWidget/rows",
                              "TimeRecordingWidget/width", "TimeRecordingWidget/height"};

// How the report editor's cells announce an edit: not at all, as hours typed by hand, as a time or breaks edit.
enum EditKind { PlainEdit, TypedHours, TimeEdit };

// Wrapped in a QVariant so that a time and an empty cell can share a QVariantList or a test
// column. Midnight has to be given as 0:00, because QTime(24, 0) is invalid.
QVariant timeOfDay(int hour, int minute)
{
    return QTime(hour, minute);
}

// As a fixture value this leaves the cell empty. As an edited value it clears the cell, which
// edit() passes on as a flag.
QVariant nullValue()
{
    return QVariant();
}

// Tests that type keys, measure columns or ask isVisible() need a window that is really on the
// screen. The wait gives up after a timeout and returns false, which most callers keep and check
// later.
bool showAndExpose(QWidget *widget)
{
    widget->show();
    return QTest::qWaitForWindowExposed(widget);
}

// Finds the button by its object name at any depth. The name has to exist in the dialog, as
// callers use the pointer directly.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

VLXTableView *view(QWidget *dialog)
{
    return dialog->findChild<VLXTableView *>(QStringLiteral("tableViewTimeRecording"));
}

// Reads the text the user sees, so it is formatted for the locale, such as "24,00", and it is
// empty when no row has hours. Empty and "0,00" are different results.
QString totalText(QWidget *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("totalHours"))->text();
}

// Null stands for an empty cell; times compare as times, numbers fuzzily.
bool sameValue(const QVariant &actual, const QVariant &expected)
{
    // Decided before any conversion, because a null variant converts to 0. Without this, an empty
    // hours cell and 0.0 hours would pass for each other.
    if (expected.isNull())
        return actual.isNull();
    if (actual.isNull())
        return false;
    // Both sides go through toTime(), so a time held as text, such as "07:00:00", equals QTime(7,
    // 0).
    if (expected.type() == QVariant::Time)
        return actual.toTime() == expected.toTime();
    // qFuzzyCompare() is relative and does not work when one side is 0. Adding 1 to both turns an
    // expected 0.0 into a comparison of 1 with 1.
    if (expected.type() == QVariant::Double)
        return qFuzzyCompare(1 + actual.toDouble(), 1 + expected.toDouble());
    return actual == expected;
}

// Hidden columns leave no gap in the result. In this dialog index 0 is therefore model column 3,
// person_count, and index 1 is person_type.
QVector<int> visibleWidths(QTableView *table)
{
    QVector<int> widths;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (!table->isColumnHidden(column))
            widths << table->columnWidth(column);
    }
    return widths;
}

// The width each visible column's header text needs.
QVector<int> headerTextWidths(QTableView *table)
{
    // Skips hidden columns just as visibleWidths() does, so both lists can be compared index by
    // index.
    QVector<int> widths;
    for (int column = 0; column < table->model()->columnCount(); ++column) {
        if (!table->isColumnHidden(column))
            widths << table->horizontalHeader()->sectionSizeHint(column);
    }
    return widths;
}

// The width the visible columns together should fill. The scroll bar's width is taken off whether
// or not the bar is showing at the moment.
int usableWidth(QTableView *table)
{
    return table->width() - table->verticalScrollBar()->width() - table->verticalHeader()->width() - 2;
}

} // namespace

// Qt Test runs the private slots as tests, feeding each one from the slot of the same name with
// "_data" behind it. init() and cleanup() surround every data row, so no row sees the document or
// the queued answers of another.
class TestVLXTimeRecordingWidget : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the files of all tests stay until the end of the run.
    QTemporaryDir m_folder;
    std::unique_ptr<VLXDocument> m_document;
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;

    // Asks the document each time instead of keeping a pointer, since init() replaces the
    // document. The tests count on getting the model the dialog works on: what they set here has
    // to show up in its total.
    VLXSqlTableModel *times() { return m_document->modelEntryTimeRecording(1); }

    // Workforce rows 5 and 6 of report 1; the given time rows (person_count, person_type, time_from, time_to,
    // breaks, hours) belong to row 5 with ids from 1 on, and row 6 has one time row of its own, id 50.
    void addRows(const QVector<QVariantList> &rows)
    {
        // Both parent rows go in before the time rows that refer to them by workforce_id. Row 6 is
        // there to show that the dialog of row 5 leaves other rows alone.
        projectfixture::insertRows(m_document.get(), "entry_workforce",
                                   {"id", "entry_id", "company_id", "comment", "person_count", "person_type", "pos"},
                                   {{5, 1, QVariant(), "Rohbau", 0, "", 1}, {6, 1, QVariant(), "Dach", 4, "", 2}});
        QVector<QVariantList> full;
        int id = 0;
        for (QVariantList row : rows) {
            // The row is a copy, so its times can be replaced by the text the table stores:
            // timeOfDay(7, 0) becomes "07:00:00". Null values have another type and stay null.
            for (QVariant &value : row) {
                if (value.type() == QVariant::Time)
                    value = value.toTime().toString(QStringLiteral("HH:mm:ss"));
            }
            // Puts id, entry_id and workforce_id in front. The first given row gets id 1, which
            // cancel() uses to find it in the database.
            full << (QVariantList{++id, 1, 5} + row);
        }
        // These 16 hours and 4 persons must not appear in any total of row 5. They would push a
        // wrong sum far from the expected one.
        full << QVariantList{50, 1, 6, 4, "Zimmerer", "08:00:00", "12:00:00", QVariant(), 16.0};
        projectfixture::insertRows(m_document.get(), "entry_time_recording", TimeColumns, full);
    }

    // Runs the dialog of a workforce row of report 1; the script acts on the open dialog and gives the result.
    int run(VLXTimeRecordingWidget &dialog, const std::function<int()> &script, int workforceId = 5)
    {
        dialog.setWorkforceId(workforceId);
        dialog.setEntryId(1);
        dialog.setDocument(m_document.get());
        dialog.setTimeRecordingModel(times());
        // Queued before execRecording(), which returns only when the dialog is done. Capturing the
        // script by reference is fine because it runs within this call. Scripts return int, so
        // QVERIFY, which expands to a plain return, cannot be used directly in them; they copy
        // values out for the test to check.
        m_dialogs->answerDialog([&script](QDialog *) { return script(); });
        return dialog.execRecording();
    }

    // click() runs the OK handler to its end, so result() already shows the outcome: Accepted, or
    // still Rejected when the dialog refused to close. Any message the handler shows needs its
    // answer queued beforehand.
    static int clickOk(VLXTimeRecordingWidget &dialog)
    {
        button(&dialog, "pushButtonOk")->click();
        return dialog.result();
    }

    // Stands in for a cell editor: it writes the value to the model, then calls the slot that
    // belongs to this kind of edit. PlainEdit calls none, so whatever happens then comes from
    // setValue() alone. A failed QVERIFY leaves just this helper, and the calling script runs on.
    void edit(int row, const QString &field, const QVariant &value, EditKind kind)
    {
        VLXSqlTableModel *model = times();
        QVERIFY(model->setValue(row, field, value));
        const QModelIndex index = model->indexOf(row, field);
        if (kind == TypedHours)
            model->slotHoursChangedByUser(index);
        else if (kind == TimeEdit)
            model->slotTimeRecordingTimeChangedByUser(index, value.isNull());
    }

    // Reads in the order of RowFields, so the result lines up with a fixture row and with the
    // expected row in edits_data().
    QVariantList rowValues(int row)
    {
        QVariantList values;
        for (const QString &field : RowFields)
            values << times()->value(row, field);
        return values;
    }

    // Stops at the first field that differs and names it with both values. The test is marked as
    // failed, but the caller carries on after the call.
    static void compareRow(const QVariantList &actual, const QVariantList &expected)
    {
        for (int i = 0; i < RowFields.size(); ++i) {
            QVERIFY2(sameValue(actual.at(i), expected.at(i)),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(RowFields.at(i), actual.at(i).toString(), expected.at(i).toString())));
        }
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        // Totals are expected with a decimal comma, such as "25,50", and edits() formats its own
        // expectation with QLocale(). Without a fixed default both would depend on the machine.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_folder.isValid());
    }

    // The file is named after the test function without the data row, so all rows of a function
    // use the same path in turn.
    void init()
    {
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + ".wl2";
        const QString file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        // Removing the group drops the size keys below it. Sizes stored by an earlier OK would
        // otherwise change the layout and make cancel() find keys it expects to be missing.
        CWlSettings().remove(QStringLiteral("TimeRecordingWidget"));
        // Cleared last, after the document was created and opened, so that a later true comes from
        // the test itself.
        documentModified = false;
    }

    void cleanup()
    {
        // Read before the dialogs object is destroyed and compared at the very end, because a
        // failing QCOMPARE returns at once and would leave the document open. An answer still
        // waiting means that an expected message box did not come.
        const int pending = m_dialogs->pendingAnswers();
        m_dialogs.reset();
        m_document->closeDocument();
        m_document.reset();
        QCOMPARE(pending, 0);
    }

    // One dialog gets a report but no document, the other a document and model but no report. Both
    // must return 0 without opening, which the empty call list proves.
    void nothingWithoutDocumentOrReport()
    {
        VLXTimeRecordingWidget withoutDocument;
        withoutDocument.setEntryId(1);
        QCOMPARE(withoutDocument.execRecording(), 0);

        VLXTimeRecordingWidget withoutReport;
        withoutReport.setDocument(m_document.get());
        withoutReport.setTimeRecordingModel(times());
        QCOMPARE(withoutReport.execRecording(), 0);
        QVERIFY(m_dialogs->calls().isEmpty());
    }

    void showsTheWorkforceRowsOnly()
    {
        addRows({{2, "Maurer", timeOfDay(7, 0), timeOfDay(15, 0), 30, 15.0}, {1, "Helfer", timeOfDay(7, 0), timeOfDay(11, 0), nullValue(), 4.0}});
        // The captured values start out as ones the checks refuse: -1 rows, no headers and
        // sortable. A script that did not run therefore cannot pass.
        int shownRows = -1;
        QStringList headers;
        bool sortable = true;
        {
            // The dialog has a block of its own because its lifetime matters. Inside the block the
            // shared model is still filtered to workforce row 5; once the dialog is destroyed the
            // filter has to cover the whole report again.
            VLXTimeRecordingWidget dialog;
            QCOMPARE(run(dialog,
                         [&] {
                             VLXTableView *table = view(&dialog);
                             shownRows = table->model()->rowCount();
                             for (int column = 0; column < table->model()->columnCount(); ++column) {
                                 if (!table->isColumnHidden(column))
                                     headers << table->model()->headerData(column, Qt::Horizontal).toString();
                             }
                             sortable = table->horizontalHeader()->sectionsClickable();
                             return 0;
                         }),
                     0);
            QCOMPARE(m_dialogs->last().dialogTitle, QStringLiteral("Baustellenbesetzung und Zeiterfassung "));
            QCOMPARE(times()->filter(), QStringLiteral("entry_id='1' AND workforce_id='5'"));
        }
        QCOMPARE(shownRows, 2);
        QCOMPARE(headers, QStringList({"Σ", "Personen", "von", "bis", "Pausen", "Mannstunden"}));
        QVERIFY(!sortable);
        // The report editor sees every time row of the report again.
        QCOMPARE(times()->filter(), QStringLiteral("entry_id = '1'"));
        // The two rows given here and row 50 of the other workforce row.
        QCOMPARE(times()->rowCount(), 3);
    }

    void rowHours_data()
    {
        // The hours follow from persons × (to − from − breaks), with breaks in minutes. The total
        // is the text for this row alone, and stays empty when the hours are null.
        QTest::addColumn<QVariant>("persons");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QVariant>("breaks");
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QString>("total");

        // 6:30 to 15:00 is 8.5 hours, less 30 minutes leaves 8, times 3 persons gives 24.
        QTest::newRow("breaks subtracted") << QVariant(3) << timeOfDay(6, 30) << timeOfDay(15, 0) << QVariant(30)
                                           << QVariant(24.0) << "24,00";
        QTest::newRow("breaks empty") << QVariant(3) << timeOfDay(6, 30) << timeOfDay(15, 0) << nullValue() << QVariant(25.5)
                                      << "25,50";
        QTest::newRow("breaks zero") << QVariant(2) << timeOfDay(7, 0) << timeOfDay(16, 0) << QVariant(0) << QVariant(18.0)
                                     << "18,00";
        // An end before the start belongs to the next day: 3 hours up to midnight and 5.5 after it
        // make 8.5.
        QTest::newRow("over midnight") << QVariant(1) << timeOfDay(21, 0) << timeOfDay(5, 30) << nullValue() << QVariant(8.5)
                                       << "8,50";
        // As older files may hold them: times that leave no working time give no hours, never negative ones.
        QTest::newRow("start equals end") << QVariant(2) << timeOfDay(8, 0) << timeOfDay(8, 0) << nullValue() << nullValue()
                                          << "";
        // 60 minutes less 90 would be −30, so the hours become null instead of −1.
        QTest::newRow("breaks beyond the span") << QVariant(2) << timeOfDay(8, 0) << timeOfDay(9, 0) << QVariant(90)
                                                << nullValue() << "";
        // The boundary to the case above: 60 less 60 is a real result of 0, shown as "0,00" and
        // not as an empty total.
        QTest::newRow("breaks as long as the span") << QVariant(2) << timeOfDay(8, 0) << timeOfDay(9, 0) << QVariant(60)
                                                    << QVariant(0.0) << "0,00";
        // Midnight as an end is stored as 0:00 and counts as the end of the day: 8 hours times 2
        // persons.
        QTest::newRow("end of the day") << QVariant(2) << timeOfDay(16, 0) << timeOfDay(0, 0) << nullValue()
                                        << QVariant(16.0) << "16,00";
        // Ten minutes stay 0.1666… in the model, and rounding to "0,17" happens in the display
        // alone.
        QTest::newRow("not rounded") << QVariant(1) << timeOfDay(8, 0) << timeOfDay(8, 10) << nullValue()
                                     << QVariant(1 / 6.0) << "0,17";
        QTest::newRow("persons empty") << nullValue() << timeOfDay(8, 0) << timeOfDay(12, 0) << nullValue() << nullValue()
                                       << "";
        QTest::newRow("end empty") << QVariant(2) << timeOfDay(8, 0) << nullValue() << nullValue() << nullValue() << "";
    }

    // A change of the person count computes the row from its times and breaks.
    void rowHours()
    {
        QFETCH(QVariant, persons);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QVariant, breaks);
        QFETCH(QVariant, hours);
        QFETCH(QString, total);
        // Neither count nor hours of the row are ever the expected ones.
        addRows({{9, "Maurer", from, to, breaks, 7.0}});
        VLXTimeRecordingWidget dialog;
        QVariant computed;
        QString shown;
        run(dialog, [&] {
            edit(0, "person_count", persons, PlainEdit);
            // Captured while the dialog is open, as what happens to unsaved edits afterwards is
            // not part of this test.
            computed = times()->value(0, "hours");
            shown = totalText(&dialog);
            return 0;
        });
        QVERIFY2(sameValue(computed, hours), qPrintable(computed.toString()));
        QCOMPARE(shown, total);
    }

    void edits_data()
    {
        // A fixture row, one edit to it and the row it must become, both rows in the order of
        // RowFields. The kind travels as an int and is cast back in edits().
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantList>("expected");

        const QVariant none = nullValue();
        // Hours typed by hand replace the calculation, so the times and breaks that gave 7.0 are
        // emptied. Otherwise the row would contradict itself.
        QTest::newRow("typed hours empty times and breaks")
            << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), 30, 7.0} << "hours" << QVariant(10.0) << int(TypedHours)
            << QVariantList{2, "A", none, none, none, 10.0};
        // With the end still empty there is no span to calculate from, so the typed 10.0 has to
        // survive.
        QTest::newRow("start alone keeps typed hours")
            << QVariantList{2, "A", none, none, none, 10.0} << "time_from" << timeOfDay(7, 0) << int(TimeEdit)
            << QVariantList{2, "A", timeOfDay(7, 0), none, none, 10.0};
        // 8:00 to 13:00 is 5 hours, times 2 persons gives 10.
        QTest::newRow("end recomputes") << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 8.0} << "time_to"
                                        << timeOfDay(13, 0) << int(TimeEdit)
                                        << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(13, 0), none, 10.0};
        // 4 hours less 30 minutes is 3.5, times 2 persons gives 7.
        QTest::newRow("breaks recompute") << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 8.0} << "breaks"
                                          << QVariant(30) << int(TimeEdit)
                                          << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), 30, 7.0};
        // The 8.0 came from a complete span. Once one end of it is gone the hours no longer have a
        // basis and become null, while the other time stays.
        QTest::newRow("start cleared while end set")
            << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 8.0} << "time_from" << none << int(TimeEdit)
            << QVariantList{2, "A", none, timeOfDay(12, 0), none, none};
        QTest::newRow("end cleared while start set")
            << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 8.0} << "time_to" << none << int(TimeEdit)
            << QVariantList{2, "A", timeOfDay(8, 0), none, none, none};
        // Unlike the two cases above there was no complete span, so 3.0 must have been typed and
        // is kept.
        QTest::newRow("start cleared while end empty")
            << QVariantList{1, "A", timeOfDay(8, 0), none, none, 3.0} << "time_from" << none << int(TimeEdit)
            << QVariantList{1, "A", none, none, none, 3.0};
        QTest::newRow("person count recomputes")
            << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 8.0} << "person_count" << QVariant(3)
            << int(PlainEdit) << QVariantList{3, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 12.0};
        // Typed hours hold for the old person count and there are no times to calculate new ones
        // from, so they are emptied rather than left at 3.0.
        QTest::newRow("person count of typed hours")
            << QVariantList{2, "A", none, none, none, 3.0} << "person_count" << QVariant(3) << int(PlainEdit)
            << QVariantList{3, "A", none, none, none, none};
        // 99.0 deliberately disagrees with the 8.0 that the times would give, so any recalculation
        // would show.
        QTest::newRow("kind recomputes nothing")
            << QVariantList{2, "A", timeOfDay(8, 0), timeOfDay(12, 0), none, 99.0} << "person_type" << QVariant("B")
            << int(PlainEdit) << QVariantList{2, "B", timeOfDay(8, 0), timeOfDay(12, 0), none, 99.0};
    }

    void edits()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(QVariantList, expected);
        addRows({row, {1, "B", nullValue(), nullValue(), nullValue(), 1.5}});
        VLXTimeRecordingWidget dialog;
        QVariantList after;
        QString shown;
        run(dialog, [&] {
            edit(0, field, value, EditKind(kind));
            after = rowValues(0);
            shown = totalText(&dialog);
            return 0;
        });
        compareRow(after, expected);
        // The second row's 1.5 hours always count.
        const QVariant hours = expected.last();
        // Null hours add nothing: the cleared start gives "1,50", the typed 10.0 gives "11,50".
        QCOMPARE(shown, QLocale().toString(1.5 + (hours.isNull() ? 0 : hours.toDouble()), 'f', 2));
        // init() had reset the flag, so the edit must have set it, even where the hours stay as
        // they were.
        QVERIFY(documentModified);
    }

    void typedTimes_data()
    {
        QTest::addColumn<QVariantList>("stored");   // time_from, time_to of the row before typing
        QTest::addColumn<QStringList>("typed");     // from, to, breaks; empty ones are passed by with Tab
        QTest::addColumn<QVariant>("hours");
        QTest::addColumn<QStringList>("warnings");
        const QVariant none = nullValue();
        // The expected texts consist of the title, a colon and the message, and are compared
        // exactly and in order with what was shown.
        const QString invalid = "Warnung:Sie haben eine ungültigen Wert eingegeben.";
        // 24:00 is accepted as an end: 8 hours times 2 persons.
        QTest::newRow("16:00-24:00") << QVariantList{none, none} << QStringList{"16:00", "24:00", ""} << QVariant(16.0)
                                     << QStringList();
        // Without the colon the end is refused. It stays empty, so the row gets no hours.
        QTest::newRow("16:00-2400") << QVariantList{none, none} << QStringList{"16:00", "2400", ""} << none
                                    << QStringList{invalid};
        // 8 hours over midnight less 30 minutes is 7.5, times 2 persons gives 15.
        QTest::newRow("22:00-06:00") << QVariantList{none, none} << QStringList{"22:00", "06:00", "30"}
                                     << QVariant(15.0) << QStringList();
        // A whole day must not be taken for equal start and end as in the next case: 24 hours less
        // 1 is 23, times 2 gives 46.
        QTest::newRow("00:00-24:00, a whole day") << QVariantList{none, none} << QStringList{"00:00", "24:00", "60"}
                                                  << QVariant(46.0) << QStringList();
        QTest::newRow("08:00-08:00") << QVariantList{none, none} << QStringList{"08:00", "08:00", ""} << none
                                     << QStringList{"Warnung:In Zeile 1 sind Beginn und Ende gleich (08:00). Die "
                                                    "Eingabe wurde nicht übernommen."};
        // 600 minutes are exactly the ten hours, which is allowed and gives 0 hours without a
        // warning.
        QTest::newRow("breaks 600 on ten hours") << QVariantList{none, none} << QStringList{"08:00", "18:00", "600"}
                                                 << QVariant(0.0) << QStringList();
        // 600 minutes exceed the 480 of the span, so the breaks stay empty and the hours remain at
        // 2 × 8 = 16.
        QTest::newRow("breaks 600 on eight hours")
            << QVariantList{none, none} << QStringList{"08:00", "16:00", "600"} << QVariant(16.0)
            << QStringList{"Warnung:In Zeile 1 sind die Pausen (600 min) länger als die Zeit von 08:00 bis 16:00. Die "
                           "Eingabe wurde nicht übernommen."};
        // Only the breaks are typed, as empty texts leave the stored times alone. Equal times are
        // reported here, not breaks that are too long.
        QTest::newRow("breaks 600 on a stored 0-hour span")
            << QVariantList{timeOfDay(8, 0), timeOfDay(8, 0)} << QStringList{"", "", "600"} << none
            << QStringList{"Warnung:In Zeile 1 sind Beginn und Ende gleich (08:00). Die Eingabe wurde nicht "
                           "übernommen."};
    }

    // Times and breaks typed into the cells, each left with Tab: the right hours or one warning each, never negative
    // hours, and the total with the other row's 1.5 hours handed to the report.
    void typedTimes()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QStringList, typed);
        QFETCH(QVariant, hours);
        QFETCH(QStringList, warnings);
        addRows({{2, "Maurer", stored.at(0), stored.at(1), nullValue(), nullValue()},
                 {1, "Helfer", nullValue(), nullValue(), nullValue(), 1.5}});
        VLXTimeRecordingWidget dialog;
        QVariant computed;
        QString total;
        const int result = run(dialog, [&] {
            // The warnings open in the middle of a key press, so their answers have to be waiting
            // already. If fewer warnings come than expected, cleanup() finds the answers left
            // over.
            for (int i = 0; i < warnings.size(); ++i)
                m_dialogs->answer(QMessageBox::Ok);
            // Returning 0 here makes the check for Accepted fail, so a window that does not appear
            // cannot pass unnoticed.
            if (!showAndExpose(&dialog))
                return 0;
            VLXTableView *table = view(&dialog);
            // Only the first cell is opened by hand. After that Tab is expected to commit the text
            // and open the next cell's editor.
            const QModelIndex first = times()->indexOf(0, "time_from");
            table->setCurrentIndex(first);
            table->edit(first);
            const QStringList fields = {"time_from", "time_to", "breaks"};
            for (int i = 0; i < fields.size(); ++i) {
                const QModelIndex cell = times()->indexOf(0, fields.at(i));
                // Gives the editor open in this cell, or null. After the refused "2400" the
                // time_to cell still has its editor, so breaks has none yet and the branch below
                // opens it.
                QWidget *editor = table->indexWidget(cell);
                // A cell that refused its text keeps it open: Escape gives it up, and the next cell is opened.
                if (QWidget *refused = i > 0 ? table->indexWidget(times()->indexOf(0, fields.at(i - 1))) : nullptr;
                    !editor && refused) {
                    QTest::keyClick(refused, Qt::Key_Escape);
                    table->setCurrentIndex(cell);
                    table->edit(cell);
                    editor = table->indexWidget(cell);
                }
                if (!editor) {
                    qWarning("no editor in %s", qPrintable(fields.at(i)));
                    return 0;
                }
                // An empty text types nothing, so Tab simply passes through the cell.
                QTest::keyClicks(editor, typed.at(i));
                QTest::keyClick(editor, Qt::Key_Tab);
            }
            computed = times()->value(0, "hours");
            total = totalText(&dialog);
            return clickOk(dialog);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QVERIFY2(sameValue(computed, hours), qPrintable(computed.toString()));
        QVERIFY(hours.isNull() || hours.toDouble() >= 0);
        // Null hours convert to 0 here, which leaves the 1.5 of the second row.
        const double expectedTotal = 1.5 + hours.toDouble();
        QCOMPARE(total, QLocale().toString(expectedTotal, 'f', 2));
        QVERIFY(dialog.hasManHours());
        QCOMPARE(dialog.manHours(), expectedTotal);
        QCOMPARE(m_dialogs->messageTexts(), warnings);
        // OK must also have written the rows. sum() skips null hours, and the condition keeps row
        // 50 of the other workforce row out.
        QCOMPARE(queryValue("SELECT sum(hours) FROM entry_time_recording WHERE workforce_id = 5").toDouble(),
                 expectedTotal);
    }

    void okResults_data()
    {
        QTest::addColumn<QVector<QVariantList>>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("hasManHours");
        QTest::addColumn<double>("manHours");
        QTest::addColumn<int>("personCount");
        QTest::addColumn<QString>("personTypes");

        const QVariant none = nullValue();
        // 24 + 1.25 hours and 3 + 2 persons. Kinds are listed in row order, each spelling once and
        // with case respected; the empty one is left out, and "Helfer" counts even with 0 persons.
        QTest::newRow("hours and kinds")
            << QVector<QVariantList>{{3, "Polier", none, none, none, 24.0},
                                     {2, "polier", none, none, none, 1.25},
                                     {0, "", none, none, none, none},
                                     {0, "Polier", none, none, none, none},
                                     {0, "Helfer", none, none, none, none}}
            << "25,25" << true << 25.25 << 5 << "Polier, polier, Helfer";
        // A stored negative value is added as it is: 24 − 1 = 23. The trailing space makes "A " a
        // kind of its own.
        QTest::newRow("negative hours count") << QVector<QVariantList>{{2, "A", none, none, none, 24.0},
                                                                       {2, "A ", none, none, none, -1.0}}
                                              << "23,00" << true << 23.0 << 4 << "A, A ";
        // A start alone gives no hours, so there is no sum to hand over, yet persons and kinds
        // still count.
        QTest::newRow("no hours") << QVector<QVariantList>{{2, "Maurer", timeOfDay(8, 0), none, none, none}} << ""
                                  << false << 0.0 << 2 << "Maurer";
        QTest::newRow("no rows") << QVector<QVariantList>{} << "" << false << 0.0 << 0 << "";
    }

    void okResults()
    {
        QFETCH(QVector<QVariantList>, rows);
        QFETCH(QString, total);
        QFETCH(bool, hasManHours);
        QFETCH(double, manHours);
        QFETCH(int, personCount);
        QFETCH(QString, personTypes);
        addRows(rows);
        VLXTimeRecordingWidget dialog;
        QString shown;
        const int result = run(dialog, [&] {
            shown = totalText(&dialog);
            return clickOk(dialog);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(shown, total);
        QCOMPARE(dialog.hasManHours(), hasManHours);
        if (hasManHours)
            QCOMPARE(dialog.manHours(), manHours);
        QCOMPARE(dialog.personCount(), personCount);
        QCOMPARE(dialog.personTypes(), personTypes);
        // OK marks the document as modified even though this test edits nothing.
        QVERIFY(documentModified);
        for (const QString &key : SizeKeys)
            QVERIFY2(CWlSettings().contains(key), qPrintable(key));
    }

    // Added rows reach the file on OK; a removed row leaves the total at once.
    void addAndRemove()
    {
        addRows({{2, "Maurer", nullValue(), nullValue(), nullValue(), 10.0}, {1, "Helfer", nullValue(), nullValue(), nullValue(), 4.0}});
        VLXTimeRecordingWidget dialog;
        QString afterRemoval;
        const int result = run(dialog, [&] {
            VLXTableView *table = view(&dialog);
            tableViewButton(table, "Eintrag hinzufügen")->click();
            // The new row is appended at the end, here as row 2 behind the two fixture rows.
            const int added = times()->rowCount() - 1;
            edit(added, "person_count", 3, PlainEdit);
            edit(added, "person_type", "Polier", PlainEdit);
            // Row 1 is "Helfer" with 4 hours. The added row lies behind it, so its removal shifts
            // that row's number, and nothing after this point may use "added".
            table->selectRow(1);
            m_dialogs->answer(QMessageBox::Yes);
            tableViewButton(table, "Eintrag entfernen")->click();
            afterRemoval = totalText(&dialog);
            return clickOk(dialog);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // 10 + 4 less the removed 4, read before OK. The added row has no hours yet.
        QCOMPARE(afterRemoval, QStringLiteral("10,00"));
        QCOMPARE(dialog.personCount(), 5);
        QCOMPARE(dialog.personTypes(), QStringLiteral("Maurer, Polier"));
        QCOMPARE(dialog.manHours(), 10.0);
        // The inner query sorts by id, so the joined text follows the order in which the rows were
        // created.
        QCOMPARE(queryValue("SELECT group_concat(row, ' ') FROM (SELECT person_type || '/' || person_count AS row "
                            "FROM entry_time_recording WHERE workforce_id = 5 ORDER BY id)")
                     .toString(),
                 QStringLiteral("Maurer/2 Polier/3"));
    }

    void cancel_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("byClose");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");

        // NoButton means that no question may appear: without changes Cancel closes at once.
        QTest::newRow("unchanged") << false << false << int(QMessageBox::NoButton) << true;
        QTest::newRow("changed, abort") << true << false << int(QMessageBox::Abort) << false;
        QTest::newRow("changed, discard") << true << false << int(QMessageBox::Ok) << true;
        QTest::newRow("closed, abort") << true << true << int(QMessageBox::Abort) << false;
        QTest::newRow("closed, discard") << true << true << int(QMessageBox::Ok) << true;
    }

    void cancel()
    {
        QFETCH(bool, changed);
        QFETCH(bool, byClose);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        addRows({{2, "Maurer", timeOfDay(8, 0), timeOfDay(12, 0), nullValue(), 8.0}});
        VLXTimeRecordingWidget dialog;
        bool exposed = false;
        bool stillShown = false;
        QVariant kindAfter;
        bool viewDetached = false;
        const int result = run(dialog, [&] {
            exposed = showAndExpose(&dialog);
            if (changed)
                edit(0, "person_type", "Polier", PlainEdit);
            // Queued only where a question is expected, since an unused answer would fail the test
            // in cleanup().
            if (answer != QMessageBox::NoButton)
                m_dialogs->answer(QMessageBox::StandardButton(answer));
            if (byClose)
                dialog.close();
            else
                button(&dialog, "pushButtonCancel")->click();
            // Read inside the script, right after the click, so it shows whether the button itself
            // closed the dialog.
            stillShown = dialog.isVisible();
            kindAfter = times()->value(0, "person_type");
            viewDetached = !view(&dialog)->model();
            return dialog.result();
        });
        QVERIFY(exposed);
        // Also holds after Abort: the dialog stays open then, but it was not accepted and its
        // result is still Rejected.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(stillShown, !closes);
        QCOMPARE(viewDetached, closes);
        if (answer != QMessageBox::NoButton) {
            const tests::RecordedDialog question = m_dialogs->last();
            QCOMPARE(question.message.title, QStringLiteral("Änderungen verwerfen"));
            QCOMPARE(question.message.text, QStringLiteral("Sollen die Änderungen verworfen werden?"));
            QCOMPARE(question.message.buttons, QMessageBox::Ok | QMessageBox::Abort);
            QCOMPARE(question.message.defaultButton, QMessageBox::NoButton);
        } else {
            // The one recorded call is the dialog itself, so no question was asked.
            QCOMPARE(m_dialogs->calls().size(), 1);
        }
        // Abort keeps the pending edit in the model, while discarding brings the stored value
        // back.
        QCOMPARE(kindAfter.toString(), QString(changed && !closes ? "Polier" : "Maurer"));
        // The file keeps the old kind in every case, as nothing here presses OK.
        QCOMPARE(queryValue("SELECT person_type FROM entry_time_recording WHERE id = 1").toString(),
                 QStringLiteral("Maurer"));
        for (const QString &key : SizeKeys)
            QVERIFY2(!CWlSettings().contains(key), qPrintable(key));
    }

    void lockedReport()
    {
        // Has to happen before the dialog opens, because the checks look at the state it sets up
        // for the report.
        projectfixture::setReports(m_document.get(), {{"001", true}});
        addRows({{2, "Maurer", timeOfDay(8, 0), timeOfDay(12, 0), nullValue(), 8.0}});
        VLXTimeRecordingWidget dialog;
        bool cancelHidden = false;
        bool addEnabled = true;
        bool removeEnabled = true;
        bool editable = true;
        const int result = run(dialog, [&] {
            VLXTableView *table = view(&dialog);
            // isHidden() tells whether the button was hidden explicitly. isVisible() would be
            // false for every child here, as the script does not show the dialog.
            cancelHidden = button(&dialog, "pushButtonCancel")->isHidden();
            addEnabled = tableViewButton(table, "Eintrag hinzufügen")->isEnabled();
            removeEnabled = tableViewButton(table, "Eintrag entfernen")->isEnabled();
            editable = qobject_cast<VLXItemDelegate *>(table->itemDelegate())->isEditable();
            return clickOk(dialog);
        });
        QVERIFY(cancelHidden);
        QVERIFY(!addEnabled);
        QVERIFY(!removeEnabled);
        QVERIFY(!editable);
        QCOMPARE(result, int(QDialog::Accepted));
        // A locked report still hands over its totals and, as checked below, stores its sizes on
        // OK.
        QCOMPARE(dialog.personCount(), 2);
        QCOMPARE(dialog.manHours(), 8.0);
        for (const QString &key : SizeKeys)
            QVERIFY2(CWlSettings().contains(key), qPrintable(key));
    }

    // A refused write keeps the dialog open with the user's rows instead of handing over their totals.
    void failedSubmitKeepsDialogOpen()
    {
        addRows({{2, "Maurer", nullValue(), nullValue(), nullValue(), 8.0}});
        // Created after addRows(), whose own inserts it would refuse as well. It stops inserts
        // only, so the row added in the dialog is what makes OK fail.
        projectfixture::execute(m_document.get(),
                                {"CREATE TRIGGER refuse_time_rows BEFORE INSERT ON entry_time_recording "
                                 "BEGIN SELECT RAISE(ABORT, 'no new time rows'); END"});
        VLXTimeRecordingWidget dialog;
        bool exposed = false;
        bool openAfterOk = false;
        int resultAfterOk = -1;
        QVariant pendingKind;
        const int result = run(dialog, [&] {
            exposed = showAndExpose(&dialog);
            tableViewButton(view(&dialog), "Eintrag hinzufügen")->click();
            // Row 0 is the fixture row, so row 1 is the one just added.
            edit(1, "person_type", "Polier", PlainEdit);
            // Closes the error message that OK brings up. The second Ok further down agrees to
            // discard the changes.
            m_dialogs->answer(QMessageBox::Ok);
            resultAfterOk = clickOk(dialog);
            openAfterOk = dialog.isVisible();
            pendingKind = times()->value(1, "person_type");
            m_dialogs->answer(QMessageBox::Ok);
            button(&dialog, "pushButtonCancel")->click();
            return dialog.result();
        });
        QVERIFY(exposed);
        QCOMPARE(resultAfterOk, int(QDialog::Rejected));
        QVERIFY(openAfterOk);
        QCOMPARE(pendingKind.toString(), QStringLiteral("Polier"));
        // Call 0 is the dialog itself, call 1 the error message and the question about discarding
        // comes after it.
        const tests::RecordedDialog error = m_dialogs->calls().at(1);
        QCOMPARE(error.kind, tests::RecordedDialog::Message);
        QVERIFY2(error.message.text.contains("no new time rows"), qPrintable(error.message.text));
        QVERIFY(error.message.text.contains("Class name: VLXTimeRecordingWidget"));
        QVERIFY(error.message.text.contains("Function name: on_pushButtonOk_clicked"));
        QCOMPARE(result, int(QDialog::Rejected));
        // Totals are handed over only when OK succeeds, so the getters still give their initial
        // values.
        QCOMPARE(dialog.personCount(), 0);
        QCOMPARE(dialog.personTypes(), QString());
        // The fixture row and row 50; the refused row did not reach the table.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_time_recording").toInt(), 2);
    }

    // The first opening lays the columns out by their rules; OK keeps the sizes for the next one.
    void sizesKeptForTheNextOpening()
    {
        addRows({{2, "Maurer", timeOfDay(8, 0), timeOfDay(12, 0), nullValue(), 8.0}});
        QVector<int> firstWidths;
        QVector<int> headerWidths;
        int firstUsable = 0;
        {
            VLXTimeRecordingWidget dialog;
            bool exposed = false;
            QCOMPARE(run(dialog,
                         [&] {
                             exposed = showAndExpose(&dialog);
                             VLXTableView *table = view(&dialog);
                             firstWidths = visibleWidths(table);
                             headerWidths = headerTextWidths(table);
                             firstUsable = usableWidth(table);
                             // Resized after measuring, so the first widths belong to the original
                             // size while OK stores 700 × 320.
                             dialog.resize(700, 320);
                             return clickOk(dialog);
                         }),
                     int(QDialog::Accepted));
            QVERIFY(exposed);
        }
        QCOMPARE(firstWidths.size(), 6);
        // Fixed 50 and 70 pixels, or their header's text where it needs more, the kind takes the rest, all scaled a
        // little to the usable width.
        for (int column : {0, 2, 3, 4, 5}) {
            const int rule = qMax(column == 0 ? 50 : 70, headerWidths.at(column));
            // Allows 5 percent and a pixel for the scaling: for a rule of 70 pixels that is 70 /
            // 20 + 1 = 4.
            QVERIFY2(qAbs(firstWidths.at(column) - rule) <= rule / 20 + 1,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(column).arg(firstWidths.at(column)).arg(rule)));
        }
        int sum = 0;
        for (int width : firstWidths)
            sum += width;
        QVERIFY2(qAbs(sum - firstUsable) <= 3, qPrintable(QStringLiteral("%1 of %2").arg(sum).arg(firstUsable)));

        CWlSettings settings;
        QCOMPARE(settings.value(SizeKeys.at(2)).toInt(), 700);
        QCOMPARE(settings.value(SizeKeys.at(3)).toInt(), 320);
        // All nine model columns are stored, hidden ones included. The comparison below therefore
        // finds visible column 0 at position 3.
        const QStringList stored = settings.value(SizeKeys.at(0)).toStringList();
        QCOMPARE(stored.size(), 9);

        VLXTimeRecordingWidget second;
        QSize secondSize;
        QVector<int> secondWidths;
        run(second, [&] {
            showAndExpose(&second);
            secondSize = second.size();
            secondWidths = visibleWidths(view(&second));
            return 0;
        });
        QCOMPARE(secondSize, QSize(700, 320));
        for (int column = 0; column < 6; ++column)
            QVERIFY(qAbs(secondWidths.at(column) - stored.at(column + 3).toInt()) <= 1);
    }

    void storedSizes_data()
    {
        QTest::addColumn<QString>("missingKey");
        QTest::addColumn<bool>("proportional");

        // Without the size the stored lists still win over the rules.
        QTest::newRow("all four") << QString() << true;
        // The two lists are used together or not at all: if either is missing, the column rules
        // apply even though the other is stored.
        QTest::newRow("without column widths") << SizeKeys.at(0) << false;
        QTest::newRow("without row heights") << SizeKeys.at(1) << false;
        QTest::newRow("without width") << SizeKeys.at(2) << true;
        QTest::newRow("without height") << SizeKeys.at(3) << true;
    }

    // Stored widths keep their proportions at the dialog's width; a missing list brings the column rules back.
    void storedSizes()
    {
        QFETCH(QString, missingKey);
        QFETCH(bool, proportional);
        CWlSettings settings;
        // Three zeros for the hidden columns, then widths of 40 with 80 for the kind. They add up
        // to 280 and are stretched to the usable width, which must keep the kind twice as wide as
        // the persons column.
        settings.setValue(SizeKeys.at(0), QStringList{"0", "0", "0", "40", "80", "40", "40", "40", "40"});
        settings.setValue(SizeKeys.at(1), QStringList{"30"});
        settings.setValue(SizeKeys.at(2), 800);
        settings.setValue(SizeKeys.at(3), 300);
        if (!missingKey.isEmpty())
            settings.remove(missingKey);
        settings.sync();
        addRows({{2, "Maurer", timeOfDay(8, 0), timeOfDay(12, 0), nullValue(), 8.0}});
        VLXTimeRecordingWidget dialog;
        QVector<int> widths;
        int usable = 0;
        run(dialog, [&] {
            showAndExpose(&dialog);
            widths = visibleWidths(view(&dialog));
            usable = usableWidth(view(&dialog));
            return 0;
        });
        int sum = 0;
        for (int width : widths)
            sum += width;
        QVERIFY2(qAbs(sum - usable) <= 3, qPrintable(QStringLiteral("%1 of %2").arg(sum).arg(usable)));
        const double kindToPersons = double(widths.at(1)) / widths.at(0);
        if (proportional) {
            QVERIFY2(qAbs(kindToPersons - 2) < 0.05, qPrintable(QString::number(kindToPersons)));
            // Rounded where each column ends, equal stored widths differ by a pixel at most.
            QVERIFY(qAbs(widths.at(0) - widths.at(2)) <= 1);
        } else {
            // Under the rules the first column has its fixed 50 pixels, whereas stretched stored
            // widths would make it wider.
            QVERIFY2(qAbs(widths.at(0) - 50) <= 1, qPrintable(QString::number(widths.at(0))));
        }
        // The stored size counts only when both width and height are there. With one of them
        // missing, the dialog must not come up at 800 × 300.
        const bool sized = missingKey != SizeKeys.at(2) && missingKey != SizeKeys.at(3);
        QCOMPARE(dialog.size() == QSize(800, 300), sized);
    }
};

// The include after it is needed because a class with Q_OBJECT is declared in a .cpp file. Without
// it the class's meta-object code would be missing at link time.
WL_TEST_MAIN(TestVLXTimeRecordingWidget)
#include "tst_vlxtimerecordingwidget.moc"
