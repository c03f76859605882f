#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>

using namespace diaryflow;
using tests::ModalHands;
using tests::ServerPointer;

namespace {

const QString WindList = QStringLiteral("Bautenstand - Witterung Wind");

QStringList shownEntries(QListView *entries)
{
    QStringList shown;
    for (int row = 0; row < entries->model()->rowCount(); ++row)
        shown << entries->model()->index(row, 0).data().toString();
    return shown;
}

QRect entryRect(QListView *entries, int row)
{
    return entries->visualRect(entries->model()->index(row, 0));
}

// The open editor of an entry, once it has the keyboard focus; null when none opens.
QTextEdit *entryEditor(QListView *entries)
{
    QTextEdit *editor = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        editor = qobject_cast<QTextEdit *>(QApplication::focusWidget());
        return editor && entries->isAncestorOf(editor);
    });
    return opened ? editor : nullptr;
}

// The entry chosen and its editor opened with the edit key; the editor, null when none opens.
QTextEdit *openEntry(QListView *entries, int row)
{
    clickCell(entries, entries->model()->index(row, 0));
    if (!QTest::qWaitFor([&] { return entries->currentIndex().row() == row; }))
        return nullptr;
    press(Qt::Key_F2);
    return entryEditor(entries);
}

} // namespace

class TestFlowSuggestionLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // Entries dragged onto another and between two, one edited and left with Tab, one dragged while its editor
    // is open; after OK the stored list is the list the dialog showed, in its order, with no tab.
    void editedListIsStoredAsShown()
    {
        QVERIFY2(ServerPointer::available(), "the flow needs the X server's XTEST pointer");
        QStringList shownAtOk;
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            hands.expect("Autovervollständigen bearbeiten", [&](QWidget *dialog) {
                auto *lists = dialog->findChild<QTableView *>(QStringLiteral("tvFields"));
                auto *entries = dialog->findChild<QListView *>(QStringLiteral("lvValues"));
                QModelIndex wind;
                for (int row = 0; row < lists->model()->rowCount(); ++row) {
                    if (lists->model()->index(row, 0).data().toString() == WindList)
                        wind = lists->model()->index(row, 0);
                }
                QVERIFY(wind.isValid());
                clickCell(lists, wind);
                QTRY_COMPARE(shownEntries(entries), QStringList({"windstill", "windig", "böig", "stürmisch"}));
                QWidget *view = entries->viewport();

                // Dropped onto an entry, the dragged one goes before it; nothing is replaced.
                QVERIFY(ServerPointer::drag(view, entryRect(entries, 3).center(), view, entryRect(entries, 0).center()));
                QTRY_COMPARE(shownEntries(entries), QStringList({"stürmisch", "windstill", "windig", "böig"}));
                // Dropped between two, it goes there.
                QVERIFY(ServerPointer::drag(view, entryRect(entries, 3).center(), view,
                                            QPoint(entryRect(entries, 2).center().x(), entryRect(entries, 2).top())));
                QTRY_COMPARE(shownEntries(entries), QStringList({"stürmisch", "windstill", "böig", "windig"}));

                // Tab commits the edit and opens the next entry, Backtab goes back; neither is typed into it.
                QTextEdit *editor = openEntry(entries, 1);
                QVERIFY(editor);
                type(QStringLiteral("Sturm Bft 9"));
                press(Qt::Key_Tab);
                QTRY_COMPARE(entries->currentIndex().row(), 2);
                QCOMPARE(shownEntries(entries).at(1), QStringLiteral("Sturm Bft 9"));
                QVERIFY(entryEditor(entries));
                press(Qt::Key_Backtab);
                QTRY_COMPARE(entries->currentIndex().row(), 1);
                QVERIFY(entryEditor(entries));
                press(Qt::Key_Escape);
                QCOMPARE(shownEntries(entries), QStringList({"stürmisch", "Sturm Bft 9", "böig", "windig"}));

                // Drags begun on the selected text of an open editor, steadily and in a flick: afterwards the
                // dialog still takes keys and clicks, and the list has lost and doubled nothing.
                for (const ServerPointer::Hand hand : {ServerPointer::Hand::Steady, ServerPointer::Hand::Flick}) {
                    editor = openEntry(entries, 0);
                    QVERIFY(editor);
                    QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("stürmisch"));
                    QTextCursor onText(editor->document());
                    onText.setPosition(3);
                    const QPoint press = editor->viewport()->mapTo(editor, editor->cursorRect(onText).center());
                    QVERIFY(ServerPointer::drag(editor, press, view, entryRect(entries, 3).center(), hand));
                    QTest::qWait(300);
                    QStringList after = shownEntries(entries);
                    after.sort();
                    QCOMPARE(after, QStringList({"Sturm Bft 9", "böig", "stürmisch", "windig"}));
                    diaryflow::press(Qt::Key_Escape);
                }
                shownAtOk = shownEntries(entries);
                QVERIFY(ServerPointer::click(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))));
            });
            chooseMenu(window, {"Einstellungen", "Texte ändern - Eingabe"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });
        const QStringList stored = SettingsFile().values(QStringLiteral("completer_42/Witterung Wind/simple"));
        QCOMPARE(stored, shownAtOk);
        QCOMPARE(readCompleterList(QStringLiteral("Witterung Wind"), QString(), 0).values, shownAtOk);
        for (const QString &entry : stored)
            QVERIFY2(!entry.contains(QLatin1Char('\t')), qPrintable(entry));
    }
};

WL_FLOW_TEST_MAIN(TestFlowSuggestionLists)

#include "tst_flow_suggestionlists.moc"
