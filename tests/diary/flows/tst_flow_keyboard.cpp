// Every window and dialog of the diary, walked by Tab and Backtab as a person working by keys does, on the screen
// the test runs on: every input reached and in view, and one whole round changes nothing, marks nothing and opens
// nothing. Every stop of the report editor's pages shows the focus and takes what is typed there.

#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "tests/diary/app/diarywindows.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace diaryflow;
using tests::KeyboardWalker;
using tests::ModalHands;

namespace {

// Every row of every table of the open document's file, pictures left out.
QString storedRows()
{
    const QSqlDatabase connection = QSqlDatabase::database(QStringLiteral("WLGDOC"), false);
    QStringList lines;
    for (const QString &table : connection.tables()) {
        if (table == QLatin1String("image"))
            continue;
        QSqlQuery query(connection);
        query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (query.next()) {
            QStringList values{table};
            for (int column = 0; column < query.record().count(); ++column)
                values << query.value(column).toString();
            lines << values.join(QLatin1Char('|'));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Two reports, the second's tables each holding a new row as the add button leaves it, saved: nothing is marked.
void prepareProject(VLXMainWindow *window, ModalHands &hands, const QString &path)
{
    chooseMenu(window, {QStringLiteral("Baubericht"), QStringLiteral("Neu")});
    VLXDocument *document = currentDocument;
    QTRY_COMPARE(document->modelEntryAll()->rowCount(), 2);
    const int row = window->findChild<VLXEntryWidget *>()->currentRow();
    const int entry = document->modelEntryAll()->value(row, QStringLiteral("id")).toInt();
    for (int (VLXDocument::*append)(int) :
         {&VLXDocument::appendEntryAttendee, &VLXDocument::appendEntryWorkforce, &VLXDocument::appendEntryDelay,
          &VLXDocument::appendEntryObstruction, &VLXDocument::appendEntryDfcy, &VLXDocument::appendEntryAcceptance,
          &VLXDocument::appendEntryDirective, &VLXDocument::appendEntryAuxiliaryservice,
          &VLXDocument::appendEntryConstructionmeasure, &VLXDocument::appendEntryConstructionmaterial,
          &VLXDocument::appendEntryScheduleddelivery, &VLXDocument::appendEntryTelephoneNotice,
          &VLXDocument::appendEntryConcern, &VLXDocument::appendEntryEquipment})
        (document->*append)(entry);
    saveProjectAs(window, hands, path);
    QVERIFY(!documentModified);
}

KeyboardWalker::Findings walkWindow(QWidget *window, const std::function<void(KeyboardWalker &)> &addStates = {})
{
    KeyboardWalker walker(window);
    walker.setMarkCheck([] { return documentModified; });
    walker.setDataSnapshot(storedRows);
    if (addStates)
        addStates(walker);
    return walker.walk();
}

// The report tables with an editor open on their first cell, opened by F2 as a person by keys does: Tab then goes
// from cell editor to cell editor.
void addEditingStates(VLXMainWindow *window, KeyboardWalker &walker)
{
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    for (int page = 0; page < tabs->count(); ++page) {
        for (VLXTableView *view : tabs->widget(page)->findChildren<VLXTableView *>()) {
            walker.addState(QStringLiteral("editing in %1").arg(view->objectName()), [tabs, page, view] {
                tabs->setCurrentIndex(page);
                view->setFocus(Qt::TabFocusReason);
                for (int column = 0; column < view->model()->columnCount(); ++column) {
                    if (!view->isColumnHidden(column)) {
                        view->setCurrentIndex(view->model()->index(0, column));
                        break;
                    }
                }
                press(Qt::Key_F2);
            });
        }
    }
}

// The control a Tab stop stands for: a table for the editors of its cells.
QWidget *tabStop(QWidget *focus)
{
    for (QWidget *parent = focus->parentWidget(); parent; parent = parent->parentWidget()) {
        const auto *view = qobject_cast<QAbstractItemView *>(parent);
        if (view && view->viewport()->isAncestorOf(focus))
            return parent;
    }
    return focus;
}

// Whether what is typed at the stop reaches a field, or Space a button; a table needs a cell to stand on.
bool takesInput(const QWidget *stop)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(stop))
        return view->currentIndex().isValid();
    if (const auto *line = qobject_cast<const QLineEdit *>(stop))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(stop))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractButton *>(stop) || qobject_cast<const QAbstractSpinBox *>(stop)
           || qobject_cast<const QComboBox *>(stop) || qobject_cast<const QTabBar *>(stop);
}

// One round of Tab, or Backtab, until the focus is back at the first stop: each stop that takes no input, and each
// that looks the same while it has the focus as after the focus left it.
QStringList blindTabStops(bool forward)
{
    const auto pressKey = [forward] {
        press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    };
    const QString keyName = forward ? QStringLiteral("Tab") : QStringLiteral("Backtab");
    // By a key, so that the window shows where the keyboard focus is.
    pressKey();
    QPointer<QWidget> stop = tabStop(focused());
    const QPointer<QWidget> start = stop;
    QStringList faults;
    for (int keys = 0; keys < 500 && stop;) {
        const QString name = KeyboardWalker::describe(stop);
        if (!takesInput(stop))
            faults << QStringLiteral("%1 by %2 takes no input").arg(name, keyName);
        const QImage withFocus = stop->grab().toImage();
        QWidget *next = stop;
        // A table goes from cell to cell first.
        while (next == stop && keys++ < 500) {
            pressKey();
            next = tabStop(focused());
        }
        if (stop && stop->grab().toImage() == withFocus)
            faults << QStringLiteral("%1 by %2 shows no focus").arg(name, keyName);
        if (next == start)
            return faults;
        stop = next;
    }
    faults << QStringLiteral("%1 does not come round").arg(keyName);
    return faults;
}

// The table on whose scroll bar the button stands; null for any other control.
const VLXTableView *tableOfButton(const QWidget *stop)
{
    if (!qobject_cast<const QToolButton *>(stop))
        return nullptr;
    for (const QWidget *parent = stop->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *view = qobject_cast<const VLXTableView *>(parent))
            return view;
    }
    return nullptr;
}

