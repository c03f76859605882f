// Keys that do what they say: Tab through the report's texts, a company cell, the report list and a date cell;
// the time recording's Escape and its whole day; the pickers' keys; Return in the photo window; and the search
// preview that shows a hit in a table row. Each flow reads back what the file holds.

#include "diary/app/vlxmainwindow.h"
#include "diary/app/vlxsearchwidget.h"
#include "diary/editor/cwlcompanycombobox.h"
#include "diary/editor/vlxdateedit.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "diary/printing/vlxprintpreviewa4pagewidget.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/diary/flows/projectflow.h"
#include "tests/diary/report/recordingpaintdevice.h"
#include "tests/support/modalhands.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>


using namespace diaryflow;
using tests::ModalHands;
using tests::ServerPointer;

namespace {

template <typename Widget>
Widget *child(QWidget *window, const char *name)
{
    return window->findChild<Widget *>(QLatin1String(name));
}

// Clicks the tab of the editor's page that holds the widget.
void showPageOf(VLXMainWindow *window, QWidget *widget)
{
    auto *tabs = child<QTabWidget>(window, "tabWidget");
    for (QWidget *page = widget; page; page = page->parentWidget()) {
        const int index = tabs->indexOf(page);
        if (index >= 0) {
            showPage(window, tabs->tabText(index).remove(QLatin1Char('&')));
            return;
        }
    }
    QTest::qFail("the widget is on no page of the editor", __FILE__, __LINE__);
}

// The cell editor that has the keyboard focus in the view; null when none has it.
QWidget *cellEditor(VLXTableView *view)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && view->viewport()->isAncestorOf(focus) ? focus : nullptr;
}

// Types a description into the first row of the table and leaves the cell.
void typeIntoDescription(VLXTableView *view)
{
    QVERIFY(openCell(view, cell(view, 0, "description")));
    type("Anlieferung");
    press(Qt::Key_Tab);
}

// Saves the project under its name.
void save(VLXMainWindow *window)
{
    chooseMenu(window, {"Datei", "Speichern"});
}

const QColor HighlightColour(255, 96, 0);

// A text the preview dock shows, and whether it is drawn in the highlight colour.
struct ShownText {
    QString text;
    bool highlighted = false;
};

// The texts of every page of the preview dock, as the sheet shows them.
QVector<ShownText> previewTexts(VLXMainWindow *window)
{
    QVector<ShownText> texts;
    auto *dock = child<QDockWidget>(window, "dockPrintPreview");
    auto *sheet = dock->findChild<VLXPrintPreviewA4PageWidget *>();
    auto *next = child<QPushButton>(dock, "pushButtonNext");
    // Page by page, until the page label stays.
    for (int page = 0; page < 20; ++page) {
        RecordingPaintDevice device(sheet->size(), sheet->logicalDpiX());
        sheet->render(&device);
        const QImage shown = sheet->grab().toImage();
        // The page's texts come in its own units, hundredths of a millimetre across the A4 sheet.
        const qreal scale = shown.width() / 21000.0;
        for (const RecordingPaintDevice::Text &run : device.texts()) {
            // Highlighted: drawn on the highlight colour, which fills its box around the glyphs.
            const QRectF page = run.rect;
            const QRect box = QRectF(page.topLeft() * scale, page.size() * scale).toAlignedRect() & shown.rect();
            int coloured = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                for (int x = box.left(); x <= box.right(); ++x)
                    coloured += shown.pixelColor(x, y) == HighlightColour;
            }
            texts.append({run.text, coloured * 4 > box.width() * box.height()});
        }
        const QString label = child<QLabel>(dock, "labelPage")->text();
        click(next);
        QTest::qWait(50);
        if (child<QLabel>(dock, "labelPage")->text() == label)
            break;
    }
    return texts;
}

} // namespace

class TestFlowKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    // Tab leaves each of the report's six texts for the next field and Backtab comes back; no tab character is
    // stored.
    void tabLeavesTheReportTexts()
    {
        ProjectFlow flow;
        const char *const fields[] = {"entrydataProgress",     "entrydataSpecialIncident", "entrydataDeficiencies",
                                      "entrydataIntervention", "entrydataTests",           "entrydataNotice"};
        flow.run([&](VLXMainWindow *window, ModalHands &) {
            for (const char *name : fields) {
                auto *field = child<QTextEdit>(window, name);
                showPageOf(window, field);
                click(field);
                type(QString::fromLatin1(name).mid(9));
                press(Qt::Key_Tab);
                QTRY_VERIFY2(focused() != field, name);
                press(Qt::Key_Backtab);
                QTRY_COMPARE(focused(), field);
            }
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT progress, special_incidents, deficiencies, interventions, tests, notice "
                             "FROM entry"),
                 QStringList{"Progress | SpecialIncident | Deficiencies | Intervention | Tests | Notice"});
    }

    // A delay typed by keys: Tab from its text through the empty company cell chooses no company and opens no
    // dialog, and the date typed after the next Tab goes into the date cell.
    void tabPassesAnEmptyCompanyCell()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &) {
            showPage(window, "Störungen");
            VLXTableView *delays = table(window, "entrydataDelay");
            addRow(delays);
            QVERIFY(openCell(delays, cell(delays, 0, "description")));
            type("Lieferung fehlt");
            press(Qt::Key_Tab);
            QTRY_VERIFY(qobject_cast<CWlCompanyComboBox *>(cellEditor(delays)));
            QVERIFY(!QApplication::activePopupWidget());
            press(Qt::Key_Tab);
            QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
            type("3.1.27");
            press(Qt::Key_Return);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT description, company_id, date FROM entry_progress WHERE type = 1"),
                 QStringList{"Lieferung fehlt |  | 2027-01-03"});
        QCOMPARE(stored.value("SELECT count(*) FROM company").toInt(), 3);
    }

    // Tab leaves the report list for the next control; the report shown stays the one chosen.
    void tabLeavesTheReportList()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &) {
            chooseMenu(window, {"Baubericht", "Neu"});
            auto *editor = window->findChild<VLXEntryWidget *>();
            VLXTableView *list = table(window, "tableViewEntriesAll");
            QTRY_COMPARE(list->model()->rowCount(), 2);
            const QModelIndex second = cell(list, editor->currentRow(), "number");
            clickCell(list, second);
            QTRY_COMPARE(focused(), static_cast<QWidget *>(list));
            for (int key = 0; key < 3; ++key) {
                press(Qt::Key_Tab);
                QTRY_VERIFY(focused() != list);
                QCOMPARE(editor->currentRow(), second.row());
                clickCell(list, second);
            }
            QVERIFY(child<QLabel>(window, "labelEntryInfo")->text().contains("002"));
            click(child<QTextEdit>(window, "entrydataProgress"));
            type("Tag zwei");
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT number, progress FROM entry ORDER BY number"),
                 QStringList({"001 (Entwurf) | ", "002 (Entwurf) | Tag zwei"}));
    }

    // A date cell that cannot read its text keeps it with the box, left by Tab, by a click elsewhere or on another
    // cell, and takes the mended date; the same text refused again brings no second box. Escape gives the text up
    // and the cell keeps its date.
    void dateCellKeepsAnUnreadableText()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Störungen");
            VLXTableView *delays = table(window, "entrydataDelay");
            addRow(delays);
            QVERIFY(openCell(delays, cell(delays, 0, "date")));
            type("3.1.");
            hands.expect("Format-Fehler", ModalHands::click("OK"));
            press(Qt::Key_Tab);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
            QCOMPARE(qobject_cast<QLineEdit *>(cellEditor(delays))->text(), QString("3.1."));
            QVERIFY(cell(delays, 0, "date").data(Qt::EditRole).isNull());
            press(Qt::Key_End);
            type("27");
            press(Qt::Key_Return);
            QTRY_COMPARE(cell(delays, 0, "date").data(Qt::EditRole).toDate(), QDate(2027, 1, 3));

            QVERIFY(openCell(delays, cell(delays, 0, "date")));
            press(Qt::Key_A, Qt::ControlModifier);
            type("32.1.27");
            hands.expect("Format-Fehler", ModalHands::click("OK"));
            click(child<QTextEdit>(window, "entrydataDeficiencies"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
            QCOMPARE(qobject_cast<QLineEdit *>(cellEditor(delays))->text(), QString("32.1.27"));
            // A click on another cell of the table: the cell being mended stays the current one.
            clickCell(delays, cell(delays, 0, "description"));
            QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
            QCOMPARE(qobject_cast<QLineEdit *>(cellEditor(delays))->text(), QString("32.1.27"));
            QCOMPARE(delays->currentIndex(), cell(delays, 0, "date"));
            press(Qt::Key_Escape);
            QTRY_VERIFY(!cellEditor(delays));
            QCOMPARE(hands.answered().size(), 3);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT date FROM entry_progress WHERE type = 1"), QStringList{"2027-01-03"});
    }

    // A date cell holding a word: one box when it is left, none as the user goes on elsewhere and types there.
    // Saving, printing and closing stop with the cell open and its text kept, each with the box; the file holds
    // neither the word nor anything in its place. Escape puts the stored value back, and the mended date is saved.
    void unreadableDateCellStopsSavePrintingAndClosing()
    {
        ProjectFlow flow;
        const QString project = flow.project();
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Störungen");
            VLXTableView *delays = table(window, "entrydataDelay");
            addRow(delays);
            typeIntoDescription(delays);
            QVERIFY(openCell(delays, cell(delays, 0, "date")));
            type("Beseitigung");
            auto *deficiencies = child<QTextEdit>(window, "entrydataDeficiencies");
            hands.expect("Format-Fehler", ModalHands::click("OK"));
            click(deficiencies);
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
            const auto dateCellText = [&] {
                auto *editor = qobject_cast<QLineEdit *>(delays->indexWidget(cell(delays, 0, "date")));
                return editor ? editor->text() : QString("(closed)");
            };

            click(deficiencies);
            QTRY_COMPARE(focused(), static_cast<QWidget *>(deficiencies));
            type("Mörtel fehlt");
            QCOMPARE(deficiencies->toPlainText(), QString("Mörtel fehlt"));
            QCOMPARE(dateCellText(), QString("Beseitigung"));

            const std::function<void()> commands[] = {
                [&] { save(window); },
                [&] { child<QAction>(window, "actionFilePDFCurEntry")->trigger(); },
                [&] { QVERIFY(!window->close()); },
            };
            for (const auto &command : commands) {
                hands.expect("Format-Fehler", ModalHands::click("OK"));
                command();
                QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
                QTRY_VERIFY(qobject_cast<VLXDateEdit *>(cellEditor(delays)));
                QCOMPARE(dateCellText(), QString("Beseitigung"));
                QVERIFY(window->isVisible());
                QCOMPARE(ProjectFileReader(project).rows("SELECT count(*) FROM entry_progress"), QStringList{"0"});
            }
            QCOMPARE(hands.answered().size(), 5);

            press(Qt::Key_Escape);
            QTRY_VERIFY(!cellEditor(delays));
            QVERIFY(cell(delays, 0, "date").data(Qt::EditRole).isNull());
            QVERIFY(openCell(delays, cell(delays, 0, "date")));
            type("4.1.27");
            press(Qt::Key_Return);
            QTRY_COMPARE(cell(delays, 0, "date").data(Qt::EditRole).toDate(), QDate(2027, 1, 4));
        });
        const ProjectFileReader stored(project);
        QCOMPARE(stored.rows("SELECT description, date FROM entry_progress WHERE type = 1"),
                 QStringList{"Anlieferung | 2027-01-04"});
        QCOMPARE(stored.rows("SELECT deficiencies FROM entry"), QStringList{"Mörtel fehlt"});
    }

    // A whole day, 0:00 to 24:00, counts 24 hours; Escape asks before it throws the new row away, and keeping it
    // lets OK take it into the workforce row.
    void timeRecordingAsksBeforeEscapeAndTakesAWholeDay()
    {
        ProjectFlow flow;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Anwesende");
            VLXTableView *workforce = table(window, "entrydataWorkforce");
            addRow(workforce);
            hands.expect("Baustellenbesetzung und Zeiterfassung", [&hands](QWidget *dialog) {
                auto *times = child<VLXTableView>(dialog, "tableViewTimeRecording");
                addRow(times);
                QVERIFY(openCell(times, cell(times, 0, "person_count")));
                type("1");
                press(Qt::Key_Tab);
                type("Wache");
                press(Qt::Key_Tab);
                type("0:00");
                press(Qt::Key_Tab);
                type("24:00");
                press(Qt::Key_Return);
                QTRY_COMPARE(cell(times, 0, "hours").data(Qt::EditRole).toDouble(), 24.0);
                hands.expect("Änderungen verwerfen", ModalHands::click("Abbrechen"));
                press(Qt::Key_Escape);
                QTRY_VERIFY(hands.pending() == 0);
                QVERIFY(dialog->isVisible());
                ModalHands::clickButton(dialog, "OK");
            });
            clickCell(workforce, cell(workforce, 0, "man_hours"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(cell(workforce, 0, "man_hours").data(Qt::EditRole).toDouble(), 24.0);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.rows("SELECT person_count, person_type, time_from, time_to, hours FROM entry_time_recording"),
                 QStringList{"1 | Wache | 00:00:00 | 00:00:00 | 24"});
        QCOMPARE(stored.rows("SELECT person_count, person_type, man_hours FROM entry_workforce"),
                 QStringList{"1 | Wache | 24"});
    }

    // The pickers by keys: the first Alt+Down or F4 in a company cell opened by F2 opens its list, whose entry
    // Return takes; the time picker moves with the arrows and Tab, Return takes its time and Escape closes it
    // without one.
    void pickersOpenOnTheFirstKeyAndChooseByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }

    void pickersOpenOnTheFirstKeyAndChooseByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ProjectFlow flow;
        QString chosen;
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Anwesende");
            VLXTableView *attendees = table(window, "entrydataAttendees");
            addRow(attendees);
            clickCell(attendees, cell(attendees, 0, "comment"));
            press(Qt::Key_Left);
            press(Qt::Key_F2);
            QTRY_VERIFY(qobject_cast<CWlCompanyComboBox *>(cellEditor(attendees)));
            auto *box = qobject_cast<CWlCompanyComboBox *>(cellEditor(attendees));
            QVERIFY(!QApplication::activePopupWidget());
            // The list's last entry, a person of the new file.
            hands.expect("Neu...", [](QWidget *) {
                press(Qt::Key_End);
                press(Qt::Key_Return);
            });
            press(key, Qt::KeyboardModifiers(modifiers));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(box->currentIndex(), box->count() - 1);
            QVERIFY(box->count() > 1);
            chosen = box->currentText();
            press(Qt::Key_Return);
            QTRY_VERIFY(!cell(attendees, 0, "company_id").data(Qt::EditRole).isNull());

            showPage(window, "Bautenstand");
            auto *from = child<QLineEdit>(window, "entrydataInspectionTimeFrom");
            click(from);
            press(Qt::Key_A, Qt::ControlModifier);
            type("7:30");
            hands.expect("Uhrzeit", [](QWidget *) {
                press(Qt::Key_Right);
                press(Qt::Key_Tab);
                press(Qt::Key_Right);
                press(Qt::Key_Return);
            });
            press(key, Qt::KeyboardModifiers(modifiers));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(from->text(), QString("08:35"));
            QTRY_COMPARE(focused(), static_cast<QWidget *>(from));
            hands.expect("Uhrzeit", [](QWidget *) {
                press(Qt::Key_Left);
                press(Qt::Key_Escape);
            });
            press(key, Qt::KeyboardModifiers(modifiers));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QTRY_COMPARE(focused(), static_cast<QWidget *>(from));
            QCOMPARE(from->text(), QString("08:35"));
            press(Qt::Key_Tab);
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.value("SELECT inspection_time_from FROM entry").toString(), QString("08:35:00"));
        QVERIFY(!stored.value("SELECT company_id FROM entry_attendee").isNull());
        QVERIFY2(chosen.contains(stored.value("SELECT lastname FROM company WHERE id = (SELECT company_id FROM "
                                              "entry_attendee)")
                                     .toString()),
                 qPrintable(chosen));
    }

    // Return in the photo window takes what was added, as its OK does.
    void returnInThePhotoWindowIsOk()
    {
        ProjectFlow flow;
        const QString photo = flow.folder() + QStringLiteral("/Decke.jpg");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(photo));
        flow.run([&](VLXMainWindow *window, ModalHands &hands) {
            showPage(window, "Bautenstand");
            hands.expect("Fotos Leistungsstand", [&hands, photo](QWidget *photos) {
                hands.expect("Bilder auswählen", ModalHands::chooseFile(photo));
                click(child<QToolButton>(photos, "toolButtonAddImages"));
                QTRY_COMPARE(child<VLXTableView>(photos, "tableViewImages")->model()->rowCount(), 1);
                press(Qt::Key_Return);
                QTRY_VERIFY(!photos->isVisible());
            });
            click(child<QPushButton>(window, "pushButtonPhotos1"));
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        });
        const ProjectFileReader stored(flow.project());
        QCOMPARE(stored.value("SELECT count(*) FROM entry_photo").toInt(), 1);
    }

    // A word found in a defect row: the preview of its report shows the row with the word drawn in the highlight
    // colour.
    void searchPreviewShowsAHitInATableRow()
    {
        ProjectFlow flow;
        QStringList highlighted;
        QStringList shown;
        flow.run([&](VLXMainWindow *window, ModalHands &) {
            showPage(window, "Störungen");
            VLXTableView *defects = table(window, "entrydataDfcy");
            addRow(defects);
            QVERIFY(openCell(defects, cell(defects, 0, "description")));
            type("Rissbildung an der Attika");
            press(Qt::Key_Return);
            save(window);
            chooseMenu(window, {"Baubericht", "Suchen"});
            auto *search = window->findChild<VLXSearchWidget *>();
            QVERIFY(QTest::qWaitForWindowExposed(search->window()));
            auto *text = child<QLineEdit>(search, "lineEditSearchText");
            QVERIFY(ServerPointer::click(text));
            QTRY_VERIFY(text->hasFocus());
            type("Riss");
            click(child<QPushButton>(search, "pushButtonSearch"));
            auto *tree = child<QTreeWidget>(search, "treeWidgetResult");
            QTRY_COMPARE(tree->topLevelItemCount(), 1);
            QVERIFY(ServerPointer::doubleClick(tree->viewport(),
                                               tree->visualItemRect(tree->topLevelItem(0)).center()));
            auto *preview = child<QDockWidget>(window, "dockPrintPreview");
            QTRY_VERIFY(preview->isVisible());
            QTRY_VERIFY(!child<QLabel>(preview, "labelPage")->text().isEmpty());
            for (const ShownText &text : previewTexts(window)) {
                shown << text.text;
                if (text.highlighted)
                    highlighted << text.text;
            }
        }, ProjectFlow::AsTheStepsLeaveIt);
        QVERIFY2(shown.join(QString()).contains("Rissbildung an der Attika"), qPrintable(shown.join('|')));
        QVERIFY2(highlighted == QStringList{"Riss"}, qPrintable(highlighted.join(QLatin1Char('|'))));
    }
};

WL_FLOW_TEST_MAIN(TestFlowKeys)

#include "tst_flow_keys.moc"
