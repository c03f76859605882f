/*
 * Drives a suggestion line edit and a suggestion text edit with simulated keys, clicks and focus
 * changes, then checks the popup, the text and the lists in the settings. EditHost hides the
 * difference between the two kinds, so one test body can serve both through a data column. Order
 * matters: storeWeather() comes before makeCompleter(), because the line edit looks at the enabled
 * flag when its list is made, and show() comes before the keys. The settings and documentModified
 * are shared state, reset before each data row.
 */
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/editor/vlxcompleterlineedit.h"
#include "diary/editor/vlxcompletertextedit.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/testmain.h"

#include <QAbstractItemView>
#include <QSettings>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString German = QStringLiteral("completer_42");
const QString Category = QStringLiteral("Witterung");
const QString WeatherList = German + QStringLiteral("/Witterung/simple");

// A window with a suggestion edit of the list "Witterung"/"simple" and a plain line edit that takes the
// focus away from it.
class EditHost
{
public:
    enum Kind { Line, Text };

    // Exactly one of lineEdit and textEdit is set, and the helpers below choose by testing
    // lineEdit; edit points to the same widget for what both kinds share.
    explicit EditHost(Kind kind)
    {
        auto *layout = new QVBoxLayout(&window);
        if (kind == Line) {
            lineEdit = new VLXCompleterLineEdit(&window);
            edit = lineEdit;
        } else {
            textEdit = new VLXCompleterTextEdit(&window);
            edit = textEdit;
        }
        // The window is the parent of the widgets and deletes them, so the raw pointers end with
        // the host.
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
    }

    // Makes the list object as the report editor and the form do.
    void makeCompleter(int regIdx = 0)
    {
        if (lineEdit) {
            // The line edit makes its own list object in two steps. With index -1 or a list that
            // is switched off, completer() is still null afterwards.
            lineEdit->setCompleterId(regIdx, Category, 4, QString(), 1);
            lineEdit->createCompleter();
        } else {
            // The text edit is handed a finished object, which exists even when the list is
            // switched off and then answers false to isEnabled().
            textEdit->setCompleter(new VLXCompleter(regIdx, Category, 4, QString(), 1, textEdit));
        }
    }

    // Can be null for a line edit, so popup() and current() need a list that exists; popupShown()
    // tests for it first.
    VLXCompleter *completer() const { return lineEdit ? lineEdit->completer() : textEdit->completer(); }
    QAbstractItemView *popup() const { return completer()->popup(); }
    bool popupShown() const { return completer() && popup()->isVisible(); }
    // Without a current row the index is invalid and its data converts to an empty string.
    QString current() const { return popup()->currentIndex().data().toString(); }
    QString text() const { return lineEdit ? lineEdit->text() : textEdit->toPlainText(); }
    QToolButton *button() const { return edit->findChild<QToolButton *>(QStringLiteral("toolButtonCompleter")); }

    // Waits until the window is active, since a widget has the focus only in an active window.
    // False lets the caller's QVERIFY stop the test before keys are sent.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }

    QWidget window;
    QWidget *edit = nullptr;
    VLXCompleterLineEdit *lineEdit = nullptr;
    VLXCompleterTextEdit *textEdit = nullptr;
    QLineEdit *other = nullptr;
};

// Stores the list under index 0, the default of makeCompleter(), so both mean the same list. The
// flag is written last.
void storeWeather(const QStringList &entries, bool enabled = true)
{
    writeCompleterList(0, Category, QString(), entries);
    QSettings().setValue(WeatherList + QStringLiteral("/enabled"), enabled);
}

} // namespace

// QFETCH passes the kind through the meta-type system, which needs this declaration at global
// scope, after the full definition of the enum.
Q_DECLARE_METATYPE(EditHost::Kind)

class TestVLXCompleterEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Runs before each test function and again before each data row. Without fresh settings an
    // entry learned in one test would stand in the list of the next.
    void init()
    {
        startWithFreshGermanSettings();
        documentModified = false;
    }

    void typingOffersTheList_data()
    {
        QTest::addColumn<EditHost::Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("current");

        for (EditHost::Kind kind : {EditHost::Line, EditHost::Text}) {
            const char *name = kind == EditHost::Line ? "line" : "text";
            QTest::addRow("%s: start of an entry", name) << kind << "Sch" << true << "Schnee";
            // An exact entry closes the list, while the search for entries ignores case: "schnee"
            // still offers "Schnee".
            QTest::addRow("%s: the whole entry", name) << kind << "Schnee" << false << "";
            QTest::addRow("%s: other letter case", name) << kind << "schnee" << true << "Schnee";
            // No entry starts with "schnee;" or "Sch,", so the last key has to close the list that
            // the letters opened.
            QTest::addRow("%s: end of a word", name) << kind << "schnee;" << false << "";
            QTest::addRow("%s: comma", name) << kind << "Sch," << false << "";
            QTest::addRow("%s: no match", name) << kind << "Regen" << false << "";
        }
        // The text edit's prefix is its whole text, trimmed; the line edit's is not trimmed.
        QTest::newRow("line: leading blank") << EditHost::Line << " Sch" << false << "";
        QTest::newRow("text: leading blank") << EditHost::Text << " Sch" << true << "Schnee";
    }

    void typingOffersTheList()
    {
        QFETCH(EditHost::Kind, kind);
        QFETCH(QString, typed);
        storeWeather({"Hagel", "Schnee"});
        EditHost host(kind);
        host.makeCompleter();
        QVERIFY(host.show());

        // The keys go to the edit one by one, and the checks see the state after the last. "Schne"
        // still matches, so for "Schnee" the list must close on the final letter.
        QTest::keyClicks(host.edit, typed);
        QCOMPARE(host.text(), typed);
        QTEST(host.popupShown(), "shown");
        if (host.popupShown())
            QTEST(host.current(), "current");
    }

    void otherKeysWhileTheListIsOpen_data()
    {
        QTest::addColumn<EditHost::Kind>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("shown");

        // A key with a modifier comes after the modifier key's own press, which has no text: Control or
        // Shift without text leave the line edit's list as it is.
        QTest::newRow("line: Shift") << EditHost::Line << int(Qt::Key_Shift) << int(Qt::NoModifier) << true;
        // Unlike the line edit, the text edit closes its list on the bare press of Shift.
        QTest::newRow("text: Shift") << EditHost::Text << int(Qt::Key_Shift) << int(Qt::NoModifier) << false;
        QTest::newRow("line: Ctrl+Left") << EditHost::Line << int(Qt::Key_Left) << int(Qt::ControlModifier) << true;
        QTest::newRow("text: Ctrl+Left") << EditHost::Text << int(Qt::Key_Left) << int(Qt::ControlModifier) << false;
        QTest::newRow("line: arrow") << EditHost::Line << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("text: arrow") << EditHost::Text << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("line: Alt") << EditHost::Line << int(Qt::Key_N) << int(Qt::AltModifier) << false;
        QTest::newRow("text: Alt") << EditHost::Text << int(Qt::Key_N) << int(Qt::AltModifier) << false;
        QTest::newRow("line: number pad") << EditHost::Line << int(Qt::Key_1) << int(Qt::KeypadModifier) << false;
        QTest::newRow("text: number pad") << EditHost::Text << int(Qt::Key_1) << int(Qt::KeypadModifier) << false;
        // The letter makes the text a longer start of "Schnee", in either case. In the text edit
        // the Shift press has closed the list by then, so the letter has to open it again.
        QTest::newRow("line: Shift+letter") << EditHost::Line << int(Qt::Key_N) << int(Qt::ShiftModifier) << true;
        QTest::newRow("text: Shift+letter") << EditHost::Text << int(Qt::Key_N) << int(Qt::ShiftModifier) << true;
    }

    void otherKeysWhileTheListIsOpen()
    {
        QFETCH(EditHost::Kind, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        storeWeather({"Schnee"});
        EditHost host(kind);
        host.makeCompleter();
        QVERIFY(host.show());
        QTest::keyClicks(host.edit, QStringLiteral("Sch"));
        // The list must be open first; otherwise the rows that expect false would pass without
        // testing the key.
        QVERIFY(host.popupShown());

        QTest::keyClick(host.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(host.popupShown(), "shown");
    }

    void ctrlEOpensTheListWithoutTyping_data()
    {
        QTest::addColumn<EditHost::Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("current");

        // Unchanged, the line edit's prefix keeps the popup's current row, here none.
        QTest::newRow("line, empty") << EditHost::Line << "" << "";
        // With an empty prefix the text edit makes the first entry current.
        QTest::newRow("text, empty") << EditHost::Text << "" << "Hagel";
        QTest::newRow("line, typed") << EditHost::Line << "Sch" << "Schnee";
        QTest::newRow("text, typed") << EditHost::Text << "Sch" << "Schnee";
    }

    void ctrlEOpensTheListWithoutTyping()
    {
        QFETCH(EditHost::Kind, kind);
        QFETCH(QString, text);
        storeWeather({"Hagel", "Schnee"});
        EditHost host(kind);
        host.makeCompleter();
        QVERIFY(host.show());
        QTest::keyClicks(host.edit, text);
        // Typing "Sch" has already opened the list. Hidden here, it can be shown again only by
        // Ctrl+E.
        host.popup()->hide();

        QTest::keyClick(host.edit, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(host.popupShown());
        QTEST(host.current(), "current");
        QCOMPARE(host.text(), text);
    }

    // The popup shows an entry cut to 60 characters, but a pick inserts the full one. This entry
    // has 82 characters, so inserting the displayed text would lose the last 22.
    void lineEditTakesTheWholeEntry()
    {
        const QString entry = QStringLiteral("Schneeverwehungen an der Zufahrt Nord, Räumdienst bestellt, Zufahrt frei ab 10 Uhr");
        storeWeather({entry});
        EditHost host(EditHost::Line);
        host.makeCompleter();
        QVERIFY(host.show());
        QTest::keyClicks(host.edit, QStringLiteral("schnee"));
        QCOMPARE(host.current(), entry.left(60));

        // Return goes to the popup, which holds the current row, not to the edit. The typed
        // "schnee" is replaced as a whole, so the entry's capital letter comes in too.
        QTest::keyClick(host.popup(), Qt::Key_Return);
        QVERIFY(!host.popupShown());
        QCOMPARE(host.text(), entry);
        QVERIFY(documentModified);
    }

    void textEditReplacesTheParagraphBeforeTheCursor()
    {
        storeWeather({"Achse A\nAchse B", "Hagel"});
        EditHost host(EditHost::Text);
        host.makeCompleter();
        QVERIFY(host.show());
        host.textEdit->setPlainText(QStringLiteral("Lage:\nbei Ach ende"));
        QTextCursor cursor = host.textEdit->textCursor();
        // Position 13, right after "Ach": 6 characters for the first line with its break and 7 for
        // "bei Ach". textCursor() returns a copy, so the move takes effect only through
        // setTextCursor().
        cursor.setPosition(QStringLiteral("Lage:\nbei Ach").size());
        host.textEdit->setTextCursor(cursor);
        // Cleared after the text is set up, so that the flag checked at the end comes from the
        // pick.
        documentModified = false;

        // The button offers the suggestions of the word under the cursor.
        host.button()->click();
        QVERIFY(host.popupShown());
        QCOMPARE(host.completer()->completionPrefix(), QStringLiteral("Ach"));
        // A line break in an entry is shown as " | ", which keeps the entry in one row.
        QCOMPARE(host.current(), QStringLiteral("Achse A | Achse B"));

        QTest::keyClick(host.popup(), Qt::Key_Return);
        // The search used the word "Ach", but the replaced part runs from the start of the
        // paragraph to the cursor: "bei Ach" goes, while "Lage:" above and " ende" behind it stay.
        QCOMPARE(host.text(), QStringLiteral("Lage:\nAchse A\nAchse B ende"));
        // The cursor ends behind the inserted entry: 6 characters before it plus its 15 make
        // position 21.
        QCOMPARE(host.textEdit->textCursor().position(), QStringLiteral("Lage:\nAchse A\nAchse B").size());
        QVERIFY(documentModified);
    }

    // Switching the list off stops the offers of the text edit but not its learning. A line edit
    // whose list is off does neither, see lineEditWithoutList().
    void switchedOffTextEditStillLearns()
    {
        storeWeather({"Hagel"}, false);
        EditHost host(EditHost::Text);
        host.makeCompleter();
        QVERIFY(!host.completer()->isEnabled());
        QVERIFY(host.show());
        QVERIFY(host.button()->isHidden());

        QTest::keyClicks(host.edit, QStringLiteral("Hag"));
        QTest::keyClick(host.edit, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!host.popupShown());
        // With no popup to take it, Return starts a new paragraph.
        QTest::keyClick(host.edit, Qt::Key_Return);
        QTest::keyClicks(host.edit, QStringLiteral("el am Mittag "));
        QCOMPARE(host.text(), QStringLiteral("Hag\nel am Mittag "));

        // Losing the focus hands over the text. It is stored as one entry with its inner line
        // break, without the trailing blank, ahead of the older entry.
        host.other->setFocus();
        QVERIFY(host.button()->isHidden());
        QCOMPARE(SettingsFile().values(WeatherList), QStringList({"Hag\nel am Mittag", "Hagel"}));
    }

    void textEditHandsItsTextOnlyToItsCurrentList()
    {
        EditHost host(EditHost::Text);
        auto *first = new VLXCompleter(0, QStringLiteral("Erste"), 1, QString(), 1, host.textEdit);
        // Both list objects have the same text edit as parent. Once makeCompleter() has set the
        // second, the first must not receive the text, or it would be learned under two
        // categories.
        host.textEdit->setCompleter(first);
        host.makeCompleter();
        QVERIFY(host.show());
        QTest::keyClicks(host.edit, QStringLiteral("Nebel"));
        host.other->setFocus();

        const SettingsFile file;
        QCOMPARE(file.values(WeatherList), QStringList({"Nebel"}));
        // QSettings writes an array together with its "size" key, so the missing key shows that
        // nothing was stored for "Erste".
        QVERIFY(!file.contains(German + "/Erste/simple/values/size"));
    }

    void lineEditListLearnsWhenEditingEnds()
    {
        storeWeather({"Hagel"});
        EditHost host(EditHost::Line);
        host.makeCompleter();
        QVERIFY(host.show());
        // The blanks on both sides are cut before the text is stored, and the new entry goes to
        // the front.
        QTest::keyClicks(host.edit, QStringLiteral("  Graupel "));
        QTest::keyClick(host.popup(), Qt::Key_Escape);
        QTest::keyClick(host.edit, Qt::Key_Return);
        QCOMPARE(SettingsFile().values(WeatherList), QStringList({"Graupel", "Hagel"}));

        // Losing the focus is the second way to end the editing. Text set by code is learned as
        // well.
        host.lineEdit->setText(QStringLiteral("Tau"));
        host.other->setFocus();
        QCOMPARE(SettingsFile().values(WeatherList), QStringList({"Tau", "Graupel", "Hagel"}));
    }

    void lineEditWithoutList_data()
    {
        QTest::addColumn<int>("regIdx");
        QTest::addColumn<bool>("enabled");

        // Index -1 names no list, index 0 with the flag off names a stored one. The line edit
        // treats both alike and makes no list object.
        QTest::newRow("no list") << -1 << true;
        QTest::newRow("list switched off") << 0 << false;
    }

    void lineEditWithoutList()
    {
        QFETCH(int, regIdx);
        QFETCH(bool, enabled);
        storeWeather({"Schnee"}, enabled);
        EditHost host(EditHost::Line);
        host.makeCompleter(regIdx);
        QVERIFY(!host.completer());
        QVERIFY(host.show());
        QVERIFY(host.button()->isHidden());
        QTest::keyClicks(host.edit, QStringLiteral("Sch"));
        QTest::keyClick(host.edit, Qt::Key_E, Qt::ControlModifier);
        // click() works on a hidden button too, so the button's handler runs here with no list
        // object behind it.
        host.button()->click();
        QCOMPARE(host.text(), QStringLiteral("Sch"));
        host.other->setFocus();
        QCOMPARE(SettingsFile().values(WeatherList), QStringList({"Schnee"}));
    }

    void listSwitchedOnAgainTakesEffect()
    {
        storeWeather({"Schnee"}, false);
        EditHost host(EditHost::Line);
        host.makeCompleter();
        QVERIFY(!host.completer());
        QSettings().setValue(WeatherList + "/enabled", true);
        // The flag is looked at when the list is made, so createCompleter() has to run again after
        // the change. The category from makeCompleter() is still set.
        host.lineEdit->createCompleter();
        QVERIFY(host.completer());
        QVERIFY(host.show());
        QVERIFY(host.button()->isVisible());
    }

    void lineEditButton()
    {
        storeWeather({"Hagel", "Schnee"});
        EditHost host(EditHost::Line);
        host.makeCompleter();
        QVERIFY(host.show());
        QToolButton *button = host.button();
        QVERIFY(button->isVisible());
        QCOMPARE(button->arrowType(), Qt::DownArrow);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The button fills the height inside the frame. With a frame of 2 and an edit of 200 by 30
        // it has x 184, y 3, width 14 and height 25, so it ends at the lower frame.
        QCOMPARE(button->geometry(), QRect(host.edit->width() - 14 - frame, frame + 1, 14,
                                           host.edit->height() - 2 * frame - 1));
        // The padding keeps the text from running under the button. The comparison stops before
        // the number of pixels.
        QVERIFY(host.edit->styleSheet().startsWith(QStringLiteral(":enabled { padding-right: ")));

        host.lineEdit->setText(QStringLiteral("Sch"));
        button->click();
        QVERIFY(host.popupShown());
        QCOMPARE(host.completer()->completionPrefix(), QStringLiteral("Sch"));
        QCOMPARE(host.current(), QStringLiteral("Schnee"));

        host.popup()->hide();
        host.other->setFocus();
        QVERIFY(button->isHidden());
    }

    void textEditButton()
    {
        storeWeather({"Hagel"});
        EditHost host(EditHost::Text);
        host.makeCompleter();
        QVERIFY(host.show());
        QToolButton *button = host.button();
        QVERIFY(button->isVisible());
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // A square here: a text edit can be many lines high, so the button stays in the upper
        // right corner.
        QCOMPARE(button->geometry(), QRect(host.edit->width() - 14 - frame, frame + 1, 14, 14));

        // Switched off while focused, the button goes and the list is bypassed.
        host.textEdit->setCompleterEnabled(false);
        // One call switches the button, the list object and the popup. The focus has not moved, so
        // the button is hidden by the switch and not by leaving.
        QVERIFY(button->isHidden());
        QVERIFY(!host.completer()->isEnabled());
        QVERIFY(!host.popup()->isEnabled());
        host.textEdit->setCompleterEnabled(true);
        QVERIFY(button->isVisible());
        QVERIFY(host.popup()->isEnabled());

        host.other->setFocus();
        QVERIFY(button->isHidden());
    }
};

WL_TEST_MAIN(TestVLXCompleterEdits)
#include "tst_vlxcompleteredits.moc"
