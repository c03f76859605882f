/*
 * Tests the report editor against a real document: moving between reports, locking, submitting and
 * reverting edits, the sub-tables on its pages, and creating, inserting, renumbering, copying,
 * deleting and finishing reports. Each test gets a freshly saved and opened document, fills it
 * with reports, and then starts the editor, which loads the first report. Edits go from a field
 * into the document's report model when the field loses the focus, and from there into the
 * database on a submit; the tests look at each of these stages separately. Messages between the
 * editor and its surroundings travel over an event bus that delivers later, so the queue has to be
 * flushed before they are compared. Message boxes and dialogs are answered from a script that must
 * be queued before the action that opens them, and no answer may be left over at the end.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/wleventscontroller.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/reportnumberdialog.h"
#include "diary/editor/vlxitemdelegate.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/editor/buslistener.h"
#include "tests/support/eventcounter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using projectfixture::Report;
using projectfixture::reports;
using FixedWidths = QMap<QString, int>;

namespace {

// The widgets that are disabled while a report is locked or none is shown. The sub-table views are
// not among them: they stay enabled and are restricted through their selection and drag settings
// instead.
const QStringList LockedWidgets{
    "entrydataInspectionDate",  "entrydataInspectionTimeFrom", "entrydataInspectionTimeTo",
    "entrydataEnvWeather1",     "entrydataEnvTemperature",     "entrydataEnvWeather2",
    "entrydataEnvHumidity",     "entrydataEnvWeather3",        "entrydataEnvTime",
    "pushButtonPhotos1",        "entrydataProgress",           "entrydataDeficiencies",
    "pushButtonPhotos2",        "pushButtonPhotos3",           "entrydataTests",
    "entrydataIntervention",    "entrydataSpecialIncident",    "entrydataNotice",
    "entrydataConstructionMaterialSample", "entrydataPrintTelephoneNotice", "entrydataPrintNotice"};

// The views of the sub-tables, spread over the editor's pages. They have a model only while a
// report is loaded, and a test should show a view's page before it looks at the rows.
const QStringList SubTableViews{
    "entrydataAttendees",         "entrydataWorkforce",           "entrydataDelay",
    "entrydataObstruction",       "entrydataDfcy",                "entrydataAcceptance",
    "entrydataDirective",         "entrydataAuxiliaryService",    "entrydataConstructionMeasures",
    "entrydataConstructionMaterial", "entrydataScheduledDelivery", "entrydataTelephoneNotice",
    "entrydataConcern",           "entrydataEquipment"};

// The order has to match the values that addWorkforce() puts into each row.
const QStringList WorkforceColumns{"id", "entry_id", "company_id", "comment", "person_count", "person_type",
                                   "man_hours", "pos"};

// Delivers the messages that were posted on the bus. It handles the events already queued and
// returns, so it does not wait for anything that comes later.
void processBus()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace

class TestVLXEntryWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // The document of the running test. savedValue() reads it back after closing, and the tests
    // that open the document again use it as well.
    QString m_file;
    // Answers are used up in the order in which they were queued, so a test queues them in the
    // order in which its boxes will appear.
    std::unique_ptr<tests::ScriptedDialogs> m_dialogs;
    std::unique_ptr<VLXDocument> m_document;
    // Created by startEditor() and not by init(), so that a test can put reports and sub-table
    // rows into the document before the editor loads anything.
    std::unique_ptr<VLXEntryWidget> m_editor;
    // A window around the editor, for the tests that need it inside one.
    std::unique_ptr<QWidget> m_window;

    // Never returns null: an unknown name ends the whole run with the name in the message, which
    // tells more than a crash at the place of use. It may be called only after startEditor(),
    // since it searches below m_editor.
    template <typename T = QWidget>
    T *child(const QString &name)
    {
        auto *found = m_editor->findChild<T *>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    VLXTableView *view(const QString &name) { return child<VLXTableView>(name); }

    // Shows the editor's page that holds the view, as a click on its tab does.
    void showPageOf(const QString &viewName)
    {
        // The views are nested in layouts and containers, so the page is found by ancestry and not
        // by its direct parent. If no page holds the view, the current page stays.
        auto *tabs = child<QTabWidget>("tabWidget");
        for (int page = 0; page < tabs->count(); ++page) {
            if (tabs->widget(page)->isAncestorOf(view(viewName)))
                tabs->setCurrentIndex(page);
        }
    }

    // The person counts the workforce view shows, top to bottom.
    QVector<int> shownPersonCounts()
    {
        auto *model = qobject_cast<VLXSqlTableModel *>(view("entrydataWorkforce")->model());
        // A view without a model gives -1 and not an empty list, so that it is not mistaken for a
        // report without workforce.
        if (!model)
            return {-1};
        QVector<int> counts;
        for (int row = 0; row < model->rowCount(); ++row)
            counts << model->index(row, model->fieldIndex(QStringLiteral("person_count"))).data().toInt();
        return counts;
    }
    VLXAllEntryTableModel *entries() { return m_document->modelEntryAll(); }
    QString title() { return child<QLabel>("labelEntryInfo")->text(); }
    QString workforceLabel() { return child<QLabel>("labelWorkforceCount")->text(); }
    void showPage(const char *page) { child<QTabWidget>("tabWidget")->setCurrentWidget(child<QWidget>(page)); }
    // The workforce's count as its page shows it.
    QString shownWorkforceLabel()
    {
        // The count is brought up to date when its page is shown; read on a hidden page, it could
        // still belong to the report before.
        showPage("tabData2");
        return workforceLabel();
    }

    // The editor shown and active on the open document, following it as the main window makes it do.
    bool startEditor()
    {
        // init() has opened the document before this editor exists, so the documentOpened signal
        // has gone by. The connections serve later openings and closings, and the slot is called
        // by hand below for the document that is open now.
        m_editor = std::make_unique<VLXEntryWidget>();
        connect(m_document.get(), &VLXDocument::documentOpened, m_editor.get(), &VLXEntryWidget::slotDocumentOpened);
        connect(m_document.get(), &VLXDocument::documentClosed, m_editor.get(), &VLXEntryWidget::slotDocumentClosed);
        m_editor->resize(1200, 800);
        m_editor->show();
        // Widgets get the keyboard focus only in an active window, and the tests that type depend
        // on it. If the window does not become active, the caller's QVERIFY stops the test here
        // and not at some later focus check.
        QApplication::setActiveWindow(m_editor.get());
        if (!QTest::qWaitForWindowActive(m_editor.get()))
            return false;
        m_editor->slotDocumentOpened(m_document.get());
        processBus();
        return true;
    }

    // The reports are written before the editor is created, so it loads them as it would from a
    // file.
    bool startEditor(const QVector<Report> &reportRows)
    {
        projectfixture::setReports(m_document.get(), reportRows);
        return startEditor();
    }

    // Adds one workforce row for each count. The counts {1, 6, 2} for report 2 give the ids 200,
    // 201 and 202 and the positions 1, 2 and 3. Report 1 starts at id 100, which several tests use
    // in their queries; a report may have up to 100 rows before the ids run into those of the
    // next.
    void addWorkforce(int entryId, const QVector<int> &personCounts)
    {
        QVector<QVariantList> rows;
        const int firstId = 100 * entryId;
        for (int i = 0; i < personCounts.size(); ++i)
            rows << QVariantList{firstId + i, entryId, QVariant(), "Rohbau", personCounts.at(i), "Maurer", 8, i + 1};
        projectfixture::insertRows(m_document.get(), "entry_workforce", WorkforceColumns, rows);
    }

    // Types text into a field and moves the focus on, so that the field is committed.
    void typeAndLeave(const QString &field, const QString &text)
    {
        // A field passes its text to the report model when it loses the focus, so typing alone
        // would leave the model unchanged. Both focus changes are waited for, as the step after
        // them depends on them.
        QWidget *edit = child(field);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Selects what is in the field, so that the typed text replaces it and is not added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        child("tabWidget")->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
    }

    // Saves in place, closes, and reads a value of the saved file.
    QVariant savedValue(const QString &sql)
    {
        // saveDocument() returns 0 on success. The document is closed before the file is read, so
        // the value comes from what was saved and not from the open connection; a test can
        // therefore call this only as its last step. A failure gives a text that no expected value
        // equals.
        if (m_document->saveDocument(QString()) != 0 || !m_document->closeDocument())
            return QStringLiteral("not saved");
        return ProjectFileReader(m_file).value(sql);
    }

    bool fieldsEnabled(bool enabled)
    {
        // Stops at the first widget in the wrong state and names it, because the caller's QVERIFY
        // would report no more than a false. The warning gives the state found: if enabled widgets
        // were expected, the culprit is "locked".
        for (const QString &name : LockedWidgets) {
            if (child(name)->isEnabled() != enabled) {
                qWarning("%s is %s", qPrintable(name), enabled ? "locked" : "enabled");
                return false;
            }
        }
        return true;
    }

    // The stored numbers of the report model in row order.
    QStringList storedNumbers()
    {
        QStringList numbers;
        const int rows = entries()->rowCount();
        for (int row = 0; row < rows; ++row)
            numbers << entries()->value(row, QStringLiteral("number")).toString();
        return numbers;
    }

    // The counter is kept in the row with id 1 of the vlx table.
    int entryCounter() { return m_document->modelVlx()->valueById(1, QStringLiteral("entrycounter")).toInt(); }

    // Answers the next number dialog: records its class and preset, then chooses number and letter with "OK";
    // a number of 0 cancels it.
    void answerNumberDialog(int number, char letter, QString *preset = nullptr)
    {
        // The lambda runs later, when the action opens its dialog, so it copies number and letter.
        // Only the address of the preset is copied: the caller's string has to live until the
        // action has returned. A dialog of another class is rejected at once.
        m_dialogs->answerDialog([=](QDialog *dialog) {
            auto *numberDialog = qobject_cast<ReportNumberDialog *>(dialog);
            if (!numberDialog)
                return int(QDialog::Rejected);
            // The letter is written as '-' when there is none, so "005a" and "001-" show both
            // parts in one string.
            if (preset)
                *preset = numberDialog->number() + QLatin1Char(numberDialog->letter() ? numberDialog->letter() : '-');
            // 0 is free to mean cancelling because the number box starts at 1.
            if (number == 0) {
                dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
            } else {
                dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxNumber"))->setValue(number);
                numberDialog->setLetter(letter);
                dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
            }
            return dialog->result();
        });
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
        // Dates and times are compared as text, such as "20.11.2014", so the default locale is
        // fixed and not taken from the machine.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QLatin1String(".wl2");
        m_file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!m_file.isEmpty());
        m_dialogs = std::make_unique<tests::ScriptedDialogs>();
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(m_file));
        // The flag is not part of the test object and keeps its value from one test to the next.
        // It is cleared after the opening, so that whatever is set afterwards comes from the test.
        documentModified = false;
    }

    void cleanup()
    {
        // The document is closed while the editor is still connected, so the editor takes the
        // regular way of letting go of its models before either of them is destroyed.
        m_document->closeDocument();
        // The editor has to go before the window. In the test that puts it inside m_window the
        // window is its parent; were the window deleted first, it would delete the editor and the
        // unique_ptr would delete it again.
        m_editor.reset();
        m_window.reset();
        m_document.reset();
        // Empties the queue, so that no message of this test reaches a listener of the next one.
        processBus();
        // An answer left over means that a box the test expected never appeared. This catches it
        // even where the test itself does not count the calls.
        QCOMPARE(m_dialogs->pendingAnswers(), 0);
        m_dialogs.reset();
        QFile::remove(m_file);
    }

    void construction()
    {
        WlEventsController *bus = WlEventsController::instance();
        // The listener is created before the editor starts, since messages posted before it exists
        // would be missed. On 1006 the editor posts whether the report can be edited.
        BusListener editable(1006);
        QVERIFY(startEditor(reports({"001"})));
        // The state without a document is reached by closing one with a report, so the test also
        // shows that the titles, fields and models of that report are cleared away.
        m_document->closeDocument();
        processBus();

        QCOMPARE(tabTitles,
                 QStringList({"Bautenstand", "Anwesende", "Störungen", "Bauablauf", "Vermerke", "Baustoffe",
                              "Pläne und Dokumente", "Geräte und Maschinen"}));
        QCOMPARE(VLXEntryWidget::tabTitle(0), QStringLiteral("Bautenstand"));
        QCOMPARE(VLXEntryWidget::tabTitle(7), QStringLiteral("Geräte und Maschinen"));
        // The index runs from 0 to 7; outside it the title is a null string and not merely an
        // empty one.
        QVERIFY(VLXEntryWidget::tabTitle(8).isNull());
        QVERIFY(VLXEntryWidget::tabTitle(-1).isNull());

        for (const char *name : {"pushButtonSave", "pushButtonRevert"}) {
            auto *button = child<QPushButton>(name);
            QVERIFY(button->isHidden());
            QVERIFY(!button->isEnabled());
        }
        QVERIFY(child<QPushButton>("pushButtonFinish")->isVisible());

        // Without a document: no title, every field locked, the views as the constructor set them.
        QVERIFY(title().isEmpty());
        QVERIFY(workforceLabel().isEmpty());
        QVERIFY(fieldsEnabled(false));
        // Checked first because last() must not be called on an empty list.
        QVERIFY(!editable.received.isEmpty());
        QCOMPARE(editable.received.last(), QVariantList{false});
        // Without a document the views lose their models but stay enabled, in contrast to the
        // fields checked above.
        for (const QString &name : SubTableViews) {
            VLXTableView *table = view(name);
            QVERIFY(!table->model());
            QVERIFY(table->isEnabled());
        }

        for (const char *name : {"entrydataEnvWeather1", "entrydataEnvWeather2", "entrydataEnvWeather3"}) {
            VLXCompleter *completer = child<VLXCompleterLineEdit>(name)->completer();
            QVERIFY2(completer, name);
            QCOMPARE(completer->tableId(), 14);
        }
        for (const char *name : {"entrydataDeficiencies", "entrydataProgress", "entrydataTests",
                                 "entrydataIntervention", "entrydataSpecialIncident", "entrydataNotice"}) {
            auto *edit = child<VLXSpellCheckerCompleterTextEdit>(name);
            QVERIFY2(edit->completer(), name);
            // The completer is a child of its text edit and so lives exactly as long as the edit
            // does.
            QCOMPARE(edit->completer()->parent(), edit);
            QCOMPARE(edit->completer()->tableId(), 14);
        }

        // m_editor is null after the reset, so the address is kept to ask the bus about the same
        // object again. A subscription that outlived the editor would lead the bus to a deleted
        // receiver.
        QObject *address = m_editor.get();
        QVERIFY(bus->isSubscribed(address, 1001));
        m_editor.reset();
        QVERIFY(!bus->isSubscribed(address, 1001));
    }

    void viewsStartEditable()
    {
        // This editor has never seen a document, so the checks cover what the constructor sets and
        // not what loading a report adds.
        VLXEntryWidget editor;
        for (const QString &name : SubTableViews) {
            auto *table = editor.findChild<VLXTableView *>(name);
            QVERIFY(table);
            // 30 is 2 + 4 + 8 + 16: double click, click on a selected item, edit key and any key.
            // The remaining trigger, 1 for a change of the current item, is left out, so moving
            // the cursor opens no editor.
            QCOMPARE(int(table->editTriggers()), 30);
            QVERIFY(table->dragEnabled());
            QVERIFY(table->acceptDrops());
            QVERIFY(table->showDropIndicator());
            QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
            QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        }
    }

    void openedReport_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("expectedTitle");
        QTest::newRow("draft") << "004 (Entwurf)" << false << "<b>Baubericht 004 (Entwurf) vom 20.11.14.</b>";
        QTest::newRow("finished") << "005" << true << "<b>Baubericht 005 vom 20.11.14.</b>";
    }

    void openedReport()
    {
        QFETCH(QString, number);
        QFETCH(bool, locked);
        QFETCH(QString, expectedTitle);
        // On 1003 the editor posts the row it shows. Both listeners have to exist before
        // startEditor(), which already flushes the messages of the first load.
        BusListener shown(1003);
        BusListener editable(1006);
        QVERIFY(startEditor({Report{number, locked, QDate(2014, 11, 20)}}));

        QCOMPARE(m_editor->currentRow(), 0);
        QCOMPARE(title(), expectedTitle);
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("0 Personen"));
        QVERIFY(fieldsEnabled(!locked));
        QCOMPARE(editable.received.last(), QVariantList{!locked});
        // One message with row 0 and no other: opening a document announces its first report
        // exactly once.
        QCOMPARE(shown.received, QVector<QVariantList>{{0}});
        QCOMPARE(child<VLXDateEdit>("entrydataInspectionDate")->text(), QStringLiteral("20.11.2014"));
        QCOMPARE(child<VLXTimeEdit>("entrydataInspectionTimeFrom")->text(), QStringLiteral("08:00"));
        QVERIFY(child<QCheckBox>("entrydataPrintNotice")->isChecked());
        QVERIFY(!child<QCheckBox>("entrydataConstructionMaterialSample")->isChecked());
        // A page is shown before the model of its view is compared. The models are those of the
        // report with id 1, and the editor uses the document's own instances, so a change made
        // through the document shows in the view.
        showPageOf(QStringLiteral("entrydataWorkforce"));
        QCOMPARE(view("entrydataWorkforce")->model(), m_document->modelEntryWorkforce(1));
        showPageOf(QStringLiteral("entrydataEquipment"));
        QCOMPARE(view("entrydataEquipment")->model(), m_document->modelEntryEquipment(1));
        // Filling the fields must not count as an edit, or the mere opening of a document would
        // leave something to submit.
        QVERIFY(!m_document->modelEntryAll()->isDirty());
    }

    // One row for each sub-table view. A type of 0 means that the view has its table to itself;
    // otherwise several views share a table and the type tells their rows apart, as the four views
    // on entry_progress do with 1 to 4 and the two on entry_task with 1 and 2. The fixed widths
    // are given only for the columns that have one. addRow() uses the same rows.
    void subTableColumns_data()
    {
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<FixedWidths>("fixedWidths");
        // The view's name serves as the name of the data row as well, so a failure names the view.
        const auto add = [](const char *viewName, const char *table, int type, const QStringList &visible,
                            const FixedWidths &fixedWidths = {}) {
            QTest::newRow(viewName) << viewName << table << type << visible << fixedWidths;
        };
        add("entrydataAttendees", "entry_attendee", 0, {"company_id", "comment"});
        add("entrydataWorkforce", "entry_workforce", 0,
            {"company_id", "comment", "person_count", "person_type", "man_hours"}, {{"person_count", 30}});
        add("entrydataDelay", "entry_progress", 1, {"description", "company_id", "date"});
        add("entrydataObstruction", "entry_progress", 2, {"description", "company_id", "date"});
        add("entrydataDfcy", "entry_progress", 4, {"description", "company_id", "date"});
        add("entrydataAcceptance", "entry_progress", 3, {"description", "company_id"});
        add("entrydataDirective", "entry_task", 1, {"description", "company_id"});
        add("entrydataAuxiliaryService", "entry_task", 2, {"description", "company_id"});
        add("entrydataConstructionMeasures", "entry_constructionmeasure", 0,
            {"description", "timefrom", "timeto", "location", "kks", "company_id"});
        add("entrydataConstructionMaterial", "entry_constructionmaterial", 0,
            {"company_id", "material", "quantity", "unit", "process", "note", "material_temperature", "conditions",
             "workflow", "document"},
            {{"quantity", 60}, {"unit", 60}, {"material_temperature", 35}});
        add("entrydataScheduledDelivery", "entry_scheduleddelivery", 0,
            {"deliverynumber", "deliveryindex", "deliverydate", "company_id", "comment", "document"});
        add("entrydataTelephoneNotice", "entry_telephone_notice", 0, {"description", "company_id", "time"});
        add("entrydataConcern", "entry_concern", 0, {"description", "company_id"});
        add("entrydataEquipment", "entry_equipment", 0,
            {"equipment", "operating_zone", "company_id", "entry_time", "exit_time", "operating_time", "downtime",
             "downtime_reasons", "comment"},
            {{"entry_time", 50}, {"exit_time", 50}, {"operating_time", 60}, {"downtime", 60}});
    }

    // Fixed widths are checked where the last column's stretch does not reach them.
    void subTableColumns()
    {
        QFETCH(QString, viewName);
        QFETCH(QString, table);
        QFETCH(int, type);
        QFETCH(QStringList, visible);
        QFETCH(FixedWidths, fixedWidths);
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)"})));
        // A second load of the views sets the same rules again.
        showPageOf(viewName);
        m_editor->actionGoto(1);
        VLXTableView *tableView = view(viewName);
        auto *model = qobject_cast<VLXSqlTableModel *>(tableView->model());
        QVERIFY(model);
        QCOMPARE(model->tableName(), table);
        // For a view with type 4 the expected filter is entry_id = '2' AND type = '4'. The second
        // report is used, so a filter left over from the first load would show.
        QString filter = QStringLiteral("entry_id = '2'");
        if (type != 0)
            filter += QStringLiteral(" AND type = '%1'").arg(type);
        QCOMPARE(model->filter(), filter);
        QStringList shown;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!tableView->isColumnHidden(column))
                shown << model->record().fieldName(column);
        }
        // In the order of the table's columns.
        shown.sort();
        // Both lists are sorted, so the comparison tells which columns are visible and leaves
        // their order aside.
        visible.sort();
        QCOMPARE(shown, visible);
        // Never narrower than the header's text.
        QHeaderView *header = tableView->horizontalHeader();
        for (auto it = fixedWidths.cbegin(); it != fixedWidths.cend(); ++it) {
            const int column = model->fieldIndex(it.key());
            // The largest of three values wins: a wanted width of 30 under a header that needs 45
            // gives 45. The header's needs depend on font and style, so they are asked for here
            // and not written down as numbers.
            QCOMPARE(tableView->columnWidth(column),
                     std::max({it.value(), header->minimumSectionSize(), header->sectionSizeHint(column)}));
        }
        // The rows keep the order the model gives them; a click on a header must not sort them.
        QVERIFY(!tableView->horizontalHeader()->sectionsClickable());
        QVERIFY(!tableView->horizontalHeader()->isSortIndicatorShown());
    }

    void withoutReport()
    {
        // Starts with a report that has a workforce, so that there is something to clear: a title,
        // enabled fields, a count and the models.
        projectfixture::setReports(m_document.get(), {Report{"004 (Entwurf)", false, QDate(2014, 11, 20)}});
        addWorkforce(1, {3});
        QVERIFY(startEditor());
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("3 Personen"));
        QVERIFY(m_document->deleteEntry(0));
        QCOMPARE(m_document->saveDocument(QString()), 0);
        // A save in place keeps the document as it is: the editor meets the file without reports when it is
        // opened again.
        const QString file = m_document->filepath();
        QVERIFY(m_document->closeDocument());
        QVERIFY(m_document->openDocument(file));
        processBus();

        QCOMPARE(m_editor->currentRow(), -1);
        // With an open document but no report the title says so, while without a document it is
        // empty, as closedDocument() checks.
        QCOMPARE(title(), QStringLiteral("<b>Kein Bericht ausgewählt.</b>"));
        QVERIFY(fieldsEnabled(false));
        QVERIFY(workforceLabel().isEmpty());
        for (const QString &name : SubTableViews)
            QVERIFY(!view(name)->model());
        QVERIFY(!m_editor->hasNext());
        QVERIFY(!m_editor->hasPrevious());
    }

    void closedDocument()
    {
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)"})));
        // Created after the start, so it records only the move below and the closing, whose last
        // signal has to carry -1.
        QSignalSpy rows(m_editor.get(), &VLXEntryWidget::currentRowChanged);
        m_editor->actionGoto(0);
        QVERIFY(m_editor->hasNext());
        m_document->closeDocument();
        QCOMPARE(m_editor->currentRow(), -1);
        QCOMPARE(rows.last().at(0).toInt(), -1);
        QVERIFY(title().isEmpty());
        QVERIFY(workforceLabel().isEmpty());
        QVERIFY(fieldsEnabled(false));
        for (const QString &name : SubTableViews)
            QVERIFY(!view(name)->model());
        QVERIFY(!m_editor->hasNext());
        // No document: the moves and the bus leave the editor alone.
        m_editor->actionToFirst();
        // The row was valid a moment ago. The call must not reach into the closed document, and
        // neither must the submit after it.
        m_editor->actionGoto(0);
        m_editor->actionAskForSubmit();
        QCOMPARE(m_editor->currentRow(), -1);
    }

    // The label adds up the person counts and not the rows: 1, 6 and 2 give 9. A row with 0
    // persons changes nothing, and a report without rows reads "0 Personen" and not an empty text.
    void headCount_data()
    {
        QTest::addColumn<QVector<int>>("personCounts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three rows") << QVector<int>{1, 6, 2} << "9 Personen";
        QTest::newRow("a row of none") << QVector<int>{2, 3, 0, 1, 4} << "10 Personen";
        QTest::newRow("no rows") << QVector<int>() << "0 Personen";
    }

    void headCount()
    {
        QFETCH(QVector<int>, personCounts);
        QFETCH(QString, expected);
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        // The first report has another total than the second one in each data row, so a count left
        // from the report before would be noticed.
        addWorkforce(1, {7});
        addWorkforce(2, personCounts);
        QVERIFY(startEditor());
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("7 Personen"));
        m_editor->actionGoto(1);
        // The page is still the current one here, so the label has to follow the move at once,
        // without being shown again.
        QCOMPARE(workforceLabel(), expected);
        // Moved while its page is hidden, the count is the shown report's once the page is shown.
        showPage("tabData1");
        m_editor->actionGoto(0);
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("7 Personen"));
    }

    void lockingLocksTheEditor()
    {
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        QVERIFY(fieldsEnabled(true));
        BusListener editable(1006);
        QVERIFY(m_document->setEntryLocked(0, true));
        // The fields change within the call to setEntryLocked(), although the editor was not told
        // to load anything: it follows the model.
        QVERIFY(fieldsEnabled(false));
        for (const QString &name : SubTableViews) {
            VLXTableView *table = view(name);
            // The edit triggers are not emptied by the lock but become AllEditTriggers. On the
            // view itself the lock shows in the missing selection and in dragging and dropping
            // being off.
            QCOMPARE(table->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers));
            QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
            QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(!table->dragEnabled());
            QVERIFY(!table->acceptDrops());
            QVERIFY(!table->showDropIndicator());
        }
        // The message is still in the queue while the fields are locked already. Whoever listens
        // on the bus learns of the lock later than the editor does.
        QVERIFY(editable.received.isEmpty());
        processBus();
        QVERIFY(!editable.received.isEmpty());
        QCOMPARE(editable.received.last(), QVariantList{false});
        // Locking also takes the draft suffix from the number, so "001 (Entwurf)" appears as "001"
        // in the title.
        QCOMPARE(title(), QStringLiteral("<b>Baubericht 001 vom 06.05.24.</b>"));
    }

    // Whether a change marks the current report shows in whether actionAskForSubmit submits: a pending
    // change of report 2's row in the report model stays pending unless the report is marked.
    void changesThatMarkTheReport_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("marks");
        QTest::newRow("current report's row") << "current row" << true;
        QTest::newRow("another report's row") << "other row" << false;
        QTest::newRow("current report's workforce") << "current workforce" << true;
        QTest::newRow("left report's workforce") << "left workforce" << false;
        QTest::newRow("current report's concerns, asked for after the move") << "current concerns" << true;
        QTest::newRow("left report's concerns, asked for after the move") << "left concerns" << false;
        QTest::newRow("nothing") << "" << false;
    }

    void changesThatMarkTheReport()
    {
        QFETCH(QString, change);
        QFETCH(bool, marks);
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        addWorkforce(1, {1});
        addWorkforce(2, {2});
        projectfixture::insertRows(m_document.get(), "entry_concern", {"id", "entry_id", "description", "company_id"},
                                   {{1, 1, "Statik", QVariant()}, {2, 2, "Statik", QVariant()}});
        QVERIFY(startEditor());
        // Going to the second report and back means that both have been loaded once. The workforce
        // models of both are then known to the editor, and a change to the one it has left must
        // not count for the report it shows.
        m_editor->actionGoto(1);
        m_editor->actionGoto(0);

        // This is the probe. It belongs to the other report and does not mark the current one; the
        // data row "nothing" shows that it stays pending by itself.
        entries()->setValue(1, QStringLiteral("env_weather2"), QStringLiteral("Regen"));
        if (change == QLatin1String("current row"))
            entries()->setValue(0, QStringLiteral("env_humidity"), QStringLiteral("80"));
        else if (change == QLatin1String("other row"))
            entries()->setValue(1, QStringLiteral("env_humidity"), QStringLiteral("80"));
        else if (change == QLatin1String("current workforce"))
            m_document->modelEntryWorkforce(1)->setValue(0, QStringLiteral("comment"), QStringLiteral("Putz"));
        else if (change == QLatin1String("left workforce"))
            m_document->modelEntryWorkforce(2)->setValue(0, QStringLiteral("comment"), QStringLiteral("Putz"));
        else if (change == QLatin1String("current concerns"))
            m_document->modelEntryConcern(1)->setValue(0, QStringLiteral("description"), QStringLiteral("Gründung"));
        else if (change == QLatin1String("left concerns"))
            m_document->modelEntryConcern(2)->setValue(0, QStringLiteral("description"), QStringLiteral("Gründung"));
        QVERIFY(entries()->isDirty());

        m_editor->actionAskForSubmit();
        // A submit writes the whole report model, so a marked report carries the other report's
        // pending change along. If nothing was marked, the model is still dirty and the database
        // has the old value.
        QCOMPARE(entries()->isDirty(), !marks);
        QCOMPARE(projectfixture::queryValue("SELECT env_weather2 FROM entry WHERE id = 2").toString(),
                 marks ? QStringLiteral("Regen") : QString(""));
    }

    // A pending edit fares differently depending on how the next report is loaded. A choice in the
    // report list submits it first; a direct actionGoto() drops it. In both cases the load itself
    // leaves documentModified as it was, which is tried with either value.
    void editsAcrossALoad_data()
    {
        QTest::addColumn<bool>("throughList");
        QTest::addColumn<bool>("modifiedBefore");
        QTest::newRow("report list, modified") << true << true;
        QTest::newRow("report list, unmodified") << true << false;
        QTest::newRow("direct load, modified") << false << true;
        QTest::newRow("direct load, unmodified") << false << false;
    }

    void editsAcrossALoad()
    {
        QFETCH(bool, throughList);
        QFETCH(bool, modifiedBefore);
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)"})));
        BusListener shown(1003);
        typeAndLeave(QStringLiteral("entrydataEnvWeather1"), QStringLiteral("Nebel"));
        QVERIFY(entries()->isDirty());
        // Set by hand after the typing, so that the comparison after the load does not depend on
        // whether the edit had set it.
        documentModified = modifiedBefore;

        if (throughList) {
            // 1001 is where the report list posts the row that was chosen. The editor acts on it
            // only when the message is delivered.
            WlEventsController::instance()->post(1001, 1);
            processBus();
            // The list shows the row already.
            QVERIFY(shown.received.isEmpty());
        } else {
            m_editor->actionGoto(1);
            QCOMPARE(documentModified, modifiedBefore);
        }
        QCOMPARE(m_editor->currentRow(), 1);
        QVERIFY(!entries()->isDirty());
        QCOMPARE(child<QLineEdit>("entrydataEnvWeather1")->text(), QString());

        // Turned to the opposite value, so that the second load is checked against both states: a
        // load that always set the flag, or always cleared it, would fail on one of the two.
        documentModified = !modifiedBefore;
        m_editor->actionGoto(0);
        QCOMPARE(documentModified, !modifiedBefore);
        QCOMPARE(child<QLineEdit>("entrydataEnvWeather1")->text(), throughList ? QStringLiteral("Nebel") : QString());

        // The file is read as well, since the model alone would not show whether the edit got as
        // far as a save. This closes the document and therefore comes last.
        QCOMPARE(savedValue("SELECT env_weather1 FROM entry WHERE id = 1").toString(),
                 throughList ? QStringLiteral("Nebel") : QString(""));
    }

    // The report shown, chosen again in the list, is not loaded anew; also once the report model has read its rows
    // anew, as a sort of the list does, what is typed next goes into the report.
    void reportChosenAgain()
    {
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)"})));
        // Every load emits this signal, even one that stays on the same row, as gotoRow() checks.
        // No signal therefore means that nothing was loaded.
        QSignalSpy loads(m_editor.get(), &VLXEntryWidget::currentRowChanged);
        WlEventsController::instance()->post(1001, 0);
        processBus();
        QCOMPARE(loads.size(), 0);

        QVERIFY(entries()->select());
        WlEventsController::instance()->post(1001, 0);
        processBus();
        QCOMPARE(m_editor->currentRow(), 0);
        typeAndLeave(QStringLiteral("entrydataEnvWeather1"), QStringLiteral("Nebel"));
        m_editor->actionAskForSubmit();
        QCOMPARE(projectfixture::queryValue("SELECT env_weather1 FROM entry WHERE id = 1").toString(),
                 QStringLiteral("Nebel"));
    }

    void askForSubmitTakesTheFieldBeingEdited()
    {
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        auto *progress = child<QTextEdit>("entrydataProgress");
        progress->setFocus();
        QTRY_VERIFY(progress->hasFocus());
        QTest::keyClicks(progress, QStringLiteral("Rohbau fertig"));
        // The text is still in the field alone. If the model were dirty already, the test would
        // not show that the submit fetches the text itself.
        QVERIFY(!entries()->isDirty());

        // The focus is taken from the field first, which passes the text on to the model; then the
        // model is written. Without the first step the text being typed would be missing from the
        // database.
        m_editor->actionAskForSubmit();
        QVERIFY(!progress->hasFocus());
        QVERIFY(!entries()->isDirty());
        QCOMPARE(projectfixture::queryValue("SELECT progress FROM entry WHERE id = 1").toString(),
                 QStringLiteral("Rohbau fertig"));
    }

    // A view the user cannot edit in keeps the focus through the submit, any other gives it to the editor; the
    // field left before is submitted either way.
    void askForSubmitLeavesTheFocusOnAViewThatEditsNothing_data()
    {
        QTest::addColumn<int>("editTriggers");
        QTest::addColumn<bool>("keepsFocus");
        QTest::newRow("view that edits nothing") << int(QAbstractItemView::NoEditTriggers) << true;
        QTest::newRow("view edited on a double click") << int(QAbstractItemView::DoubleClicked) << false;
    }

    void askForSubmitLeavesTheFocusOnAViewThatEditsNothing()
    {
        QFETCH(int, editTriggers);
        QFETCH(bool, keepsFocus);
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        // The edit is in the model and the field has been left before the view gets the focus, so
        // there is something to submit even when the view keeps it.
        typeAndLeave(QStringLiteral("entrydataEnvWeather1"), QStringLiteral("Nebel"));
        // The editor is the view's parent and deletes it. It is a view of the test's own, so that
        // its edit triggers can be chosen freely.
        auto *view = new QTableView(m_editor.get());
        view->setEditTriggers(QAbstractItemView::EditTriggers(editTriggers));
        view->show();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());

        QVERIFY(m_editor->actionAskForSubmit());
        QCOMPARE(view->hasFocus(), keepsFocus);
        QVERIFY(!entries()->isDirty());
        QCOMPARE(projectfixture::queryValue("SELECT env_weather1 FROM entry WHERE id = 1").toString(),
                 QStringLiteral("Nebel"));
    }

    // Taking the focus from the field being edited repaints that field, not the whole editor.
    void askForSubmitPaintsOnlyTheFieldLeft()
    {
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        // Inside a window, as in the program: a widget that is no window repaints when it takes the focus.
        m_window = std::make_unique<QWidget>();
        // setParent() turns the editor from a window into a child and hides it, so it has to be
        // shown again below.
        m_editor->setParent(m_window.get());
        m_window->resize(m_editor->size());
        m_window->show();
        m_editor->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *progress = child<QTextEdit>("entrydataProgress");
        progress->setFocus();
        QTRY_VERIFY(progress->hasFocus());
        QTest::keyClicks(progress, QStringLiteral("Rohbau fertig"));
        // Delivers the repaints still due from the typing, so that the counters created next start
        // from a quiet state.
        processBus();
        // A text edit draws its contents on the viewport and not on itself, so the paint events
        // have to be counted there.
        const tests::EventCounter fieldPaints(progress->viewport(), QEvent::Paint);
        // The title label is a neighbour that has no reason to change here; it would be painted
        // along with everything else if the whole editor were repainted.
        const tests::EventCounter titlePaints(child<QLabel>("labelEntryInfo"), QEvent::Paint);

        m_editor->actionAskForSubmit();
        processBus();
        QVERIFY(fieldPaints.count() > 0);
        QCOMPARE(titlePaints.count(), 0);
    }

    void submitWritesTheFieldsAndEveryModel()
    {
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)"}));
        addWorkforce(1, {2});
        QVERIFY(startEditor());
        // Set from code without the focus ever being in the field, so no loss of focus passes the
        // text on. actionSubmit() has to collect it from the field.
        child<QTextEdit>("entrydataNotice")->setPlainText(QStringLiteral("Zaun fehlt"));
        m_document->modelEntryWorkforce(1)->setValue(0, QStringLiteral("person_count"), 5);
        // The count follows the model at once and does not wait for the submit: the database still
        // has 2 persons at this point.
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("5 Personen"));
        m_editor->actionSubmit();
        QVERIFY(!m_document->modelEntryWorkforce(1)->isDirty());
        QCOMPARE(projectfixture::queryValue("SELECT notice FROM entry WHERE id = 1").toString(),
                 QStringLiteral("Zaun fehlt"));
        QCOMPARE(projectfixture::queryValue("SELECT person_count FROM entry_workforce WHERE id = 100").toInt(), 5);
        QCOMPARE(child<QTextEdit>("entrydataNotice")->toPlainText(), QStringLiteral("Zaun fehlt"));
    }

    void failedSubmitIsShownAndKept()
    {
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)"}));
        addWorkforce(1, {2});
        QVERIFY(startEditor());
        m_document->modelEntryWorkforce(1)->setValue(0, QStringLiteral("person_count"), 4);
        // The number column refuses NULL, so the report model cannot be written, while the
        // workforce model changed above can.
        QVERIFY(entries()->setValue(0, QStringLiteral("number"), QVariant()));

        m_dialogs->answer(QMessageBox::Ok);
        m_editor->actionSubmit();
        QCOMPARE(m_dialogs->calls().size(), 1);
        // The box holds the database's message together with the names of the class and of the
        // method that failed, so a user's report of it leads to the place.
        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.text.contains(QLatin1String("NOT NULL")));
        QVERIFY(box.text.contains(QLatin1String("VLXEntryWidget")));
        QVERIFY(box.text.contains(QLatin1String("actionSubmit")));
        // The models after the failing one are still written.
        QCOMPARE(projectfixture::queryValue("SELECT person_count FROM entry_workforce WHERE id = 100").toInt(), 4);
        QVERIFY(entries()->isDirty());

        // Still marked: the next ask submits again and fails again.
        m_dialogs->answer(QMessageBox::Ok);
        m_editor->actionAskForSubmit();
        QCOMPARE(m_dialogs->calls().size(), 2);

        // Put right, the report is written and no longer marked.
        QVERIFY(entries()->setValue(0, QStringLiteral("number"), QStringLiteral("001 (Entwurf)")));
        m_editor->actionAskForSubmit();
        QVERIFY(!entries()->isDirty());
        // Nothing is marked any more, so this call submits nothing. The number of boxes stays at
        // 2, and no answer is queued that could cover up a third one.
        m_editor->actionAskForSubmit();
        QCOMPARE(m_dialogs->calls().size(), 2);
    }

    void revertButton_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("reverted");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void revertButton()
    {
        QFETCH(int, answer);
        QFETCH(bool, reverted);
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        typeAndLeave(QStringLiteral("entrydataEnvWeather3"), QStringLiteral("Sturm"));
        QVERIFY(entries()->isDirty());

        m_dialogs->answer(QMessageBox::StandardButton(answer));
        // The slot is called directly because the button is hidden and disabled in the editor, and
        // a click() on a disabled button does nothing.
        m_editor->on_pushButtonRevert_clicked();
        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.parent, m_editor.get());
        QCOMPARE(box.title, QStringLiteral("Änderungen verwerfen"));
        QCOMPARE(box.text, QStringLiteral("Möchten Sie die Änderungen tatsächlich verwerfen?"));
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // NoButton means that no default is asked for explicitly, so the choice is left to the
        // message box.
        QCOMPARE(box.defaultButton, QMessageBox::NoButton);
        QCOMPARE(entries()->isDirty(), !reverted);
        QCOMPARE(child<QLineEdit>("entrydataEnvWeather3")->text(), reverted ? QString() : QStringLiteral("Sturm"));
    }

    // The tab counts from 1, so tab 7 opens the page with index 6; 0, 8 and the default of -1
    // leave the page alone. A row outside the reports, such as 3 with three reports or -5, ends at
    // -1, and its tab is ignored too: "row count" asks for tab 3 but stays on page 4.
    void gotoRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedPage");
        QTest::newRow("same row") << 0 << -1 << 0 << 0;
        QTest::newRow("last row, tab 7") << 2 << 7 << 2 << 6;
        QTest::newRow("tab 1") << 1 << 1 << 1 << 0;
        QTest::newRow("tab 8 ignored") << 1 << 8 << 1 << 4;
        QTest::newRow("tab 0 ignored") << 1 << 0 << 1 << 4;
        QTest::newRow("row count") << 3 << 3 << -1 << 4;
        QTest::newRow("below -1") << -5 << -1 << -1 << 4;
        QTest::newRow("none") << -1 << 2 << -1 << 4;
    }

    void gotoRow()
    {
        QFETCH(int, row);
        QFETCH(int, tab);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedPage);
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)", "003 (Entwurf)"})));
        auto *tabs = child<QTabWidget>("tabWidget");
        // Page 4 is none of the pages a tab here leads to, so it shows whether the page was
        // changed. The row that stays on the first report keeps the initial page 0.
        if (row != 0)
            tabs->setCurrentIndex(4);
        QSignalSpy rows(m_editor.get(), &VLXEntryWidget::currentRowChanged);
        BusListener shown(1003);
        m_editor->actionGoto(row, tab);
        processBus();
        QCOMPARE(m_editor->currentRow(), expectedRow);
        // One signal for each call, whether the row changes, stays the same or turns out invalid.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(0).toInt(), expectedRow);
        QCOMPARE(tabs->currentIndex(), expectedPage);
        // A direct move does not post the shown row. The searches and the moves to the first,
        // last, next and previous report do, as the tests further down check.
        QVERIFY(shown.received.isEmpty());
        showPageOf(QStringLiteral("entrydataWorkforce"));
        // With no report the view has no model at all, and showing its page must not give it one.
        QCOMPARE(view("entrydataWorkforce")->model() != nullptr, expectedRow != -1);
    }

    // The rows a page shows are those of the report in the editor, whether the page was shown before the move to
    // the report or only after it.
    void pageShowsTheCurrentReport_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("page shown before the move") << true;
        QTest::newRow("page shown after the move") << false;
    }

    void pageShowsTheCurrentReport()
    {
        QFETCH(bool, shownBefore);
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        addWorkforce(1, {1, 2});
        addWorkforce(2, {5});
        QVERIFY(startEditor());
        auto *tabs = child<QTabWidget>("tabWidget");
        // The last step goes back to a report that was loaded before, so rows kept from an earlier
        // visit to either report would show.
        for (int row : {1, 0, 1}) {
            // Going to page 0 hides the workforce again, so that it is out of sight during the
            // move and has to catch up when it is shown.
            if (shownBefore)
                showPageOf(QStringLiteral("entrydataWorkforce"));
            else
                tabs->setCurrentIndex(0);
            m_editor->actionGoto(row);
            showPageOf(QStringLiteral("entrydataWorkforce"));
            // The id is read from the model and not derived from the row, because the workforce
            // rows are tied to ids.
            const int entryId = entries()->value(row, QStringLiteral("id")).toInt();
            QCOMPARE(shownPersonCounts(), entryId == 1 ? QVector<int>({1, 2}) : QVector<int>({5}));
            QCOMPARE(workforceLabel(), entryId == 1 ? QStringLiteral("3 Personen") : QStringLiteral("5 Personen"));
        }
    }

    // A page first shown after the move to a report shows that report's rows, and what is typed there is
    // written with the report.
    void pageShownLaterShowsTheCurrentReport()
    {
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        projectfixture::insertRows(m_document.get(), "entry_concern", {"id", "entry_id", "description", "company_id"},
                                   {{1, 1, "Statik", QVariant()},
                                    {2, 2, "Gründung", QVariant()},
                                    {3, 2, "Dach", QVariant()}});
        QVERIFY(startEditor());
        child<QTabWidget>("tabWidget")->setCurrentIndex(0);
        m_editor->actionGoto(1);
        showPageOf(QStringLiteral("entrydataConcern"));
        QAbstractItemModel *shown = view("entrydataConcern")->model();
        QVERIFY(shown);
        // The column is looked up by name, so the test does not depend on the order of the table's
        // columns.
        const int description = qobject_cast<VLXSqlTableModel *>(shown)->fieldIndex(QStringLiteral("description"));
        QStringList rows;
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << shown->index(row, description).data().toString();
        QCOMPARE(rows, QStringList({"Gründung", "Dach"}));

        // Row 1 of the view is the concern with id 3, since the concern with id 1 belongs to the
        // other report. The query on the saved file below asks for that id.
        QVERIFY(shown->setData(shown->index(1, description), QStringLiteral("Dach undicht")));
        m_editor->actionAskForSubmit();
        QCOMPARE(savedValue("SELECT description FROM entry_concern WHERE id = 3").toString(),
                 QStringLiteral("Dach undicht"));
    }

    // The model moves the cursor of its view, for instance to a row it has just added.
    void modelMovesItsViewsCursor()
    {
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        addWorkforce(1, {1, 2});
        QVERIFY(startEditor());
        showPageOf(QStringLiteral("entrydataWorkforce"));
        VLXSqlTableModel *workforce = m_document->modelEntryWorkforce(1);
        // The signal is emitted in the model's name, as it would be after adding a row, and the
        // view has to be connected to the model it shows for the cursor to follow.
        emit workforce->setItemFocus(workforce->index(1, 3));
        QCOMPARE(view("entrydataWorkforce")->currentIndex(), workforce->index(1, 3));
    }

    // The text has to equal the stored number without its draft suffix: padded, with a small
    // letter if there is one. "003" finds the second row and not "003b", while "3b", "003B" and
    // the text with the suffix find nothing. The report on display can be found as well and is
    // then shown and announced again.
    void gotoNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("letter") << "003b" << 2;
        QTest::newRow("without letter") << "003" << 1;
        QTest::newRow("finished") << "007" << 3;
        QTest::newRow("current") << "001" << 0;
        QTest::newRow("unpadded") << "3b" << -1;
        QTest::newRow("unpadded digits") << "7" << -1;
        QTest::newRow("capital letter") << "003B" << -1;
        QTest::newRow("with suffix") << "003b (Entwurf)" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void gotoNumber()
    {
        QFETCH(QString, number);
        QFETCH(int, expectedRow);
        QVERIFY(startEditor(reports({"001 (Entwurf)", "003", "003b (Entwurf)", "007"})));
        // An edit that has not been submitted shows whether a failed search touches the report: it
        // has to be pending still.
        typeAndLeave(QStringLiteral("entrydataEnvTemperature"), QStringLiteral("12"));
        BusListener shown(1003);
        // The return value tells whether a report was found; the row alone would not, since a
        // search may find the report that is already shown.
        QCOMPARE(m_editor->actionGotoNumber(number), expectedRow != -1);
        processBus();
        if (expectedRow == -1) {
            // A failed search leaves the report and its unsubmitted edit alone.
            QCOMPARE(m_editor->currentRow(), 0);
            QVERIFY(entries()->isDirty());
            QVERIFY(shown.received.isEmpty());
        } else {
            QCOMPARE(m_editor->currentRow(), expectedRow);
            QCOMPARE(shown.received, QVector<QVariantList>{{expectedRow}});
        }
    }

    void gotoDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("one report") << QDate(2024, 5, 6) << 0;
        QTest::newRow("lowest of two") << QDate(2024, 5, 8) << 1;
        QTest::newRow("no report") << QDate(2024, 5, 7) << -1;
        QTest::newRow("null date") << QDate() << -1;
    }

    void gotoDate()
    {
        QFETCH(QDate, date);
        QFETCH(int, expectedRow);
        // The reports of rows 1 and 2 share a date, and the lower row is the one to be found.
        QVector<Report> rows = reports({"001 (Entwurf)", "002 (Entwurf)", "003 (Entwurf)", "004 (Entwurf)"});
        rows[0].date = QDate(2024, 5, 6);
        rows[1].date = QDate(2024, 5, 8);
        rows[2].date = QDate(2024, 5, 8);
        rows[3].date = QDate(2024, 5, 9);
        QVERIFY(startEditor(rows));
        // Starts on the last row, which no search here leads to, so a failed search that stays put
        // is told apart from one that falls back to the first row.
        m_editor->actionGoto(3);
        BusListener shown(1003);
        QCOMPARE(m_editor->actionGotoDate(date), expectedRow != -1);
        processBus();
        QCOMPARE(m_editor->currentRow(), expectedRow == -1 ? 3 : expectedRow);
        QCOMPARE(shown.received.size(), expectedRow == -1 ? 0 : 1);
    }

    // The moves stop at both ends and do not wrap. Without a current report, next and previous
    // both lead to row 0, and without any reports everything stays at -1. The move to the invalid
    // row is the one that leaves a report without choosing another.
    void moves_data()
    {
        QTest::addColumn<int>("reportCount");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QString>("move");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("empty, first") << 0 << -1 << "first" << -1;
        QTest::newRow("empty, last") << 0 << -1 << "last" << -1;
        QTest::newRow("empty, next") << 0 << -1 << "next" << -1;
        QTest::newRow("empty, previous") << 0 << -1 << "previous" << -1;
        QTest::newRow("one, next") << 1 << 0 << "next" << 0;
        QTest::newRow("one, previous") << 1 << 0 << "previous" << 0;
        QTest::newRow("three, first") << 3 << 1 << "first" << 0;
        QTest::newRow("three, last") << 3 << 1 << "last" << 2;
        QTest::newRow("three, next") << 3 << 1 << "next" << 2;
        QTest::newRow("three, previous") << 3 << 1 << "previous" << 0;
        QTest::newRow("next on the last") << 3 << 2 << "next" << 2;
        QTest::newRow("previous on the first") << 3 << 0 << "previous" << 0;
        QTest::newRow("next without report") << 3 << -1 << "next" << 0;
        QTest::newRow("previous without report") << 3 << -1 << "previous" << 0;
        QTest::newRow("invalid") << 3 << 1 << "invalid" << -1;
    }

    void moves()
    {
        QFETCH(int, reportCount);
        QFETCH(int, startRow);
        QFETCH(QString, move);
        QFETCH(int, expectedRow);
        QStringList numbers;
        for (int i = 1; i <= reportCount; ++i)
            numbers << QStringLiteral("%1 (Entwurf)").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(startEditor(reports(numbers)));
        m_editor->actionGoto(startRow);
        BusListener shown(1003);
        QSignalSpy rows(m_editor.get(), &VLXEntryWidget::currentRowChanged);

        // The test data name the moves as text, and the map turns each name into the member
        // function called below.
        const QMap<QString, void (VLXEntryWidget::*)()> moves{
            {"first", &VLXEntryWidget::actionToFirst},   {"last", &VLXEntryWidget::actionToLast},
            {"next", &VLXEntryWidget::actionToNext},     {"previous", &VLXEntryWidget::actionToPrevious},
            {"invalid", &VLXEntryWidget::actionToInvalid}};
        (m_editor.get()->*moves.value(move))();
        processBus();

        QCOMPARE(m_editor->currentRow(), expectedRow);
        // A move that stays where it is, such as next on the last report, still signals its row
        // once, and the bus message below is sent in that case too.
        QCOMPARE(rows.size(), 1);
        if (expectedRow == -1)
            QVERIFY(shown.received.isEmpty());
        else
            QCOMPARE(shown.received, QVector<QVariantList>{{expectedRow}});
        QCOMPARE(m_editor->hasPrevious(), expectedRow > 0);
        // With three reports, row 1 has a next one because 1 < 2, and row 2 has none. At -1 there
        // is no next report, although actionToNext() would go to the first.
        QCOMPARE(m_editor->hasNext(), expectedRow != -1 && expectedRow < reportCount - 1);
    }

    // Beyond the rows the model fetches at first.
    void manyReports()
    {
        // Qt's SQL models read large results in portions, so the row count is at first smaller
        // than 300. Going to the last report, searching a number and choosing a late row each have
        // to see that the missing rows are fetched.
        QStringList numbers;
        for (int i = 1; i <= 300; ++i)
            numbers << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY(startEditor(reports(numbers)));
        BusListener shown(1003);
        m_editor->actionToLast();
        processBus();
        QCOMPARE(m_editor->currentRow(), 299);
        QCOMPARE(title(), QStringLiteral("<b>Baubericht 300 vom 06.05.24.</b>"));
        QCOMPARE(shown.received, QVector<QVariantList>{{299}});
        QVERIFY(!m_editor->hasNext());
        m_editor->actionToPrevious();
        QVERIFY(m_editor->hasNext());
        QVERIFY(m_editor->actionGotoNumber(QStringLiteral("280")));
        QCOMPARE(m_editor->currentRow(), 279);
        // No report is current before the choice, so the editor cannot reach row 270 by way of a
        // neighbouring row.
        m_editor->actionGoto(-1);
        // The report list's choice of a late row.
        WlEventsController::instance()->post(1001, 270);
        processBus();
        QCOMPARE(m_editor->currentRow(), 270);
    }
    // The new number is one more than the last, is padded to the width the document uses, and
    // carries the draft suffix. The first report of an empty document gets "001 (Entwurf)".
    void newReport_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three digits") << QStringList{"001", "002", "003", "004 (Entwurf)"} << "005 (Entwurf)";
        // Wider numbers than the new one needs: found by its id, not by a three-digit number.
        QTest::newRow("four digits") << QStringList{"0001", "0002", "0003", "0004", "0005 (Entwurf)"}
                                     << "0006 (Entwurf)";
        QTest::newRow("no report") << QStringList() << "001 (Entwurf)";
    }

    void newReport()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, expected);
        QVERIFY(startEditor(reports(numbers)));
        if (!numbers.isEmpty()) {
            // The last report is a draft in each of these rows, so its field can be edited. The
            // edit is left pending to see what creating a report does to it.
            m_editor->actionGoto(numbers.size() - 1);
            typeAndLeave(QStringLiteral("entrydataEnvWeather3"), QStringLiteral("Sturm"));
        }
        BusListener shown(1003);
        m_editor->actionNew();
        processBus();

        // The new report is added at the end, so its row equals the number of reports there were
        // before.
        const int row = numbers.size();
        QCOMPARE(m_editor->currentRow(), row);
        QCOMPARE(entries()->value(row, QStringLiteral("number")).toString(), expected);
        QVERIFY(title().contains(expected));
        QCOMPARE(shown.received, QVector<QVariantList>{{row}});
        // The report is in the database at once but not yet in the saved file, so the document has
        // to count as modified.
        QVERIFY(documentModified);
        QVERIFY(fieldsEnabled(true));
        // Stored at once; the edit of the report left is dropped.
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT COUNT(*) FROM entry WHERE number = '%1'")
                                                .arg(expected))
                     .toInt(),
                 1);
        QVERIFY(!entries()->isDirty());
        if (!numbers.isEmpty())
            QVERIFY(entries()->value(row - 1, QStringLiteral("env_weather3")).toString().isEmpty());
    }

    // The counter first goes up by one for the new report and is then raised to the chosen number
    // if that is higher: 7 and number 20 give 20, while 30 and number 20 give 31. A number with a
    // letter does not raise it, so 4 and "009c" give 5. For 999 and number 17 the step to 1000
    // brings the fourth digit, hence "0017".
    void insertReport_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("counter");
        QTest::addColumn<int>("number");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCounter");
        QTest::addColumn<bool>("predecessorUsed");
        const QStringList four{"001", "002", "003", "004 (Entwurf)"};
        QTest::newRow("with letter") << four << 4 << 9 << 'c' << "009c (Entwurf)" << 5 << false;
        QTest::newRow("counter raised") << four << 7 << 20 << char(0) << "020 (Entwurf)" << 20 << false;
        QTest::newRow("counter ahead") << four << 30 << 20 << char(0) << "020 (Entwurf)" << 31 << false;
        QTest::newRow("predecessor's number kept") << four << 4 << 11 << char(0) << "011 (Entwurf)" << 11 << true;
        // The append of 1000 widens every number; the chosen one is widened with them.
        QTest::newRow("widened at 1000") << QStringList{"998", "999"} << 999 << 17 << char(0) << "0017 (Entwurf)"
                                         << 1000 << false;
        QTest::newRow("four digits") << QStringList{"0001", "0002", "0003", "0004", "0005"} << 5 << 8 << char(0)
                                     << "0008 (Entwurf)" << 8 << false;
    }

    void insertReport()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, counter);
        QFETCH(int, number);
        QFETCH(char, letter);
        QFETCH(QString, expected);
        QFETCH(int, expectedCounter);
        QFETCH(bool, predecessorUsed);
        projectfixture::setReports(m_document.get(), reports(numbers));
        projectfixture::setPredecessorNumbers(m_document.get(), {{"011", "/alt/Bau.wl2"}});
        // Set directly in the database before the editor starts, so that the counter can differ
        // from the number of reports.
        projectfixture::execute(m_document.get(), {QStringLiteral("UPDATE vlx SET entrycounter = %1").arg(counter)});
        QVERIFY(startEditor());

        // The dialog is preset with the number of the first report and no letter. It is read
        // before the insertion, which may widen all numbers.
        const QString first = m_document->entryNumberText(0);
        QString preset;
        answerNumberDialog(number, letter, &preset);
        // Queued second, since the question about the predecessor's number comes after the number
        // dialog.
        if (predecessorUsed)
            m_dialogs->answer(QMessageBox::Yes);
        BusListener shown(1003);
        m_editor->actionInsert();
        processBus();

        QCOMPARE(m_dialogs->calls().first().dialogClass, QStringLiteral("VLXEntryInsertDialog"));
        QCOMPARE(preset, first + QLatin1Char('-'));
        if (predecessorUsed) {
            const platform::ui::MessageRequest box = m_dialogs->last().message;
            // This question is asked without a parent, unlike the one on renumbering, where the
            // editor is the parent.
            QCOMPARE(box.parent, nullptr);
            QCOMPARE(box.title, QStringLiteral("Warnung"));
        }
        const int row = m_editor->currentRow();
        // The inserted report stands at the end whatever its number: "0017" follows the widened
        // 998 and 999.
        QCOMPARE(row, numbers.size());
        QCOMPARE(entries()->value(row, QStringLiteral("number")).toString(), expected);
        QCOMPARE(storedNumbers().size(), numbers.size() + 1);
        // Just the last message is compared, so messages sent on the way to the final row are
        // allowed.
        QCOMPARE(shown.received.last(), QVariantList{row});
        QCOMPARE(entryCounter(), expectedCounter);
        QVERIFY(documentModified);
        QVERIFY(!entries()->isDirty());
        QVERIFY(!m_document->modelVlx()->isDirty());
        QCOMPARE(projectfixture::queryValue(QStringLiteral("SELECT COUNT(*) FROM entry WHERE number = '%1'")
                                                .arg(expected))
                     .toInt(),
                 1);
    }

    // Three ways in which an insertion comes to nothing: the dialog is cancelled, the number is
    // taken in this document, or it is used in the predecessor file and the user declines. An icon
    // of -1 means that no box follows the dialog. The texts name the number padded and with its
    // letter, such as "003b", although 3 and 'b' were entered.
    void insertRefused_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancelled") << 0 << char(0) << -1 << "" << "";
        QTest::newRow("number taken") << 5 << char(0) << int(QMessageBox::Critical) << "Fehler"
                                      << "Die Nummer 005 ist bereits vergeben!";
        QTest::newRow("number with letter taken") << 3 << 'b' << int(QMessageBox::Critical) << "Fehler"
                                                  << "Die Nummer 003b ist bereits vergeben!";
        QTest::newRow("predecessor's number declined")
            << 11 << char(0) << int(QMessageBox::Question) << "Warnung"
            << "Die Nummer 011 ist bereits in der Vorgänger-Datei /alt/Bau.wl2 vergeben!\nNummer trotzdem vergeben?";
    }

    void insertRefused()
    {
        QFETCH(int, number);
        QFETCH(char, letter);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        projectfixture::setReports(m_document.get(), reports({"001", "003b (Entwurf)", "005 (Entwurf)"}));
        projectfixture::setPredecessorNumbers(m_document.get(), {{"010", "/alt/Alt.wl2"}, {"011", "/alt/Bau.wl2"}});
        QVERIFY(startEditor());
        m_editor->actionGoto(2);
        // Read before the attempt, as a refused insertion must not use up a number.
        const int counter = entryCounter();

        answerNumberDialog(number, letter);
        if (icon == QMessageBox::Question)
            m_dialogs->answer(QMessageBox::No);
        else if (icon != -1)
            m_dialogs->answer(QMessageBox::Ok);
        m_editor->actionInsert();

        // The number dialog is one call and the box, where there is one, the second.
        QCOMPARE(m_dialogs->calls().size(), icon == -1 ? 1 : 2);
        if (icon != -1) {
            const platform::ui::MessageRequest box = m_dialogs->last().message;
            QCOMPARE(int(box.icon), icon);
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, text);
            // The error belongs to the editor, while the question about the predecessor file has
            // no parent.
            QCOMPARE(box.parent, icon == QMessageBox::Critical ? m_editor.get() : nullptr);
        }
        // The whole list is compared, so a report that was added and not taken back, or given
        // another number, would be noticed.
        QCOMPARE(storedNumbers(), QStringList({"001", "003b (Entwurf)", "005 (Entwurf)"}));
        QCOMPARE(entryCounter(), counter);
        QCOMPARE(m_editor->currentRow(), 2);
        QVERIFY(!documentModified);
    }

    // No report is added here, so the counter is not stepped up but only raised to a higher
    // number: 5 and number 40 give 40, 5 and "012b" stay at 5. The report's own number, 5 with
    // 'a', is not treated as taken. If the user declines or cancels, both the number and the
    // counter stay.
    void renumber_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("number");
        QTest::addColumn<char>("letter");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCounter");
        QTest::newRow("with letter") << 1 << 12 << 'b' << -1 << "" << "012b (Entwurf)" << 5;
        QTest::newRow("counter raised") << 1 << 40 << char(0) << -1 << "" << "040 (Entwurf)" << 40;
        QTest::newRow("own number") << 1 << 5 << 'a' << -1 << "" << "005a (Entwurf)" << 5;
        QTest::newRow("taken") << 1 << 7 << char(0) << int(QMessageBox::Ok) << "Die Nummer 007 ist bereits vergeben!"
                               << "005a (Entwurf)" << 5;
        QTest::newRow("predecessor's, declined")
            << 1 << 9 << char(0) << int(QMessageBox::No)
            << "Die Nummer 009 ist bereits in der Vorgänger-Datei /alt/Bau.wl2 vergeben!\nNummer trotzdem vergeben?"
            << "005a (Entwurf)" << 5;
        QTest::newRow("predecessor's, accepted")
            << 1 << 9 << char(0) << int(QMessageBox::Yes)
            << "Die Nummer 009 ist bereits in der Vorgänger-Datei /alt/Bau.wl2 vergeben!\nNummer trotzdem vergeben?"
            << "009 (Entwurf)" << 9;
        QTest::newRow("cancelled") << 1 << 0 << char(0) << -1 << "" << "005a (Entwurf)" << 5;
    }

    void renumber()
    {
        QFETCH(int, row);
        QFETCH(int, number);
        QFETCH(char, letter);
        QFETCH(int, answer);
        QFETCH(QString, boxText);
        QFETCH(QString, expected);
        QFETCH(int, expectedCounter);
        projectfixture::setReports(m_document.get(), reports({"001", "005a (Entwurf)", "007"}));
        projectfixture::setPredecessorNumbers(m_document.get(), {{"009", "/alt/Bau.wl2"}});
        projectfixture::execute(m_document.get(), {QStringLiteral("UPDATE vlx SET entrycounter = 5")});
        QVERIFY(startEditor());
        m_editor->actionGoto(row);
        // Left pending to show that the edit is submitted whichever way the dialog ends,
        // cancelling included.
        typeAndLeave(QStringLiteral("entrydataEnvWeather3"), QStringLiteral("Sturm"));

        QString preset;
        answerNumberDialog(number, letter, &preset);
        // -1 stands for no box; an answer queued without need would be reported by cleanup().
        if (answer != -1)
            m_dialogs->answer(QMessageBox::StandardButton(answer));
        m_editor->actionAlterNumber();
        processBus();

        QCOMPARE(m_dialogs->calls().first().dialogClass, QStringLiteral("VLXEntryNumberDialog"));
        // The dialog starts from the current report's number and letter, without the draft suffix.
        QCOMPARE(preset, QStringLiteral("005a"));
        if (answer != -1) {
            const platform::ui::MessageRequest box = m_dialogs->last().message;
            QCOMPARE(box.text, boxText);
            QCOMPARE(box.parent, m_editor.get());
        }
        // The same report stays current, its pending edit submitted first.
        QCOMPARE(m_editor->currentRow(), row);
        // The id shows that this is still the same report and not another one that has come to
        // stand in its row.
        QCOMPARE(entries()->value(row, QStringLiteral("id")).toInt(), 2);
        QCOMPARE(entries()->value(row, QStringLiteral("number")).toString(), expected);
        QCOMPARE(entryCounter(), expectedCounter);
        // Number and weather are read as one text, such as "012b (Entwurf)Sturm", so a single
        // comparison shows that both are in the database.
        QCOMPARE(projectfixture::queryValue("SELECT number || env_weather3 FROM entry WHERE id = 2").toString(),
                 expected + QLatin1String("Sturm"));
    }

    void renumberLockedReport()
    {
        QVERIFY(startEditor(reports({"001", "002 (Entwurf)"})));
        // The editor is on the first report, which is finished. No answer is queued: the action
        // has to return before it opens its dialog.
        m_editor->actionAlterNumber();
        QVERIFY(m_dialogs->calls().isEmpty());
        QCOMPARE(storedNumbers(), QStringList({"001", "002 (Entwurf)"}));
    }

    void copyReport_data()
    {
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("ascending") << Qt::AscendingOrder;
        QTest::newRow("descending") << Qt::DescendingOrder;
    }

    // The copy is current in either order.
    void copyReport()
    {
        QFETCH(Qt::SortOrder, order);
        projectfixture::setReports(m_document.get(), reports({"001", "002 (Entwurf)", "003"}));
        // The order is set before the editor starts. When descending, the copy does not end up in
        // the last row, so the editor has to look for it and cannot rely on the row count.
        entries()->setSort(entries()->fieldIndex(QStringLiteral("number")), order);
        QVERIFY(entries()->select());
        QVERIFY(startEditor());
        m_editor->actionGoto(1);
        BusListener shown(1003);
        m_editor->actionCopy();
        processBus();

        // The row itself is left open because it depends on the order; the number tells whether
        // the current report is the copy. The copy of a draft continues the numbering after 003
        // and is a draft again.
        const int row = m_editor->currentRow();
        QVERIFY(row != -1);
        QCOMPARE(entries()->value(row, QStringLiteral("number")).toString(), QStringLiteral("004 (Entwurf)"));
        QCOMPARE(shown.received, QVector<QVariantList>{{row}});
        QVERIFY(documentModified);
        QCOMPARE(projectfixture::queryValue("SELECT COUNT(*) FROM entry").toInt(), 4);
    }

    // After a deletion the row number is kept, so the report that follows moves into view; behind
    // the last row it falls back to the new last one, and to -1 when none is left. A finished
    // report is refused with a notice instead of a question, and the OK queued for it deletes
    // nothing.
    void deleteReport_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<int>("expectedRow");
        const QStringList three{"001 (Entwurf)", "002 (Entwurf)", "003 (Entwurf)"};
        // The question names the report by its number, without the draft suffix.
        const auto question = [](const char *number) {
            return QStringLiteral("Möchten Sie den Bericht %1 wirklich löschen?").arg(QLatin1String(number));
        };
        QTest::newRow("locked") << QStringList{"001", "002 (Entwurf)"} << 0 << int(QMessageBox::Ok)
                                << "Sie können einen abgeschlossenen Bericht nicht löschen!"
                                << QStringList{"001", "002 (Entwurf)"} << 0;
        QTest::newRow("answered No") << three << 1 << int(QMessageBox::No) << question("002") << three << 1;
        QTest::newRow("middle row") << three << 1 << int(QMessageBox::Yes) << question("002")
                                    << QStringList{"001 (Entwurf)", "003 (Entwurf)"} << 1;
        QTest::newRow("last row") << three << 2 << int(QMessageBox::Yes) << question("003")
                                  << QStringList{"001 (Entwurf)", "002 (Entwurf)"} << 1;
        QTest::newRow("only report") << QStringList{"001 (Entwurf)"} << 0 << int(QMessageBox::Yes) << question("001")
                                     << QStringList() << -1;
        QTest::newRow("four digits and a letter") << QStringList{"0999 (Entwurf)", "1000a (Entwurf)"} << 1
                                                  << int(QMessageBox::No) << question("1000a")
                                                  << QStringList{"0999 (Entwurf)", "1000a (Entwurf)"} << 1;
    }

    void deleteReport()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QString, boxText);
        QFETCH(QStringList, remaining);
        QFETCH(int, expectedRow);
        QVERIFY(startEditor(reports(numbers)));
        m_editor->actionGoto(row);
        // Created after the move to the row, so it records just what the deletion posts.
        BusListener shown(1003);
        m_dialogs->answer(QMessageBox::StandardButton(answer));
        m_editor->actionDelete();
        processBus();

        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.title, QStringLiteral("Bericht löschen"));
        QCOMPARE(box.text, boxText);
        QCOMPARE(box.parent, m_editor.get());
        QCOMPARE(storedNumbers(), remaining);
        QCOMPARE(projectfixture::queryValue("SELECT COUNT(*) FROM entry").toInt(), remaining.size());
        QCOMPARE(m_editor->currentRow(), expectedRow);
        // Whether something was deleted follows from the expected list. Only then may the document
        // be modified and the shown row be announced.
        const bool deleted = remaining.size() < numbers.size();
        QCOMPARE(documentModified, deleted);
        if (deleted && expectedRow != -1)
            QCOMPARE(shown.received, QVector<QVariantList>{{expectedRow}});
        else
            QVERIFY(shown.received.isEmpty());
    }

    // A delete the file refuses is told, and the report is shown as the file has it.
    void failedDelete()
    {
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)", "002 (Entwurf)"}));
        addWorkforce(2, {3});
        // The trigger aborts every delete on the entry table, so the database refuses the report
        // while the rows in the other tables can still be deleted.
        projectfixture::execute(m_document.get(), {"CREATE TRIGGER keep BEFORE DELETE ON entry "
                                                   "BEGIN SELECT RAISE(ABORT, 'kept'); END"});
        QVERIFY(startEditor());
        m_editor->actionGoto(1);
        // Two boxes follow one another: the question is answered with Yes, then the notice about
        // the failure with OK.
        m_dialogs->answer(QMessageBox::Yes).answer(QMessageBox::Ok);
        m_editor->actionDelete();

        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("Bericht löschen"));
        QCOMPARE(box.text, QStringLiteral("Der Bericht konnte nicht gelöscht werden."));
        QCOMPARE(box.parent, m_editor.get());
        QCOMPARE(m_editor->currentRow(), 1);
        QCOMPARE(storedNumbers(), QStringList({"001 (Entwurf)", "002 (Entwurf)"}));
        QVERIFY(!entries()->isDirty());
        QVERIFY(title().contains(QLatin1String("002 (Entwurf)")));
        // Its workforce went before the report was refused.
        QCOMPARE(shownWorkforceLabel(), QStringLiteral("0 Personen"));
        // The workforce rows are gone from the database even though the report is still there, so
        // the document differs from its file.
        QVERIFY(documentModified);
    }

    // Finishing takes the draft suffix away and sets the lock. The question is asked for a report
    // that is locked already, too, and then Yes changes nothing.
    void finishReport_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("yes") << "002 (Entwurf)" << int(QMessageBox::Yes) << "002";
        QTest::newRow("no") << "002 (Entwurf)" << int(QMessageBox::No) << "002 (Entwurf)";
        QTest::newRow("already locked") << "002" << int(QMessageBox::Yes) << "002";
    }

    void finishReport()
    {
        QFETCH(QString, number);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        QVERIFY(startEditor(reports({number})));
        // The report starts as a draft if the suffix is expected to go or if the answer is No. In
        // the remaining row it is locked from the start, and its fields cannot be typed into.
        const bool draft = number != expected || answer == QMessageBox::No;
        if (draft)
            typeAndLeave(QStringLiteral("entrydataEnvWeather3"), QStringLiteral("Sturm"));
        m_dialogs->answer(QMessageBox::StandardButton(answer));
        child<QPushButton>("pushButtonFinish")->click();

        const platform::ui::MessageRequest box = m_dialogs->last().message;
        QCOMPARE(box.title, QStringLiteral("Bericht abschließen"));
        QCOMPARE(box.text, QStringLiteral("Wenn Sie den Bericht abschließen, können Sie keine Änderungen mehr daran "
                                          "vornehmen. Fortsetzen?"));
        QCOMPARE(box.defaultButton, QMessageBox::NoButton);
        // The expected number tells whether the report ends up locked, since a draft carries the
        // suffix and a finished report does not.
        const bool locked = !expected.endsWith(QLatin1String("(Entwurf)"));
        QCOMPARE(projectfixture::queryValue("SELECT number FROM entry WHERE id = 1").toString(), expected);
        QCOMPARE(projectfixture::queryValue("SELECT locked FROM entry WHERE id = 1").toBool(), locked);
        QVERIFY(fieldsEnabled(!locked));
        // Pending edits are submitted before the question.
        if (draft)
            QCOMPARE(projectfixture::queryValue("SELECT env_weather3 FROM entry WHERE id = 1").toString(),
                     QStringLiteral("Sturm"));
    }

    // Finishing needs a report on display: without a document or with no report chosen the button is locked, as
    // the fields are, so that its question is never asked for nothing.
    void finishNeedsAReport_data()
    {
        // The button depends on whether a report is shown and not on its lock: it is enabled for a
        // finished report as well. Opening the document again loads its first report and with it
        // enables the button.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("draft") << "001 (Entwurf)" << "" << true;
        QTest::newRow("finished") << "001" << "" << true;
        QTest::newRow("no report chosen") << "001 (Entwurf)" << "leave" << false;
        QTest::newRow("document closed") << "001 (Entwurf)" << "close" << false;
        QTest::newRow("document opened again") << "001 (Entwurf)" << "reopen" << true;
    }

    void finishNeedsAReport()
    {
        QFETCH(QString, number);
        QFETCH(QString, then);
        QFETCH(bool, enabled);
        QVERIFY(startEditor(reports({number})));
        auto *finish = child<QPushButton>("pushButtonFinish");
        QVERIFY(finish->isEnabled());
        if (then == QLatin1String("leave"))
            m_editor->actionToInvalid();
        // "reopen" is a closing followed by an opening, so it passes through this step as well as
        // the next.
        if (then == QLatin1String("close") || then == QLatin1String("reopen"))
            QVERIFY(m_document->closeDocument());
        if (then == QLatin1String("reopen"))
            QVERIFY(m_document->openDocument(m_file));
        processBus();
        QCOMPARE(finish->isEnabled(), enabled);
    }

    void addRow_data()
    {
        // Uses the same table of views. The columns that addRow() does not fetch, for visibility
        // and widths, are simply not read.
        subTableColumns_data();
    }

    void addRow()
    {
        QFETCH(QString, viewName);
        QFETCH(QString, table);
        QFETCH(int, type);
        QVERIFY(startEditor(reports({"001 (Entwurf)", "002 (Entwurf)"})));
        m_editor->actionGoto(1);
        showPageOf(viewName);
        VLXTableView *tableView = view(viewName);
        auto *model = qobject_cast<VLXSqlTableModel *>(tableView->model());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 0);
        // The view sends this signal when its add button is clicked; emitting it tests the
        // editor's reaction without looking for the button.
        emit tableView->signalButtonAddClicked();

        QCOMPARE(model->rowCount(), 1);
        // The new row has to carry the id of the report and, in a shared table, the view's type.
        // Without them the filter would leave the row out as soon as the table is read again, or
        // another view would show it.
        QCOMPARE(model->value(0, QStringLiteral("entry_id")).toInt(), 2);
        if (type != 0)
            QCOMPARE(model->value(0, QStringLiteral("type")).toInt(), type);
        // The row exists only in the model so far; actionAskForSubmit() writes it, which also
        // shows that adding a row marks the report.
        QVERIFY(model->isDirty());
        m_editor->actionAskForSubmit();
        const QString typeClause = type != 0 ? QStringLiteral(" AND type = %1").arg(type) : QString();
        QCOMPARE(projectfixture::queryValue(
                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entry_id = 2%2").arg(table, typeClause))
                     .toInt(),
                 1);
    }

    void checkBoxMarksTheDocument_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("sample") << "entrydataConstructionMaterialSample";
        QTest::newRow("notes") << "entrydataPrintNotice";
        QTest::newRow("telephone notes") << "entrydataPrintTelephoneNotice";
    }

    void checkBoxMarksTheDocument()
    {
        QFETCH(QString, box);
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        // Cleared after the start, so that only the click can have set it. The focus is not moved
        // on, which means that a check box has to mark the document at once and not when it is
        // left.
        documentModified = false;
        child<QCheckBox>(box)->click();
        QVERIFY(documentModified);
    }

    void timeRecording_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void timeRecording()
    {
        QFETCH(bool, accepted);
        projectfixture::setReports(m_document.get(), reports({"001 (Entwurf)"}));
        addWorkforce(1, {7});
        // The recording belongs to the workforce row with id 100, the id addWorkforce() gives to
        // the first row of report 1. Its 3 persons of type Polier differ from the 7 Maurer stored
        // there, so it shows whether the values were taken over.
        projectfixture::insertRows(m_document.get(), "entry_time_recording",
                                   {"id", "entry_id", "workforce_id", "person_count", "person_type"},
                                   {{1, 1, 100, 3, "Polier"}});
        QVERIFY(startEditor());
        // Started from the workforce's table, on its page.
        showPage("tabData2");
        // Queued before the slot is called, as the slot does not return until the dialog is
        // closed.
        m_dialogs->answerDialog([accepted](QDialog *dialog) {
            dialog->findChild<QPushButton *>(QLatin1String(accepted ? "pushButtonOk" : "pushButtonCancel"))->click();
            return dialog->result();
        });
        m_editor->slot_entrydataWorkforce_startTimeRecording(0, 100, 1);

        QCOMPARE(m_dialogs->last().dialogClass, QStringLiteral("VLXTimeRecordingWidget"));
        VLXSqlTableModel *workforce = m_document->modelEntryWorkforce(1);
        // With OK the recorded count and type replace those of the workforce row; after a cancel
        // the row keeps its own.
        QCOMPARE(workforce->value(0, QStringLiteral("person_count")).toInt(), accepted ? 3 : 7);
        QCOMPARE(workforce->value(0, QStringLiteral("person_type")).toString(),
                 QLatin1String(accepted ? "Polier" : "Maurer"));
        QCOMPARE(workforceLabel(), QLatin1String(accepted ? "3 Personen" : "7 Personen"));
        // Nothing is written until the report is.
        QCOMPARE(projectfixture::queryValue("SELECT person_count FROM entry_workforce").toInt(), 7);
        m_editor->actionSubmit();
        // Taking over a recording empties the man-hours, which were 8 before. After a cancel they
        // are still there.
        QCOMPARE(projectfixture::queryValue("SELECT man_hours IS NULL FROM entry_workforce").toBool(), accepted);
    }

    // The signals are stored as text made by SIGNAL(), the form the string-based QSignalSpy
    // expects. The help buttons 1 to 8 share one signal that carries their number; the photo
    // buttons have a signal each without an argument, for which the page is -1.
    void buttonSignals_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<int>("page");
        for (int number = 1; number <= 8; ++number)
            QTest::addRow("help %d", number) << QStringLiteral("pushButton_help%1").arg(number)
                                             << QByteArray(SIGNAL(doOpenHelp(int))) << number;
        QTest::newRow("photos 1") << "pushButtonPhotos1" << QByteArray(SIGNAL(displayPhotos1())) << -1;
        QTest::newRow("photos 2") << "pushButtonPhotos2" << QByteArray(SIGNAL(displayPhotos2())) << -1;
        QTest::newRow("photos 3") << "pushButtonPhotos3" << QByteArray(SIGNAL(displayPhotos3())) << -1;
    }

    void buttonSignals()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, signal);
        QFETCH(int, page);
        QVERIFY(startEditor(reports({"001 (Entwurf)"})));
        QSignalSpy spy(m_editor.get(), signal.constData());
        child<QPushButton>(button)->click();
        QCOMPARE(spy.size(), 1);
        // The argument is read only for the help buttons, because the signals of the photo buttons
        // have none and at(0) would reach into an empty list.
        if (page != -1)
            QCOMPARE(spy.first().at(0).toInt(), page);
    }
};

WL_TEST_MAIN(TestVLXEntryWidget)
#include "tst_vlxentrywidget.moc"