// The stops of one round by Tab, until one comes again, a table once however many cells Tab goes through in it.
QVector<QPointer<QWidget>> tabRound()
{
    press(Qt::Key_Tab);
    QVector<QPointer<QWidget>> stops{tabStop(focused())};
    for (int keys = 0; keys < 500 && stops.first(); ++keys) {
        press(Qt::Key_Tab);
        QWidget *stop = tabStop(focused());
        if (stop == stops.last())
            continue;
        if (stops.contains(stop))
            break;
        stops << stop;
    }
    return stops;
}

} // namespace

class TestFlowKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpProgram(); }

    // The main window with a report whose tables hold a row each: every page of the editor, the report list and the
    // calendar, and every table with a cell being edited.
    void mainWindow()
    {
        QTemporaryDir dir;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            prepareProject(window, hands, dir.filePath(QStringLiteral("Haus.wl2")));
            QVERIFY(KeyboardWalker::report(
                walkWindow(window, [window](KeyboardWalker &walker) { addEditingStates(window, walker); })));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // Each page of a report whose tables are empty and of one whose tables hold a row, round by Tab and by Backtab.
    void everyTabStopShows_data()
    {
        QTest::addColumn<int>("page");
        int page = 0;
        for (const char *title : {"Bautenstand", "Anwesende", "Störungen", "Bauablauf", "Vermerke", "Baustoffe",
                                  "Pläne und Dokumente", "Geräte und Maschinen"})
            QTest::newRow(title) << page++;
    }

    void everyTabStopShows()
    {
        QFETCH(int, page);
        QTemporaryDir dir;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            prepareProject(window, hands, dir.filePath(QStringLiteral("Haus.wl2")));
            const int filled = window->findChild<VLXEntryWidget *>()->currentRow();
            VLXTableView *list = table(window, "tableViewEntriesAll");
            for (int row : {filled, 1 - filled}) {
                clickCell(list, cell(list, row, "number"));
                QTRY_COMPARE(window->findChild<VLXEntryWidget *>()->currentRow(), row);
                // Chosen directly: on a small screen the tab bar shows the last pages' tabs only once scrolled.
                window->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(page);
                const QString report = row == filled ? QStringLiteral("tables with a row")
                                                     : QStringLiteral("empty tables");
                for (bool forward : {true, false}) {
                    const QStringList faults = blindTabStops(forward);
                    QVERIFY2(faults.isEmpty(), qPrintable(report + QStringLiteral(": ") + faults.join("; ")));
                }
            }
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    // On each page of a report whose tables hold a row, Tab goes from each table to its buttons, from the top of its
    // scroll bar down, and then on to the next control.
    void tableButtonsFollowTheirTable_data() { everyTabStopShows_data(); }

    void tableButtonsFollowTheirTable()
    {
        QFETCH(int, page);
        QTemporaryDir dir;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            prepareProject(window, hands, dir.filePath(QStringLiteral("Haus.wl2")));
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            tabs->setCurrentIndex(page);
            // The round begins after the page's tab, as a person going from the tabs into the page.
            tabs->tabBar()->setFocus(Qt::TabFocusReason);
            // Named as "table/button" for the buttons of a table.
            const auto name = [](const QWidget *stop) {
                const VLXTableView *view = tableOfButton(stop);
                return view ? view->objectName() + QLatin1Char('/') + stop->toolTip() : stop->objectName();
            };
            QStringList walked;
            QStringList expected;
            for (const QPointer<QWidget> &stop : tabRound()) {
                QVERIFY(stop);
                walked << name(stop);
                if (tableOfButton(stop))
                    continue;
                expected << name(stop);
                if (!qobject_cast<VLXTableView *>(stop))
                    continue;
                const QList<QToolButton *> buttons = stop->findChildren<QToolButton *>();
                for (const char *tip : {"Tabelle vergrößern", "Eintrag hinzufügen", "Eintrag entfernen"}) {
                    for (const QToolButton *button : buttons) {
                        if (button->toolTip() == QString::fromUtf8(tip) && button->isVisible() && button->isEnabled())
                            expected << name(button);
                    }
                }
            }
            QCOMPARE(walked, expected);
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }

    void everyDialog_data()
    {
        QTest::addColumn<int>("form");
        const auto &forms = diarywindows::forms();
        for (int i = 0; i < forms.size(); ++i) {
            // The main window has a walk of its own.
            if (QByteArray(forms.at(i).first) != "Hauptfenster")
                QTest::newRow(forms.at(i).first) << i;
        }
        for (int kind = 0; kind < diarywindows::ListKinds; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("Liste %1").arg(kind))) << -1 - kind;
    }

    void everyDialog()
    {
        QFETCH(int, form);
        QTemporaryDir dir;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            prepareProject(window, hands, dir.filePath(QStringLiteral("Haus.wl2")));
            const diarywindows::Form made = form >= 0 ? diarywindows::forms().at(form).second(*window)
                                                      : diarywindows::listDialog(*window, -1 - form);
            QVERIFY(made.widget);
            const std::unique_ptr<QWidget> owner(made.owned ? made.widget : nullptr);
            made.widget->show();
            QVERIFY(QTest::qWaitForWindowActive(made.widget->window()));
            QVERIFY(KeyboardWalker::report(walkWindow(made.widget->window())));
            made.widget->hide();
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
    }
};

WL_FLOW_TEST_MAIN(TestFlowKeyboard)

#include "tst_flow_keyboard.moc"
