#include "diary/app/vlxmainwindow.h"
#include "diary/editor/advancedcalendar.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/flows/diaryflow.h"
#include "platform/piemenu/qtpiemenu.h"
#include "platform/reportkit/reportrenderer.h"
#include "tests/support/modalhands.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtMath>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QThread>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

using namespace diaryflow;
using platform::piemenu::QtPieMenu;
using tests::ModalHands;
using tests::ServerPointer;

namespace {

// Holds the painting of a report's pages at its first text until it is stopped, so that its box is up when the
// hand comes, however fast the machine paints; a hold that no hand releases ends after a minute.
class PaintingHeldUntilStopped
{
public:
    PaintingHeldUntilStopped()
        : m_previous(ReportRenderer::installBeforeText([](const std::atomic<bool> &stop) {
            const QDeadlineTimer giveUp(60000);
            while (!stop && !giveUp.hasExpired())
                QThread::msleep(5);
        }))
    {
    }
    ~PaintingHeldUntilStopped() { ReportRenderer::installBeforeText(std::move(m_previous)); }
    PaintingHeldUntilStopped(const PaintingHeldUntilStopped &) = delete;
    PaintingHeldUntilStopped &operator=(const PaintingHeldUntilStopped &) = delete;

private:
    ReportRenderer::BeforeText m_previous;
};

VLXTableView *reportList(VLXMainWindow *window)
{
    return table(window, "tableViewEntriesAll");
}

QString listText(VLXMainWindow *window, int row, const char *field)
{
    VLXTableView *list = reportList(window);
    return list->model()->index(row, list->fieldIndex(field)).data().toString();
}

// The numbers as the list shows them, from the top.
QStringList listedNumbers(VLXMainWindow *window)
{
    QStringList numbers;
    for (int row = 0; row < reportList(window)->model()->rowCount(); ++row)
        numbers << listText(window, row, "number");
    return numbers;
}

// The list shows the editor's report in its current row, whole and in descending order, and the calendar its
// day; the editor's title names the same report.
void expectAgreement(VLXMainWindow *window, const QStringList &numbers, const QString &current)
{
    VLXTableView *list = reportList(window);
    auto *editor = window->findChild<VLXEntryWidget *>();
    QTRY_COMPARE(list->currentIndex().row(), editor->currentRow());
    QCOMPARE(listedNumbers(window), numbers);
    const int row = editor->currentRow();
    QCOMPARE(listText(window, row, "number"), current);
    const QDate date = list->model()->index(row, list->fieldIndex("inspection_date")).data(Qt::EditRole).toDate();
    QCOMPARE(window->findChild<AdvancedCalendar *>()->selectedDate(), date);
    QVERIFY2(window->findChild<QLabel *>("labelEntryInfo")->text().contains(current), qPrintable(current));
    const int column = list->fieldIndex("number");
    for (int shown = 0; shown < list->model()->rowCount(); ++shown) {
        const QModelIndex number = list->model()->index(shown, column);
        QVERIFY2(list->sizeHintForIndex(number).width() <= list->columnWidth(column),
                 qPrintable(number.data().toString() + " is cut"));
    }
}

// The report's date typed into its field.
void typeReportDate(VLXMainWindow *window, const QString &date)
{
    showPage(window, "Bautenstand");
    click(window->findChild<QLineEdit *>("entrydataInspectionDate"));
    press(Qt::Key_A, Qt::ControlModifier);
    type(date);
    press(Qt::Key_Tab);
}

// A step of a number dialog: the number typed, the letter stepped up (or down, when negative), then OK.
ModalHands::Step chooseNumber(const QString &number, int letterSteps)
{
    return [number, letterSteps](QWidget *dialog) {
        click(dialog->findChild<QSpinBox *>("spinBoxNumber"));
        press(Qt::Key_A, Qt::ControlModifier);
        type(number);
        click(dialog->findChild<QSpinBox *>("spinBoxLetter"));
        for (int step = 0; step < qAbs(letterSteps); ++step)
            press(letterSteps > 0 ? Qt::Key_Up : Qt::Key_Down);
        ModalHands::clickButton(dialog, "OK");
    };
}

void goToNumber(VLXMainWindow *window, const QString &number)
{
    auto *field = window->findChild<QToolBar *>("mainToolBar")->findChild<QLineEdit *>();
    click(field);
    press(Qt::Key_A, Qt::ControlModifier);
    type(number);
    click(window->findChild<QToolBar *>("mainToolBar")->widgetForAction(
        window->findChild<QAction *>("actionEntryGotoNumber")));
}

// A step that clicks the middle of the pie menu's sector of the item.
ModalHands::Step clickPieItem(int item)
{
    return [item](QWidget *window) {
        auto *menu = qobject_cast<QtPieMenu *>(window);
        QVERIFY(menu);
        const qreal radius = (menu->innerRadius() + menu->outerRadius()) / 2.0;
        const QPointF centre = QRectF(menu->rect()).center();
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const QPoint point = (centre + radius * QPointF(qCos(qDegreesToRadians(qreal(degrees))),
                                                            qSin(qDegreesToRadians(qreal(degrees)))))
                                     .toPoint();
            if (menu->itemAt(point) == item) {
                QVERIFY(ServerPointer::click(menu, Qt::LeftButton, point));
                return;
            }
        }
        QFAIL("the item has no sector");
    };
}

