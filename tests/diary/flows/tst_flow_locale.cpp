// Runs under an English system locale (see CMakeLists.txt), in which the program has no texts of its own.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/editor/advancedcalendar.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// The report list's date cell as the list draws it.
QString listedDate(VLXMainWindow *window)
{
    VLXTableView *list = table(window, "tableViewEntriesAll");
    // Row 0 is enough here, because the flow reads the list while its project has a single report.
    const QModelIndex date = list->model()->index(0, list->fieldIndex("inspection_date"));
    auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate(date));
    // The model's value alone does not show the date format, so the text comes from the delegate,
    // given the view's own locale. Without a styled delegate the plain value is turned into a
    // string.
    return delegate ? delegate->displayText(date.data(), list->locale()) : date.data().toString();
}

// The weekday names heading the calendar's columns, from the left.
QStringList weekdayHeadings(QCalendarWidget *calendar)
{
    // This is the object name Qt gives the table inside its calendar widget; its first row carries
    // the weekday names.
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QStringList headings;
    for (int column = 0; column < days->model()->columnCount(); ++column) {
        const QString heading = days->model()->index(0, column).data().toString();
        // A column without a heading, such as that of the week numbers, is left out, so that first
        // and last are weekdays.
        if (!heading.isEmpty())
            headings << heading;
    }
    return headings;
}

} // namespace

class TestFlowLocale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // The first start on an English system, whose language the program has no texts in: its German texts come
    // with German dates and times in the title, the report list, the status bar, the calendar and the printout.
    void germanTextsWithGermanDatesOnAnEnglishSystem()
    {
        // Under another system locale the checks below would prove nothing, so the test ends here.
        QCOMPARE(firstStartLanguage(), int(QLocale::English));
        QTemporaryDir dir;
        const QString project = dir.filePath("Haus.wl2");
        const QString pdf = dir.filePath("Bericht.pdf");

        run(
            [&](VLXMainWindow *window) {
                ModalHands hands;
                saveProjectAs(window, hands, project);
                showPage(window, "Bautenstand");
                click(window->findChild<QLineEdit *>("entrydataInspectionDate"));
                // Selecting everything makes the typed date replace the one in the field instead
                // of being added to it.
                press(Qt::Key_A, Qt::ControlModifier);
                // 13 can only be a day, so a swapped order of day and month would show in every
                // text compared below.
                type("13.12.26");
                press(Qt::Key_Tab);

                QTRY_COMPARE(window->findChild<QLabel *>("labelEntryInfo")->text(),
                             "<b>Baubericht 001 (Entwurf) vom 13.12.26.</b>");
                QTRY_COMPARE(listedDate(window), "13.12.26");
                // The time shown is not known beforehand, so only its form is checked: "13.12.26
                // 08:05" fits, "12/13/26 8:05 AM" does not.
                const QRegularExpression germanClock("^\\d{2}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}$");
                QTRY_VERIFY2(germanClock.match(window->statusBar()->currentMessage()).hasMatch(),
                             qPrintable(window->statusBar()->currentMessage()));

                auto *calendar = window->findChild<AdvancedCalendar *>();
                // Waits until the calendar has followed the typed date; the month button is then
                // read without waiting.
                QTRY_COMPARE(calendar->selectedDate(), QDate(2026, 12, 13));
                QCOMPARE(calendar->findChild<QToolButton *>("qt_calendar_monthbutton")->text(), "Dezember");
                const QStringList headings = weekdayHeadings(calendar);
                QCOMPARE(headings.size(), 7);
                // "Mo" would fit Monday too; "So" in last place rules out both English names and a
                // week that starts on Sunday.
                QVERIFY2(headings.first().startsWith("Mo") && headings.last().startsWith("So"),
                         qPrintable(headings.join(' ')));

                // The answer is set up before the menu command that brings up the dialog.
                hands.expect("Speichern als PDF-Dokument", ModalHands::chooseFile(pdf));
                chooseMenu(window, {"Drucken", "PDF-Ausgabe", "Aktuellen Bautagesbericht"});
                QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
                QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
            },
            firstStartLanguage());

        const QString printed = tests::PdfText::text(pdf);
        // 13 December 2026 is a Sunday, so the printout must carry the German weekday along with
        // the date.
        QVERIFY2(printed.contains("Sonntag, 13.12.26"), qPrintable(printed));
        QVERIFY2(!printed.contains("12/13/26") && !printed.contains("Sunday"), qPrintable(printed));
    }
};

WL_FLOW_TEST_MAIN(TestFlowLocale)

#include "tst_flow_locale.moc"
