#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// What the test hands the program: the project it saves, a plan and a photo to attach.
struct WeekFiles {
    QString project;
    QString plan;
    QString photo;
};

// Types into the cell, opened by a double click, and leaves it with the key; with no key the cell stays open.
void enterCell(VLXTableView *view, int row, const char *field, const QString &text, int leaveKey = Qt::Key_Tab)
{
    QWidget *editor = openCell(view, cell(view, row, field));
    if (!editor)
        return;
    if (qobject_cast<QLineEdit *>(editor))
        press(Qt::Key_A, Qt::ControlModifier);
    type(text);
    if (leaveKey != 0)
        press(leaveKey);
}

// The child of the window with that object name and type.
template <typename Widget>
Widget *child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

// Replaces the text of the report's field by a click into it and typing.
void retypeField(QWidget *window, const char *name, const QString &text)
{
    click(child<QWidget>(window, name));
    press(Qt::Key_A, Qt::ControlModifier);
    type(text);
    press(Qt::Key_Tab);
}

// A step that fills the line edits of a dialog by object name and clicks the button.
ModalHands::Step fill(const QList<QPair<const char *, QString>> &fields, const QString &button)
{
    return [fields, button](QWidget *dialog) {
        for (const auto &field : fields) {
            auto *edit = child<QLineEdit>(dialog, field.first);
            QVERIFY2(edit, field.first);
            click(edit);
            type(field.second);
        }
        ModalHands::clickButton(dialog, button);
    };
}