// A report template of that name and content in dir; empty when it cannot be written.
QString templateFile(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
}

} // namespace

class TestFlowReportCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // New, insert, copy, lock, delete, renumber, go to number and to date, close and open: after each the list's
    // order and current row, the calendar's day and the editor's report agree.
    void listCalendarAndEditorAgree()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("Haus.wl2");

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            saveProjectAs(window, hands, project);
            typeReportDate(window, "2.3.26");

            chooseMenu(window, {"Baubericht", "Neu"});
            typeReportDate(window, "3.3.26");
            expectAgreement(window, {"002 (Entwurf)", "001 (Entwurf)"}, "002 (Entwurf)");
            chooseMenu(window, {"Baubericht", "Neu"});
            typeReportDate(window, "5.3.26");
            expectAgreement(window, {"003 (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"}, "003 (Entwurf)");

            hands.expect("Nummer vergeben", chooseNumber("2", 1));
            chooseMenu(window, {"Baubericht", "Nachtragen"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            typeReportDate(window, "4.3.26");
            expectAgreement(window, {"003 (Entwurf)", "002a (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"},
                            "002a (Entwurf)");

            chooseMenu(window, {"Baubericht", "Kopieren"});
            expectAgreement(window,
                            {"004 (Entwurf)", "003 (Entwurf)", "002a (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"},
                            "004 (Entwurf)");

            hands.expect("Bericht abschließen", ModalHands::click("Ja"));
            click(window->findChild<QWidget *>("pushButtonFinish"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            expectAgreement(window, {"004", "003 (Entwurf)", "002a (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"},
                            "004");

            goToNumber(window, "3");
            expectAgreement(window, {"004", "003 (Entwurf)", "002a (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"},
                            "003 (Entwurf)");
            hands.expect("Bericht löschen", ModalHands::click("Ja"));
            chooseMenu(window, {"Baubericht", "Löschen"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            expectAgreement(window, {"004", "002a (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"}, "002a (Entwurf)");

            hands.expect("Nummer vergeben", chooseNumber("7", -1));
            chooseMenu(window, {"Baubericht", "Nummer ändern"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            expectAgreement(window, {"007 (Entwurf)", "004", "002 (Entwurf)", "001 (Entwurf)"}, "007 (Entwurf)");

            clickDay(window->findChild<AdvancedCalendar *>(), QDate(2026, 3, 2));
            expectAgreement(window, {"007 (Entwurf)", "004", "002 (Entwurf)", "001 (Entwurf)"}, "001 (Entwurf)");

            // A new project shows its own report and day; the saved one opened again its first row.
            chooseMenu(window, {"Datei", "Speichern"});
            chooseMenu(window, {"Datei", "Neu"});
            expectAgreement(window, {"001 (Entwurf)"}, "001 (Entwurf)");
            openProject(window, hands, project);
            expectAgreement(window, {"007 (Entwurf)", "004", "002 (Entwurf)", "001 (Entwurf)"}, "007 (Entwurf)");
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // A template whose data source never ends: after a moment a box offers "Abbrechen", which ends the run without
    // another box or a printer dialog; then the window takes keys and clicks again.
    void endlessTemplateStopsOnAbbrechen()
    {
        QTemporaryDir dir;
        const QString endless = templateFile(
            dir, "Endlos.xml",
            "<report><datasource id=\"zahlen\">WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c) "
            "SELECT count(*) AS anzahl FROM c</datasource><detail source=\"zahlen\" height=\"10\">"
            "<field width=\"80\" height=\"8\" column=\"anzahl\"/></detail></report>");
        QVERIFY(!endless.isEmpty());

        run([&](VLXMainWindow *window) {
            ModalHands hands;
            hands.expect("Berichtsvorlage auswählen", ModalHands::chooseFile(endless));
            hands.expectShowing("Bericht erstellen", "Die Daten des Berichts werden gelesen", ModalHands::click("Abbrechen"));
            chooseMenu(window, {"Drucken", "Druck-Ausgabe", "Eigene Berichte..."});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));

            chooseMenu(window, {"Baubericht", "Neu"});
            expectAgreement(window, {"002 (Entwurf)", "001 (Entwurf)"}, "002 (Entwurf)");
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // A template of 2.000 pages of 25 texts each into a PDF, read and laid out at once: while its pages are
    // painted, held until the hand has answered, a box offers "Abbrechen", which ends the run without another box, and no PDF is written; then the
    // window takes keys and clicks again.
    void longTemplateToPdfStopsOnAbbrechen()
    {
        QTemporaryDir dir;
        const QString pages = templateFile(
            dir, "Seiten.xml",
            "<report><datasource id=\"zeilen\">WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM c "
            "LIMIT 2000) SELECT n AS zeile FROM c</datasource><detail source=\"zeilen\" height=\"400\">"
                + QByteArray("<field width=\"80\" height=\"8\" column=\"zeile\"/>").repeated(25)
                + "</detail></report>");
        QVERIFY(!pages.isEmpty());
        const QString pdf = dir.filePath("Seiten.pdf");

        const PaintingHeldUntilStopped held;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            hands.expect("Berichtsvorlage auswählen", ModalHands::chooseFile(pages));
            // On a busy machine the reading of the 2.000 rows lasts long enough to show its box.
            hands.letBe("Bericht erstellen", "Die Daten des Berichts werden gelesen");
            hands.expect("Speichern als PDF-Dokument", ModalHands::chooseFile(pdf));
            hands.expectShowing("Bericht erstellen", "Die Seiten des Berichts werden erstellt",
                                ModalHands::click("Abbrechen"));
            chooseMenu(window, {"Drucken", "PDF-Ausgabe", "Eigene Berichte..."});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Seiten.xml"});

            chooseMenu(window, {"Baubericht", "Neu"});
            expectAgreement(window, {"002 (Entwurf)", "001 (Entwurf)"}, "002 (Entwurf)");
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // A right click on a report that is not the current one opens the pie menu for that report, which becomes
    // the current one: "Löschen" names it, and "Nein" leaves every report.
    void pieMenuActsOnTheRowRightClicked()
    {
        QVERIFY2(ServerPointer::available(), "the flow needs the X server's XTEST pointer");
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            chooseMenu(window, {"Baubericht", "Neu"});
            chooseMenu(window, {"Baubericht", "Neu"});
            const QStringList three = {"003 (Entwurf)", "002 (Entwurf)", "001 (Entwurf)"};
            expectAgreement(window, three, "003 (Entwurf)");

            QString question;
            hands.expect(QString(), clickPieItem(4));
            hands.expect("Bericht löschen", [&question](QWidget *box) {
                question = ModalHands::describe(box);
                ModalHands::clickButton(box, "Nein");
            });
            VLXTableView *list = reportList(window);
            const QModelIndex first = list->model()->index(2, list->fieldIndex("number"));
            QVERIFY(ServerPointer::click(list->viewport(), Qt::RightButton, list->visualRect(first).center()));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(question, QStringLiteral("Bericht löschen: Möchten Sie den Bericht 001 wirklich löschen?"));
            expectAgreement(window, three, "001 (Entwurf)");
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowReportCommands)

#include "tst_flow_reportcommands.moc"
