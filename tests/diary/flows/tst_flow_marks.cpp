// Every operation that changes the document marks it, whatever way it takes, so that closing asks and the file
// keeps the change; operations that change nothing leave it unmarked, and closing asks nothing.

#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/diary/flows/projectflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using namespace diaryflow;
using tests::ModalHands;
using tests::ServerPointer;

namespace {

template <typename Widget>
Widget *child(QWidget *window, const char *name)
{
    // Searches all descendants, not just direct children, and matches both object name and type.
    // Callers use the result directly, so name and type must fit an existing widget.
    return window->findChild<Widget *>(QLatin1String(name));
}

// What an operation has to hand: the window, the test's hands and a folder for the files it chooses.
struct Scene {
    // The hands are the ones operation() later asks for pending steps, so an operation waits for
    // its windows to be answered before it returns.
    VLXMainWindow *window;
    ModalHands &hands;
    QString folder;
};

using Operation = std::function<void(const Scene &scene)>;

// The project every operation starts from: a report with two attendees, "Anna" above "Bernd", saved.
void prepare(VLXMainWindow *window)
{
    // Anna ends up in row 0 and Bernd in row 1; the operations on attendees address the rows by
    // these numbers.
    showPage(window, "Anwesende");
    VLXTableView *attendees = table(window, "entrydataAttendees");
    for (const char *name : {"Anna", "Bernd"}) {
        addRow(attendees);
        // Each new row is taken as the last one, so the cell opened belongs to the row just added
        // and not to an earlier one.
        QVERIFY(openCell(attendees, cell(attendees, attendees->model()->rowCount() - 1, "comment")));
        type(QLatin1String(name));
        // Return would begin a second line of the text.
        press(Qt::Key_Tab);
    }
    // Saving clears the mark, so a mark seen after the operation comes from the operation and not
    // from this preparation.
    chooseMenu(window, {"Datei", "Speichern"});
    QVERIFY(!documentModified);
}

// Clicks the entry of the focused field's context menu that begins with text.
ModalHands::Step menuEntry(const QString &text)
{
    // The text is captured by value because the step runs later, when menuEntry() has long
    // returned.
    return [text](QWidget *window) {
        auto *menu = qobject_cast<QMenu *>(window);
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            // The text is compared without its mnemonic sign, and only from its start, so
            // "&Einfügen" followed by a shortcut still matches "Einfügen". The removal works on a
            // copy; the action keeps its text.
            if (action->isVisible() && action->text().remove(QLatin1Char('&')).startsWith(text)) {
                // The entry is clicked at its place in the menu rather than triggered, so the
                // choice takes the way a user's click takes.
                ModalHands::clickAt(menu, menu->actionGeometry(action).center());
                return;
            }
        }
        // Reached only if no visible entry matched. qFail() records the failure but does not end
        // the test by itself.
        QTest::qFail(qPrintable(QStringLiteral("no entry %1").arg(text)), __FILE__, __LINE__);
    };
}

// Drags row 1 onto row 0, turning Anna, Bernd into Bernd, Anna. The stored rows are read in order
// of id, so they show the new order too.
void dragAttendee(const Scene &scene)
{
    showPage(scene.window, "Anwesende");
    VLXTableView *attendees = table(scene.window, "entrydataAttendees");
    QWidget *viewport = attendees->viewport();
    // visualRect() gives viewport coordinates, which is why the drag starts and ends on the
    // viewport and not on the table itself.
    const QPoint from = attendees->visualRect(cell(attendees, 1, "comment")).center();
    const QPoint to = attendees->visualRect(cell(attendees, 0, "comment")).center();
    QVERIFY(ServerPointer::drag(viewport, from, viewport, to));
    QTRY_COMPARE(cell(attendees, 0, "comment").data().toString(), QString("Bernd"));
}

void pasteIntoProgress(const Scene &scene)
{
    QApplication::clipboard()->setText(QStringLiteral("Estrich eingebracht"));
    showPage(scene.window, "Bautenstand");
    auto *progress = child<QTextEdit>(scene.window, "entrydataProgress");
    click(progress);
    // The step is registered before the click that opens the menu, so it is ready even if the menu
    // appears before the click returns. The other operations with windows keep the same order.
    scene.hands.expect("Einfügen", menuEntry("Einfügen"));
    // The viewport, not the text edit around it, receives the mouse events of a scroll area.
    rightClick(progress->viewport(), QPoint(20, 20));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    QTRY_COMPARE(progress->toPlainText(), QString("Estrich eingebracht"));
}