// The report's own fields, an acceptance left by a click into the progress field, and a photo through the photo
// window and the file dialog.
void fillProgressPage(VLXMainWindow *window, ModalHands &hands, const WeekFiles &files)
{
    showPage(window, "Bautenstand");
    retypeField(window, "entrydataInspectionDate", "2.3.26");
    retypeField(window, "entrydataEnvWeather1", "heiter");
    VLXTableView *acceptances = table(window, "entrydataAcceptance");
    addRow(acceptances);
    enterCell(acceptances, 0, "description", "Bewehrung Bodenplatte", 0);
    click(child<QTextEdit>(window, "entrydataProgress"));
    type("Bodenplatte betoniert");
    hands.expect("Fotos Leistungsstand", [&hands, files](QWidget *photos) {
        hands.expect("Bilder auswählen", ModalHands::chooseFile(files.photo));
        click(child<QToolButton>(photos, "toolButtonAddImages"));
        ModalHands::clickButton(photos, "OK");
    });
    click(child<QPushButton>(window, "pushButtonPhotos1"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
}

// A new person and a new company through "Neu...", and the workforce's time recording.
void fillAttendancePage(VLXMainWindow *window, ModalHands &hands)
{
    showPage(window, "Anwesende");
    VLXTableView *attendees = table(window, "entrydataAttendees");
    addRow(attendees);
    hands.expect("Neu...", ModalHands::chooseEntry("Neu..."))
        .expect("Am Bau beteiligte Person anlegen",
                fill({{"le_company", "Planungsbüro Huber"}, {"le_name", "Huber"}, {"le_type", "Architekt"}}, "OK"));
    openCell(attendees, cell(attendees, 0, "company_id"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Tab);
    type("Probe");

    VLXTableView *workforce = table(window, "entrydataWorkforce");
    addRow(workforce);
    hands.expect("Neu...", ModalHands::chooseEntry("Neu..."))
        .expect("Gewerk / Baufirma anlegen", fill({{"le_company", "Müller Bau GmbH"}, {"le_type", "Rohbau"}}, "OK"));
    openCell(workforce, cell(workforce, 0, "company_id"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Tab);
    type("Kolonne Nord");
    press(Qt::Key_Tab);
    hands.expect("Baustellenbesetzung und Zeiterfassung", [](QWidget *dialog) {
        auto *times = child<VLXTableView>(dialog, "tableViewTimeRecording");
        addRow(times);
        enterCell(times, 0, "person_count", "3");
        type("Maurer");
        press(Qt::Key_Tab);
        type("7:00");
        press(Qt::Key_Tab);
        type("16:00");
        press(Qt::Key_Tab);
        type("60");
        press(Qt::Key_Return);
        if (dialog->isVisible())
            ModalHands::clickButton(dialog, "OK");
    });
    clickCell(workforce, cell(workforce, 0, "man_hours"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
}

// A defect whose company is chosen from the list Alt+Down opens in the cell Tab reached, a delay over two lines, an
// obstruction's day, a concern left by a click elsewhere and whose second edit Escape discards, another concern
// removed while it is being typed.
void fillDisturbancePage(VLXMainWindow *window, ModalHands &hands)
{
    showPage(window, "Störungen");
    VLXTableView *defects = table(window, "entrydataDfcy");
    addRow(defects);
    hands.expect("Müller Bau GmbH", ModalHands::chooseEntry("Müller Bau GmbH Rohbau"));
    enterCell(defects, 0, "description", "Attikablech undicht");
    press(Qt::Key_Down, Qt::AltModifier);
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Return);
    VLXTableView *delays = table(window, "entrydataDelay");
    addRow(delays);
    clickCell(delays, cell(delays, 0, "description"));
    type("Lieferung fehlt");
    press(Qt::Key_Return);
    type("Kran  defekt");
    VLXTableView *obstructions = table(window, "entrydataObstruction");
    addRow(obstructions);
    enterCell(obstructions, 0, "date", "27.2.26", Qt::Key_Return);
    enterCell(obstructions, 0, "description", "Zufahrt gesperrt", 0);
    VLXTableView *concerns = table(window, "entrydataConcern");
    addRow(concerns);
    enterCell(concerns, 0, "description", "Statik prüfen", 0);
    click(child<QTextEdit>(window, "entrydataDeficiencies"));
    enterCell(concerns, 0, "description", "xyz", Qt::Key_Escape);
    // A second concern still being typed when its row is removed: the question's focus closes the cell.
    addRow(concerns);
    enterCell(concerns, 1, "description", "doppelt", 0);
    hands.expect("Soll der gewählte Eintrag tatsächlich entfernt werden?", ModalHands::click("Ja"));
    click(tableButton(concerns, "Eintrag entfernen"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    QTRY_COMPARE(concerns->model()->rowCount(), 1);
}

// A measure by keyboard from cell to cell, its company chosen from the list F4 opens; a directive left by a
// click elsewhere; a telephone note; an auxiliary service with its company.
void fillCoursePages(VLXMainWindow *window, ModalHands &hands)
{
    showPage(window, "Bauablauf");
    VLXTableView *measures = table(window, "entrydataConstructionMeasures");
    addRow(measures);
    enterCell(measures, 0, "description", "Dachabdichtung");
    type("7:30");
    press(Qt::Key_Tab);
    hands.expect("Müller Bau GmbH", ModalHands::chooseEntry("Müller Bau GmbH Rohbau"));
    type("12:15");
    press(Qt::Key_Tab);
    press(Qt::Key_F4);
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Tab);
    type("Achse B");
    press(Qt::Key_Return);
    VLXTableView *directives = table(window, "entrydataDirective");
    addRow(directives);
    clickCell(directives, cell(directives, 0, "description"));
    type("Baustelle sichern");
    click(child<QTextEdit>(window, "entrydataIntervention"));

    showPage(window, "Vermerke");
    VLXTableView *calls = table(window, "entrydataTelephoneNotice");
    addRow(calls);
    enterCell(calls, 0, "description", "Rückruf Statiker", 0);
    enterCell(calls, 0, "time", "9:45", Qt::Key_Return);
    VLXTableView *services = table(window, "entrydataAuxiliaryService");
    addRow(services);
    hands.expect("Müller Bau GmbH", ModalHands::chooseEntry("Müller Bau GmbH Rohbau"));
    enterCell(services, 0, "description", "Container stellen");
    press(Qt::Key_Down, Qt::AltModifier);
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Return);
}

// A material with number and unit, a machine's times and downtime.
void fillMaterialPages(VLXMainWindow *window, ModalHands &hands)
{
    showPage(window, "Baustoffe");
    VLXTableView *materials = table(window, "entrydataConstructionMaterial");
    addRow(materials);
    enterCell(materials, 0, "material", "Beton C25/30");
    type("12,5");
    press(Qt::Key_Tab);
    type("m³");
    press(Qt::Key_Return);

    showPage(window, "Geräte und Maschinen");
    VLXTableView *equipment = table(window, "entrydataEquipment");
    addRow(equipment);
    enterCell(equipment, 0, "equipment", "Mobilkran", Qt::Key_Return);
    enterCell(equipment, 0, "entry_time", "22:00");
    type("6:00");
    press(Qt::Key_Return);
    enterCell(equipment, 0, "downtime", "1:15", Qt::Key_Return);
    // A working time without its minutes is refused once, and the time stays as computed.
    hands.expect("Sie haben eine ungültigen Wert eingegeben.", ModalHands::click("OK"));
    enterCell(equipment, 0, "operating_time", "7:", Qt::Key_Return);
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
}

// A plan whose document is chosen in the cell through the real file dialog.
void fillPlansPage(VLXMainWindow *window, ModalHands &hands, const WeekFiles &files)
{
    showPage(window, "Pläne und Dokumente");
    VLXTableView *deliveries = table(window, "entrydataScheduledDelivery");
    addRow(deliveries);
    enterCell(deliveries, 0, "deliverynumber", "P-17", Qt::Key_Return);
    enterCell(deliveries, 0, "deliverydate", "28.2.26", Qt::Key_Return);
    QWidget *field = openCell(deliveries, cell(deliveries, 0, "document"));
    QVERIFY(field);
    QToolButton *choose = nullptr;
    for (QToolButton *button : field->findChildren<QToolButton *>()) {
        if (button->toolTip() == "Dokument auswählen")
            choose = button;
    }
    QVERIFY(choose);
    hands.expect("Dokument auswählen", ModalHands::chooseFile(files.plan));
    click(choose);
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Return);
}

// The next day's report: its date, its progress and the architect chosen from the list of persons.
void addDay(VLXMainWindow *window, ModalHands &hands, const QString &date, const QString &progress)
{
    chooseMenu(window, {"Baubericht", "Neu"});
    showPage(window, "Bautenstand");
    retypeField(window, "entrydataInspectionDate", date);
    click(child<QTextEdit>(window, "entrydataProgress"));
    type(progress);
    showPage(window, "Anwesende");
    VLXTableView *attendees = table(window, "entrydataAttendees");
    addRow(attendees);
    hands.expect("Neu...", ModalHands::chooseEntry("Huber Planungsbüro Huber Architekt"));
    openCell(attendees, cell(attendees, 0, "company_id"));
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    press(Qt::Key_Return);
}

} // namespace

class TestFlowWeek : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // A new project: a report filled on every page by keyboard and mouse, the next days' reports, saved, closed
    // and opened again; the file holds exactly what was typed.
    void aWeekOnANewProject()
    {
        QTemporaryDir dir;
        const WeekFiles files{dir.filePath("Haus.wl2"), dir.filePath("Plan.pdf"), dir.filePath("Baugrube.jpg")};
        QFile plan(files.plan);
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("%PDF-1.4\n");
        plan.close();
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(files.photo));

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, files.project);

            fillProgressPage(window, hands, files);
            fillAttendancePage(window, hands);
            fillDisturbancePage(window, hands);
            fillCoursePages(window, hands);
            fillMaterialPages(window, hands);
            fillPlansPage(window, hands, files);
            addDay(window, hands, "3.3.26", "Wände gemauert");
            addDay(window, hands, "4.3.26", "Decke geschalt");
            chooseMenu(window, {"Datei", "Speichern"});

            // Closed and opened again: the report list shows the three days, newest first.
            chooseMenu(window, {"Datei", "Neu"});
            openProject(window, hands, files.project);
            VLXTableView *list = table(window, "tableViewEntriesAll");
            QTRY_COMPARE(list->model()->rowCount(), 3);
            QCOMPARE(list->model()->index(0, list->fieldIndex("number")).data().toString(), "003 (Entwurf)");
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });

        const ProjectFileReader stored(files.project);
        QCOMPARE(stored.rows("SELECT number, inspection_date, env_weather1, progress FROM entry ORDER BY number"),
                 QStringList({"001 (Entwurf) | 2026-03-02 | heiter | Bodenplatte betoniert",
                              "002 (Entwurf) | 2026-03-03 |  | Wände gemauert",
                              "003 (Entwurf) | 2026-03-04 |  | Decke geschalt"}));
        QCOMPARE(stored.rows("SELECT e.number, a.comment, c.company, c.lastname, c.type FROM entry_attendee a "
                             "JOIN entry e ON e.id = a.entry_id JOIN company c ON c.id = a.company_id ORDER BY 1"),
                 QStringList({"001 (Entwurf) | Probe | Planungsbüro Huber | Huber | Architekt",
                              "002 (Entwurf) |  | Planungsbüro Huber | Huber | Architekt",
                              "003 (Entwurf) |  | Planungsbüro Huber | Huber | Architekt"}));
        QCOMPARE(stored.rows("SELECT person_count, person_type, time_from, time_to, breaks, hours "
                             "FROM entry_time_recording"),
                 QStringList{"3 | Maurer | 07:00:00 | 16:00:00 | 60 | 24"});
        QCOMPARE(stored.rows("SELECT w.comment, c.company, c.type, w.person_count, w.person_type, w.man_hours "
                             "FROM entry_workforce w JOIN company c ON c.id = w.company_id"),
                 QStringList{"Kolonne Nord | Müller Bau GmbH | Rohbau | 3 | Maurer | 24"});
        QCOMPARE(stored.rows("SELECT p.type, p.description, c.company, p.date FROM entry_progress p "
                             "LEFT JOIN company c ON c.id = p.company_id ORDER BY p.type"),
                 QStringList({"1 | Lieferung fehlt\nKran defekt |  | ", "2 | Zufahrt gesperrt |  | 2026-02-27",
                              "3 | Bewehrung Bodenplatte |  | ", "4 | Attikablech undicht | Müller Bau GmbH | "}));
        QCOMPARE(stored.rows("SELECT description FROM entry_concern"), QStringList{"Statik prüfen"});
        QCOMPARE(stored.rows("SELECT m.description, m.timefrom, m.timeto, c.company, m.location, m.kks "
                             "FROM entry_constructionmeasure m JOIN company c ON c.id = m.company_id"),
                 QStringList{"Dachabdichtung | 07:30:00 | 12:15:00 | Müller Bau GmbH | Achse B | "});
        QCOMPARE(stored.rows("SELECT t.type, t.description, c.company FROM entry_task t "
                             "LEFT JOIN company c ON c.id = t.company_id ORDER BY t.type"),
                 QStringList({"1 | Baustelle sichern | ", "2 | Container stellen | Müller Bau GmbH"}));
        QCOMPARE(stored.rows("SELECT description, time FROM entry_telephone_notice"),
                 QStringList{"Rückruf Statiker | 09:45:00"});
        QCOMPARE(stored.rows("SELECT material, quantity, unit FROM entry_constructionmaterial"),
                 QStringList{"Beton C25/30 | 12.5 | m³"});
        QCOMPARE(stored.rows("SELECT equipment, entry_time, exit_time, operating_time, downtime FROM entry_equipment"),
                 QStringList{"Mobilkran | 22:00:00 | 06:00:00 | 480 | 75"});
        QCOMPARE(stored.rows("SELECT deliverynumber, deliverydate, document FROM entry_scheduleddelivery"),
                 QStringList{"P-17 | 2026-02-28 | Plan_00001.pdf"});
        QVERIFY(QFile::exists(dir.filePath("Haus_files/Plan_00001.pdf")));
        QCOMPARE(stored.rows("SELECT type, caption FROM entry_photo"), QStringList{"1 | Baugrube.jpg"});
    }
};

WL_FLOW_TEST_MAIN(TestFlowWeek)

#include "tst_flow_week.moc"
