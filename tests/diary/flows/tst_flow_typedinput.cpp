#include "diary/app/vlxmainwindow.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/diary/flows/projectflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace diaryflow;
using tests::ModalHands;

namespace {

const QString InvalidValue = QStringLiteral("Sie haben eine ungültigen Wert eingegeben.");

QLineEdit *field(VLXMainWindow *window, const char *name)
{
    return window->findChild<QLineEdit *>(QLatin1String(name));
}

// The arrow button inside a date or time field.
QToolButton *arrowOf(QLineEdit *edit)
{
    return edit->findChild<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Replaces the text of the field that has the focus.
void retype(const QString &text)
{
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    type(text);
}

// Types text after Tab and checks where it went: into the field that has the focus next, not into left.
void tabThenType(QLineEdit *left, QLineEdit *next, const QString &text)
{
    press(Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), next);
    const QString shown = left->text();
    type(text);
    QCOMPARE(next->text(), text);
    QCOMPARE(left->text(), shown);
}

// Types into the cell, opened by a double click; an empty text empties it.
QWidget *typeIntoCell(VLXTableView *view, int row, const char *fieldName, const QString &text)
{
    QWidget *editor = openCell(view, cell(view, row, fieldName));
    if (editor)
        retype(text);
    return editor;
}

// The report with that number, chosen in the report list.
void chooseReport(VLXMainWindow *window, const QString &number)
{
    VLXTableView *list = table(window, "tableViewEntriesAll");
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = cell(list, row, "number");
        if (index.data().toString().startsWith(number)) {
            clickCell(list, index);
            return;
        }
    }
    QTest::qFail(qPrintable("no report " + number), __FILE__, __LINE__);
}

// Ways of leaving an open cell.
enum Leaving { ByTab, ByReturn, ByClickElsewhere, ByReportChange };

QString leavingName(Leaving leaving)
{
    static const char *const names[] = {"Tab", "Return", "click elsewhere", "report change"};
    return QLatin1String(names[leaving]);
}

} // namespace

class TestFlowTypedInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // A date or time typed, picked from its calendar or picker with the mouse or the keys, then Tab and a word: the
    // word goes to the next field, the value stands in the field's own form. An unreadable date stays with its box, the field keeping the
    // focus; the file holds what was meant.
    void tabAfterADateOrTimeGoesToTheNextField()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Bautenstand");
            QLineEdit *date = field(window, "entrydataInspectionDate");
            QLineEdit *from = field(window, "entrydataInspectionTimeFrom");
            QLineEdit *to = field(window, "entrydataInspectionTimeTo");

            // Typed.
            click(date);
            retype("3.1.27");
            tabThenType(date, from, "Nebel");
            QCOMPARE(date->text(), QString("03.01.2027"));
            retype("7:30");
            tabThenType(from, to, "Regen");
            QCOMPARE(from->text(), QString("07:30"));
            retype("16");

            // Picked with the mouse from the calendar and the picker; the field has the keyboard again.
            hands.expect("Datum auswählen", [](QWidget *calendar) {
                clickDay(qobject_cast<QCalendarWidget *>(calendar), QDate(2027, 1, 5));
            });
            click(arrowOf(date));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(QApplication::focusWidget(), date);
            tabThenType(date, from, "Nebel");
            QCOMPARE(date->text(), QString("05.01.2027"));
            retype("7:30");
            hands.expect("Uhrzeit auswählen", [](QWidget *picker) {
                click(ModalHands::button(picker, "17"));
                click(ModalHands::button(picker, ":15"));
                click(ModalHands::button(picker, "OK"));
            });
            click(arrowOf(to));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(QApplication::focusWidget(), to);
            QCOMPARE(to->text(), QString("17:15"));
            press(Qt::Key_Backtab);
            QTRY_COMPARE(QApplication::focusWidget(), from);

            // Picked by keys: Alt+Down opens the calendar on the field's day, the arrow keys go to the next one.
            hands.expect("Datum auswählen", [](QWidget *) {
                press(Qt::Key_Right);
                press(Qt::Key_Return);
            });
            click(date);
            press(Qt::Key_Down, Qt::AltModifier);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(QApplication::focusWidget(), date);
            tabThenType(date, from, "Nebel");
            QCOMPARE(date->text(), QString("06.01.2027"));
            retype("7:45");

            // Unreadable: the box, and the text stays in the field, which has the focus again.
            click(date);
            retype("32.1.27");
            hands.expect("Format-Fehler", ModalHands::click("OK"));
            press(Qt::Key_Tab);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(QApplication::focusWidget(), date);
            QCOMPARE(date->text(), QString("32.1.27"));
            retype("7.1.27");
            press(Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), from);

            QCOMPARE(hands.answered().filter("Format-Fehler").size(), 1);
            QCOMPARE(hands.answered().size(), 5);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT inspection_date, inspection_time_from, inspection_time_to FROM entry"),
                 QStringList{"2027-01-07 | 07:45:00 | 17:15:00"});
    }

    // A report date that cannot be read stops the save with its box, the text kept in the field with the focus; the
    // file keeps the date it had, not the one the field read before. The mended date is saved.
    void unreadableReportDateStopsTheSave()
    {
        ProjectFlow flow;
        const QString project = flow.project();
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            const QStringList saved = ProjectFileReader(project).rows("SELECT inspection_date FROM entry");
            showPage(window, "Bautenstand");
            QLineEdit *date = field(window, "entrydataInspectionDate");
            click(date);
            retype("3.1.27");
            tabThenType(date, field(window, "entrydataInspectionTimeFrom"), "7:30");

            click(date);
            retype("Beseitigung");
            hands.expect("Format-Fehler", ModalHands::click("OK"));
            chooseMenu(window, {"Datei", "Speichern"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(QApplication::focusWidget(), date);
            QCOMPARE(date->text(), QString("Beseitigung"));
            QCOMPARE(ProjectFileReader(project).rows("SELECT inspection_date FROM entry"), saved);

            retype("4.1.27");
            chooseMenu(window, {"Datei", "Speichern"});
            QCOMPARE(hands.answered().filter("Format-Fehler").size(), 1);
        }, ProjectFlow::AsTheStepsLeaveIt);
        QCOMPARE(ProjectFileReader(project).rows("SELECT inspection_date, inspection_time_from FROM entry"),
                 QStringList{"2027-01-04 | 07:30:00"});
    }

    // Hours:minutes cells holding "7:", "25:61" or nothing, left by Tab, Return, a click elsewhere or a change of
    // report; a minutes cell likewise in the time recording, also closed with OK: one box each, and the file keeps
    // the values the cells held.
    void unreadableDurationsKeepTheirValues()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            chooseMenu(window, {"Baubericht", "Neu"});
            chooseReport(window, "001");

            showPage(window, "Geräte und Maschinen");
            VLXTableView *equipment = table(window, "entrydataEquipment");
            addRow(equipment);
            typeIntoCell(equipment, 0, "equipment", "Mobilkran");
            press(Qt::Key_Return);
            typeIntoCell(equipment, 0, "entry_time", "22:00");
            press(Qt::Key_Tab);
            type("6:00");
            press(Qt::Key_Return);
            typeIntoCell(equipment, 0, "downtime", "1:15");
            press(Qt::Key_Return);
            QTRY_COMPARE(cell(equipment, 0, "operating_time").data(Qt::EditRole).toInt(), 480);
            QTRY_COMPARE(cell(equipment, 0, "downtime").data(Qt::EditRole).toInt(), 75);

            for (const char *fieldName : {"operating_time", "downtime"}) {
                for (const QString &text : {QString("7:"), QString("25:61"), QString()}) {
                    for (Leaving leaving : {ByTab, ByReturn, ByClickElsewhere, ByReportChange}) {
                        const QString what =
                            QStringLiteral("%1 \"%2\" by %3").arg(fieldName, text, leavingName(leaving));
                        hands.expect(InvalidValue, ModalHands::click("OK"));
                        QVERIFY2(typeIntoCell(equipment, 0, fieldName, text), qPrintable(what));
                        if (leaving == ByTab)
                            press(Qt::Key_Tab);
                        else if (leaving == ByReturn)
                            press(Qt::Key_Return);
                        else if (leaving == ByClickElsewhere)
                            click(window->findChild<QToolBar *>("mainToolBar")->findChild<QLineEdit *>());
                        else
                            chooseReport(window, "002");
                        QVERIFY2(hands.waitUntilAnswered(), qPrintable(what + ": " + hands.state()));
                        if (leaving == ByReportChange) {
                            chooseReport(window, "001");
                            QTRY_COMPARE(equipment->model()->rowCount(), 1);
                        }
                        QCOMPARE(cell(equipment, 0, "operating_time").data(Qt::EditRole).toInt(), 480);
                        QCOMPARE(cell(equipment, 0, "downtime").data(Qt::EditRole).toInt(), 75);
                        // The next cell that Tab opened is left as it is.
                        press(Qt::Key_Escape);
                    }
                }
            }

            showPage(window, "Anwesende");
            VLXTableView *workforce = table(window, "entrydataWorkforce");
            addRow(workforce);
            hands.expect("Baustellenbesetzung und Zeiterfassung", [&hands](QWidget *dialog) {
                auto *times = dialog->findChild<VLXTableView *>("tableViewTimeRecording");
                addRow(times);
                typeIntoCell(times, 0, "person_count", "2");
                press(Qt::Key_Tab);
                type("Maurer");
                press(Qt::Key_Tab);
                type("7:00");
                press(Qt::Key_Tab);
                type("16:00");
                press(Qt::Key_Tab);
                type("30");
                press(Qt::Key_Return);
                QTRY_COMPARE(cell(times, 0, "breaks").data(Qt::EditRole).toInt(), 30);
                for (const QString &text : {QString("7:"), QString("25:61"), QString()}) {
                    for (Leaving leaving : {ByTab, ByReturn, ByClickElsewhere}) {
                        hands.expect(InvalidValue, ModalHands::click("OK"));
                        typeIntoCell(times, 0, "breaks", text);
                        if (leaving == ByTab)
                            press(Qt::Key_Tab);
                        else if (leaving == ByReturn)
                            press(Qt::Key_Return);
                        else
                            click(dialog->findChild<QLineEdit *>("totalHours"));
                        const QString what = QStringLiteral("breaks \"%1\" by %2").arg(text, leavingName(leaving));
                        // The dialog stays open around the box.
                        QTRY_VERIFY2(hands.pending() == 0, qPrintable(what + ": " + hands.state()));
                        QCOMPARE(cell(times, 0, "breaks").data(Qt::EditRole).toInt(), 30);
                    }
                }
                // The box of a cell still open when OK is clicked, and the dialog closes with the value kept.
                hands.expect(InvalidValue, ModalHands::click("OK"));
                typeIntoCell(times, 0, "breaks", "7:");
                click(dialog->findChild<QPushButton *>("pushButtonOk"));
                QTRY_VERIFY2(hands.pending() == 0, qPrintable("breaks by OK: " + hands.state()));
                if (dialog->isVisible())
                    click(dialog->findChild<QPushButton *>("pushButtonOk"));
            });
            clickCell(workforce, cell(workforce, 0, "man_hours"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(cell(workforce, 0, "man_hours").data(Qt::EditRole).toDouble(), 17.0);

            // One box for each of the 24 cases of the equipment and the 10 of the breaks.
            QCOMPARE(hands.answered().filter(InvalidValue).size(), 34);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT equipment, entry_time, exit_time, operating_time, downtime FROM entry_equipment"),
                 QStringList{"Mobilkran | 22:00:00 | 06:00:00 | 480 | 75"});
        QCOMPARE(stored.rows("SELECT person_count, person_type, time_from, time_to, breaks, hours "
                             "FROM entry_time_recording"),
                 QStringList{"2 | Maurer | 07:00:00 | 16:00:00 | 30 | 17"});
        QCOMPARE(stored.rows("SELECT person_count, man_hours FROM entry_workforce"), QStringList{"2 | 17"});
    }
};

WL_FLOW_TEST_MAIN(TestFlowTypedInput)

#include "tst_flow_typedinput.moc"