void pickDate(const Scene &scene)
{
    showPage(scene.window, "Bautenstand");
    auto *date = child<QLineEdit>(scene.window, "entrydataInspectionDate");
    scene.hands.expect("Datum auswählen", [](QWidget *calendar) {
        clickDay(qobject_cast<QCalendarWidget *>(calendar), QDate(2027, 1, 5));
    });
    // The button that opens the calendar is a direct child of the line edit and is found by its
    // type alone.
    click(date->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    // The field shows the day first, while the file holds the same date as 2027-01-05, which is
    // what the case compares.
    QTRY_COMPARE(date->text(), QString("05.01.2027"));
}

void pickTime(const Scene &scene)
{
    showPage(scene.window, "Bautenstand");
    auto *to = child<QLineEdit>(scene.window, "entrydataInspectionTimeTo");
    // Hour and quarter are chosen separately and taken over by OK: "17" and ":15" give 17:15 in
    // the field and 17:15:00 in the file.
    scene.hands.expect("Uhrzeit", [](QWidget *picker) {
        click(ModalHands::button(picker, "17"));
        click(ModalHands::button(picker, ":15"));
        click(ModalHands::button(picker, "OK"));
    });
    click(to->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    QTRY_COMPARE(to->text(), QString("17:15"));
}

// One click toggles the box, so the report must start with it unticked; the file then holds 1.
void tickSample(const Scene &scene)
{
    showPage(scene.window, "Baustoffe");
    auto *sample = child<QCheckBox>(scene.window, "entrydataConstructionMaterialSample");
    // On its box, which a wide check box has at its left end.
    ModalHands::clickAt(sample, QPoint(8, sample->height() / 2));
    QTRY_VERIFY(sample->isChecked());
}

void chooseCompany(const Scene &scene)
{
    showPage(scene.window, "Anwesende");
    VLXTableView *attendees = table(scene.window, "entrydataAttendees");
    // The keys go to whatever has the focus while the list is open: End moves to its last entry
    // and Return takes it.
    scene.hands.expect("Neu...", [](QWidget *) {
        press(Qt::Key_End);
        press(Qt::Key_Return);
    });
    QVERIFY(openCell(attendees, cell(attendees, 0, "company_id")));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    // This second Return goes to the cell after the list has been answered. Only row 0 gets a
    // company, so the stored count of rows with a company is 1.
    press(Qt::Key_Return);
    QTRY_VERIFY(!cell(attendees, 0, "company_id").data(Qt::EditRole).isNull());
}

void addPhoto(const Scene &scene)
{
    const QString photo = scene.folder + QStringLiteral("/Decke.jpg");
    // A new QImage has undefined pixels, so it is filled before it is saved as the file to choose.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(photo));
    showPage(scene.window, "Bautenstand");
    // The steps are nested: the file choice opens from within the photo dialog, so its step is
    // registered there, just before the click that opens it. The scene is captured by reference,
    // which holds because addPhoto() waits for the answer before it returns.
    scene.hands.expect("Fotos Leistungsstand", [&scene, photo](QWidget *photos) {
        scene.hands.expect("Bilder auswählen", ModalHands::chooseFile(photo));
        click(child<QToolButton>(photos, "toolButtonAddImages"));
        ModalHands::clickButton(photos, "OK");
    });
    click(child<QPushButton>(scene.window, "pushButtonPhotos1"));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
}

void removeAttendeeByButton(const Scene &scene)
{
    showPage(scene.window, "Anwesende");
    VLXTableView *attendees = table(scene.window, "entrydataAttendees");
    // Clicking the cell first makes row 0 the current one, so the button removes Anna and the file
    // keeps only Bernd.
    clickCell(attendees, cell(attendees, 0, "comment"));
    scene.hands.expect("Soll der gewählte Eintrag tatsächlich entfernt werden?", ModalHands::click("Ja"));
    click(tableButton(attendees, "Eintrag entfernen"));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
}

// The text is first typed and saved, so that the deletion is the only unsaved change. The field is
// not left afterwards: the change has to count while the field still has the focus.
void deleteWeatherByKey(const Scene &scene)
{
    showPage(scene.window, "Bautenstand");
    click(child<QLineEdit>(scene.window, "entrydataEnvWeather1"));
    type("heiter");
    chooseMenu(scene.window, {"Datei", "Speichern"});
    QVERIFY(!documentModified);
    click(child<QLineEdit>(scene.window, "entrydataEnvWeather1"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
}

// A second report is added and saved first. Deleting one brings the stored count from 2 back to 1;
// a deletion that missed the file would leave 2.
void deleteReportByMenu(const Scene &scene)
{
    chooseMenu(scene.window, {"Baubericht", "Neu"});
    chooseMenu(scene.window, {"Datei", "Speichern"});
    QVERIFY(!documentModified);
    scene.hands.expect("Bericht löschen", ModalHands::click("Ja"));
    chooseMenu(scene.window, {"Baubericht", "Löschen"});
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
}

void recordTimes(const Scene &scene)
{
    showPage(scene.window, "Anwesende");
    VLXTableView *workforce = table(scene.window, "entrydataWorkforce");
    // The new row is saved before the times are recorded, so its own mark cannot stand in for the
    // one under test.
    addRow(workforce);
    chooseMenu(scene.window, {"Datei", "Speichern"});
    QVERIFY(!documentModified);
    scene.hands.expect("Baustellenbesetzung und Zeiterfassung", [](QWidget *dialog) {
        auto *times = child<VLXTableView>(dialog, "tableViewTimeRecording");
        addRow(times);
        QVERIFY(openCell(times, cell(times, 0, "person_count")));
        type("2");
        // Return hands the typed number on to the table before OK closes the dialog.
        press(Qt::Key_Return);
        ModalHands::clickButton(dialog, "OK");
    });
    // The click on the hours cell is what opens the dialog. The 2 persons entered there are
    // expected in the workforce row of the file.
    clickCell(workforce, cell(workforce, 0, "man_hours"));
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
}

void takeSuggestion(const Scene &scene)
{
    showPage(scene.window, "Bautenstand");
    click(child<QLineEdit>(scene.window, "entrydataEnvWeather2"));
    scene.hands.expect("", [](QWidget *popup) {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        Q_UNUSED(popup)
    });
    press(Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    // Which suggestion comes first is left open; here and in the stored query the field only has
    // to be no longer empty.
    QTRY_VERIFY(!child<QLineEdit>(scene.window, "entrydataEnvWeather2")->text().isEmpty());
}

void reportToPdf(const Scene &scene)
{
    scene.hands.expect("PDF", ModalHands::chooseFile(scene.folder + QStringLiteral("/Bericht.pdf")));
    chooseMenu(scene.window, {"Drucken", "PDF-Ausgabe", "Aktuellen Bautagesbericht"});
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
    // The file may appear only after the dialog has been answered, so its existence is waited for.
    QTRY_VERIFY(QFile::exists(scene.folder + QStringLiteral("/Bericht.pdf")));
}

void previewReport(const Scene &scene)
{
    scene.hands.expect("Druck-Ansicht", [](QWidget *) { press(Qt::Key_Escape); });
    chooseMenu(scene.window, {"Drucken", "Seitenansicht Baubericht"});
    QVERIFY2(scene.hands.waitUntilAnswered(), qPrintable(scene.hands.state()));
}

void searchAndPreview(const Scene &scene)
{
    chooseMenu(scene.window, {"Baubericht", "Suchen"});
    auto *search = scene.window->findChild<VLXSearchWidget *>();
    // The search has to be exposed on the screen before the pointer can reach its field.
    QVERIFY(QTest::qWaitForWindowExposed(search->window()));
    auto *text = child<QLineEdit>(search, "lineEditSearchText");
    QVERIFY(ServerPointer::click(text));
    // type() needs the keyboard focus in the field, so the click's effect is awaited before the
    // word is typed.
    QTRY_VERIFY(text->hasFocus());
    type("Anna");
    click(child<QCheckBox>(search, "checkBoxWholeWord"));
    click(child<QPushButton>(search, "pushButtonSearch"));
    auto *tree = child<QTreeWidget>(search, "treeWidgetResult");
    // Anna occurs in the single report that prepare() saved, so exactly one top-level hit is
    // expected; double-clicking it brings up the preview.
    QTRY_COMPARE(tree->topLevelItemCount(), 1);
    QVERIFY(ServerPointer::doubleClick(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center()));
    QTRY_VERIFY(child<QWidget>(scene.window, "dockPrintPreview")->isVisible());
}

void moveBetweenReports(const Scene &scene)
{
    chooseMenu(scene.window, {"Baubericht", "Neu"});
    chooseMenu(scene.window, {"Datei", "Speichern"});
    QVERIFY(!documentModified);
    VLXTableView *list = table(scene.window, "tableViewEntriesAll");
    auto *editor = scene.window->findChild<VLXEntryWidget *>();
    // With two reports, going to row 1 and then row 0 changes the report at least once, whichever
    // was current after the new one was added.
    for (int row : {1, 0}) {
        clickCell(list, cell(list, row, "number"));
        QTRY_COMPARE(editor->currentRow(), row);
    }
}

// Enters and leaves field after field without typing; passing through must not count as a change.
void tabThroughTheReport(const Scene &scene)
{
    showPage(scene.window, "Bautenstand");
    click(child<QLineEdit>(scene.window, "entrydataInspectionDate"));
    for (int key = 0; key < 30; ++key)
        press(Qt::Key_Tab);
}

// One operation and what it must leave behind. An empty query makes it an operation that must not
// mark the document.
struct Case {
    const char *name;
    Operation operation;
    // Edits: what the saved file then holds, as "query = rows"; empty for an operation that changes nothing.
    QString query;
    // One string per row, compared in the order the query returns them.
    QStringList stored;
};

// Built once, on the first call, and constant after that, so an index handed out by
// operation_data() still names the same case in operation().
const QVector<Case> &cases()
{
    static const QVector<Case> table_ = {
        {"row dragged to another place", dragAttendee, "SELECT comment FROM entry_attendee ORDER BY id",
         {"Bernd", "Anna"}},
        {"text pasted from the context menu", pasteIntoProgress, "SELECT progress FROM entry",
         {"Estrich eingebracht"}},
        {"date picked in the calendar", pickDate, "SELECT inspection_date FROM entry", {"2027-01-05"}},
        {"time picked in the picker", pickTime, "SELECT inspection_time_to FROM entry", {"17:15:00"}},
        {"check box ticked", tickSample, "SELECT construction_material_sample FROM entry", {"1"}},
        {"company chosen in its cell", chooseCompany,
         "SELECT count(*) FROM entry_attendee WHERE company_id IS NOT NULL", {"1"}},
        {"photo added", addPhoto, "SELECT count(*) FROM entry_photo", {"1"}},
        {"row removed by its button", removeAttendeeByButton, "SELECT comment FROM entry_attendee", {"Bernd"}},
        {"text deleted by key", deleteWeatherByKey, "SELECT env_weather1 FROM entry", {""}},
        {"report deleted from the menu", deleteReportByMenu, "SELECT count(*) FROM entry", {"1"}},
        {"time recorded", recordTimes, "SELECT person_count FROM entry_workforce", {"2"}},
        {"suggestion taken", takeSuggestion, "SELECT env_weather2 <> '' FROM entry", {"1"}},
        {"report written to PDF", reportToPdf, QString(), {}},
        {"report previewed", previewReport, QString(), {}},
        {"search previewed", searchAndPreview, QString(), {}},
        {"moving between reports", moveBetweenReports, QString(), {}},
        {"Tab through the report", tabThroughTheReport, QString(), {}},
    };
    return table_;
}

} // namespace

class TestFlowMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    void operation_data()
    {
        // The rows carry only an index, so Case need not be made known to Qt's meta-type system as
        // a column type would.
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    // The operation, then a new document replaces the project: after an edit it asks, and the project saved then
    // holds the change; after anything else it asks nothing.
    void operation()
    {
        QFETCH(int, index);
        const Case &operation = cases().at(index);
        const bool edits = !operation.query.isEmpty();
        ProjectFlow flow;
        // Declared outside the steps because the mark is read inside them but judged after the
        // run.
        bool marked = false;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            prepare(window);
            // The Scene is a temporary that lives only until this call ends, so steps referring to
            // it must be finished by then.
            operation.operation(Scene{window, hands, flow.folder()});
            // A step left over from the operation could otherwise be taken for the question that
            // closing asks.
            QVERIFY2(hands.pending() == 0, qPrintable(hands.state()));
            // Read before the new document is chosen, since saving and replacing the project
            // change the mark.
            marked = documentModified;
            // The question is expected only after an edit, and answering it with "Speichern" is
            // what writes the change to the file read below.
            if (edits)
                hands.expect("Dokument geändert", ModalHands::click("Speichern"));
            chooseMenu(window, {"Datei", "Neu"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            // The title of a new document shows that the question is done with and the project
            // replaced.
            QTRY_COMPARE(window->windowTitle(), QString("Neues Dokument - Werklog"));
        }, ProjectFlow::AsTheStepsLeaveIt);
        if (!edits) {
            QVERIFY(!marked);
            return;
        }
        const ProjectFileReader stored(flow.project());
        const QStringList rows = stored.rows(operation.query);
        // On a mismatch the rows found are shown joined, for example "Anna|Bernd" if the drag had
        // not reached the file.
        QVERIFY2(rows == operation.stored, qPrintable(rows.join(QLatin1Char('|'))));
    }
};

WL_FLOW_TEST_MAIN(TestFlowMarks)

#include "tst_flow_marks.moc"
