/*
 * Checks a date field that reads its date from the typed text and falls back on the last date held
 * when the text is no date. Leaving the field either writes a readable date in its long form or
 * queues a warning and brings the focus back. The warning comes from the event loop, so the tests
 * process events before they look at the boxes that ScriptedDialogs recorded. A calendar, made at
 * its first opening and then kept, writes the picked day into the same text. documentModified is
 * shared state: a pick sets it, while loading, reading and reformatting do not.
 */
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxdateedit.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <memory>

// A date field between two line edits in a shown, active window, as in a form left by Tab and Backtab.
struct FieldRow {
    // Must stay the first member: members are set up in the order of their declaration, and the
    // three edits take this window as their parent. It also deletes them.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    VLXDateEdit *edit = new VLXDateEdit(&window);
    QLineEdit *after = new QLineEdit(&window);

    FieldRow()
    {
        // With this order Tab leaves the field towards after and Backtab towards before.
        QWidget::setTabOrder(before, edit);
        QWidget::setTabOrder(edit, after);
        window.show();
        window.activateWindow();
    }

    // A widget gets the focus only in an active window, so tests that move the focus wait here
    // first.
    bool isActive() { return QTest::qWaitForWindowActive(&window); }
};

class TestVLXDateEdit : public QObject
{
    Q_OBJECT

private:
    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    // Null until the calendar has been opened once, so it has to be looked up after the first
    // opening.
    static QCalendarWidget *calendar(VLXDateEdit &edit) { return edit.findChild<QCalendarWidget *>(); }

    // Looks among the direct children, since the calendar, once made, is also below the edit and
    // brings tool buttons of its own.
    static QToolButton *arrow(VLXDateEdit &edit)
    {
        return edit.findChild<QToolButton *>(QStringLiteral("toolButtonPopup"), Qt::FindDirectChildrenOnly);
    }

    // The boxes shown so far must be exactly the expected number of format warnings for edit.
    static void verifyWarnings(const tests::ScriptedDialogs &dialogs, int count, QWidget *edit)
    {
        // The count comes first: with no recorded box the loop would check nothing. A failed
        // QCOMPARE leaves only this helper; the caller goes on, though the test is marked as
        // failed.
        QCOMPARE(dialogs.calls().size(), count);
        for (const tests::RecordedDialog &call : dialogs.calls()) {
            QCOMPARE(call.kind, tests::RecordedDialog::Message);
            QCOMPARE(call.message.icon, QMessageBox::Warning);
            QCOMPARE(call.message.parent, edit);
            QCOMPARE(call.message.title, QStringLiteral("Format-Fehler"));
            QCOMPARE(call.message.text,
                     QStringLiteral("Das eingegebene Datum ist nicht korrekt. Bitte verwenden Sie das Format TT.MM.JJJJ!"));
            QCOMPARE(call.message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

private slots:
    void init() { documentModified = false; }

    void readsShortAndLongYears_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("short year") << "1.2.13" << QDate(2013, 2, 1);
        // Two-digit years are counted from 2000: 13 is 2013, 99 is 2099 and 00 is 2000. QDate's
        // own reading of a two-digit year gives 1913 and 1999 by default. A year of four digits is
        // taken as written.
        QTest::newRow("short year 99 is 2099") << "31.12.99" << QDate(2099, 12, 31);
        QTest::newRow("short year 00") << "5.3.00" << QDate(2000, 3, 5);
        QTest::newRow("short, leading zeros") << "01.02.13" << QDate(2013, 2, 1);
        QTest::newRow("long year") << "1.2.2013" << QDate(2013, 2, 1);
        QTest::newRow("long year before 2000 kept") << "1.2.1999" << QDate(1999, 2, 1);
        QTest::newRow("long form as written") << "20.11.2014" << QDate(2014, 11, 20);
        QTest::newRow("leap day, long") << "29.2.2016" << QDate(2016, 2, 29);
        QTest::newRow("leap day, short") << "29.2.16" << QDate(2016, 2, 29);
    }

    void readsShortAndLongYears()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        tests::ScriptedDialogs dialogs;
        VLXDateEdit edit;
        edit.setText(text);
        // The three ways to read must agree: the plain getter, the one that can return null, and
        // the Qt property.
        QCOMPARE(edit.date(), date);
        QCOMPARE(edit.dateOrNull(), date);
        QCOMPARE(edit.property("date").toDate(), date);
        // Reading does not rewrite the text: "1.2.13" stays short as long as the field is not
        // left.
        QCOMPARE(edit.text(), text);
        QVERIFY(!documentModified);
        // A warning would be shown from the event loop, so the absence of boxes proves something
        // only after the events have run.
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void setDateWritesLongFormAndLeavesTheDocumentUnchanged_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << QDate(2014, 11, 20) << "20.11.2014";
        QTest::newRow("single-digit day and month") << QDate(2013, 2, 1) << "01.02.2013";
        QTest::newRow("null is today") << QDate() << today();
        // 30 February makes an invalid QDate, which is treated like a null one.
        QTest::newRow("invalid is today") << QDate(2014, 2, 30) << today();
    }

    // As a form or a table loads a stored date: loading is no change.
    void setDateWritesLongFormAndLeavesTheDocumentUnchanged()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        VLXDateEdit edit;
        edit.setDate(date);
        QCOMPARE(edit.text(), shown);
        QVERIFY(!documentModified);

        // Also through the property.
        QVERIFY(edit.setProperty("date", date));
        // setProperty() returns true only for a property the class declares, so the check above
        // fails if "date" is missing and would merely become a dynamic property.
        QCOMPARE(edit.text(), shown);
        QVERIFY(!documentModified);
    }

    void unreadableTextIsKeptAndReadsAsTheDateHeldBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("held");    // a date was shown before the text was typed
        QTest::newRow("no such day") << "32.1.2013" << true;
        QTest::newRow("no such month") << "1.13.13" << true;
        // The valid start "3.1.27" is not accepted on its own: the whole text must be a date.
        QTest::newRow("a word after the date") << "3.1.27Nebel" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("letters, nothing held") << "abc" << false;
    }

    // Reading never writes: the text stays for the user to mend, and whoever reads gets what the field held.
    void unreadableTextIsKeptAndReadsAsTheDateHeldBefore()
    {
        QFETCH(QString, text);
        QFETCH(bool, held);
        tests::ScriptedDialogs dialogs;
        VLXDateEdit edit;
        const QDate before(2026, 3, 2);
        if (held)
            edit.setDate(before);
        documentModified = false;
        // Set after setDate(), so the field holds 2 March 2026 while it shows something else.
        edit.setText(text);

        QVERIFY(!edit.isTextReadable());
        QCOMPARE(edit.date(), held ? before : QDate::currentDate());
        QCOMPARE(edit.property("date").toDate(), held ? before : QDate::currentDate());
        // dateOrNull() returns null for an empty text; for other unreadable text it gives what
        // date() gives. So "" reads as null, "32.1.2013" as 2 March 2026, and "abc" in a new field
        // as today.
        QCOMPARE(edit.dateOrNull(), text.isEmpty() ? QDate() : held ? before : QDate::currentDate());
        QCOMPARE(edit.text(), text);
        QVERIFY(!documentModified);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    // A readable date read once is what an unreadable text later reads as.
    void lastReadDateIsHeld()
    {
        VLXDateEdit edit;
        edit.setDate(QDate(2026, 3, 2));
        edit.setText(QStringLiteral("4.3.26"));
        QCOMPARE(edit.date(), QDate(2026, 3, 4));
        edit.setText(QStringLiteral("4.3."));
        // "4.3." has no year and can't be read. The answer is 4 March, taken over when "4.3.26"
        // was read, not 2 March from setDate().
        QCOMPARE(edit.date(), QDate(2026, 3, 4));
    }

    void leavingWithUnreadableTextWarnsOnceAndTakesTheFocusBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("Tab") << "3.1.27Nebel" << int(Qt::Key_Tab);
        QTest::newRow("Backtab") << "32.1.2013" << int(Qt::Key_Backtab);
        // An emptied field is warned about on leaving, just like a wrong date, although
        // dateOrNull() accepts it.
        QTest::newRow("emptied") << "" << int(Qt::Key_Tab);
    }

    void leavingWithUnreadableTextWarnsOnceAndTakesTheFocusBack()
    {
        QFETCH(QString, text);
        QFETCH(int, leaveKey);
        tests::ScriptedDialogs dialogs;
        // The answer has to be ready before the box appears, and there is one for the one box
        // expected.
        dialogs.answer(QMessageBox::Ok);
        FieldRow form;
        QVERIFY(form.isActive());
        VLXDateEdit *edit = form.edit;
        QLineEdit *after = form.after;
        edit->setDate(QDate(2026, 3, 2));
        edit->setFocus();
        edit->setText(text);
        // Asked again while the warning is pending, as a form's fields are read on leaving: still one box.
        QTest::keyClick(edit, Qt::Key(leaveKey));
        // The key press has already run the check once. This call finds the text unreadable again
        // but must not queue a second box.
        QVERIFY(!edit->checkText());
        // The box is not shown inside the key press or checkText(); it waits for the event loop,
        // which QTRY_COMPARE runs next.
        QVERIFY(dialogs.calls().isEmpty());

        QTRY_COMPARE(dialogs.calls().size(), 1);
        verifyWarnings(dialogs, 1, edit);
        // The key moved the focus to a neighbour. After the box it returns to the field, where the
        // wrong text still stands.
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->date(), QDate(2026, 3, 2));

        // Mended, the field is left without a word.
        edit->setText(QStringLiteral("4.3.26"));
        QTest::keyClick(edit, Qt::Key_Tab);
        // Gives a late warning the chance to appear before the count is compared again.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(QApplication::focusWidget(), after);
    }

    void leavingWithReadableTextShowsTheLongForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leaveKey");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short year, Tab") << "3.1.27" << int(Qt::Key_Tab) << "03.01.2027";
        // A year of four digits is not yet the long form: day and month are padded too.
        QTest::newRow("long year, Backtab") << "1.2.2013" << int(Qt::Key_Backtab) << "01.02.2013";
        QTest::newRow("long form already") << "31.12.2099" << int(Qt::Key_Tab) << "31.12.2099";
    }

    // Once the field is left; the calendar opened over it is no leaving, and loading or showing is no change.
    void leavingWithReadableTextShowsTheLongForm()
    {
        QFETCH(QString, text);
        QFETCH(int, leaveKey);
        QFETCH(QString, shown);
        tests::ScriptedDialogs dialogs;
        FieldRow form;
        QVERIFY(form.isActive());
        QLineEdit *before = form.before;
        VLXDateEdit *edit = form.edit;
        QLineEdit *after = form.after;
        edit->setFocus();
        edit->setText(text);

        // The open calendar takes the focus from the edit. That must not count as leaving, or
        // "3.1.27" would already turn into "03.01.2027" here.
        QTest::keyClick(edit, Qt::Key_F4);
        auto *calendar = edit->findChild<QCalendarWidget *>();
        QTRY_VERIFY(calendar && calendar->isVisible());
        QCOMPARE(edit->text(), text);
        QTest::keyClick(calendar, Qt::Key_Escape);
        // The focus has to be back in the edit before the next key, so that this key really leaves
        // it.
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), text);

        QTest::keyClick(edit, Qt::Key(leaveKey));
        QTRY_COMPARE(QApplication::focusWidget(), leaveKey == Qt::Key_Tab ? after : before);
        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->date(), QDate::fromString(shown, QStringLiteral("dd.MM.yyyy")));
        // The long form changes how the date looks, not its value, so the document stays
        // unmodified.
        QVERIFY(!documentModified);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void aTableCellLeavesTheCheckToItsTable()
    {
        tests::ScriptedDialogs dialogs;
        QWidget form;
        auto *edit = new VLXDateEdit(&form);
        auto *after = new QLineEdit(&form);
        // Switches off the check on leaving, so "abc" brings neither a box nor the focus back.
        edit->setChecksOnLeaving(false);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        edit->setText(QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
        QCOMPARE(QApplication::focusWidget(), after);
    }

    void dateOrNullTakesEmptyTextSilently()
    {
        tests::ScriptedDialogs dialogs;
        VLXDateEdit edit;
        // A new field is empty and holds no date. dateOrNull() does not fill in today, whereas
        // setDate() with a null date writes it.
        QVERIFY(edit.dateOrNull().isNull());
        QCOMPARE(edit.text(), QString());
        QVERIFY(!documentModified);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void warningOfADeletedFieldIsDropped()
    {
        tests::ScriptedDialogs dialogs;
        // Held by a pointer so that the field can be destroyed before the queued warning is due.
        auto edit = std::make_unique<VLXDateEdit>();
        edit->setText(QStringLiteral("abc"));
        // Queues the warning. The field it belongs to is gone once reset() has run, so the pending
        // call must be dropped with it.
        QVERIFY(!edit->checkText());
        edit.reset();
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void arrowButtonSitsInTheRightEnd()
    {
        VLXDateEdit edit;
        edit.resize(120, 24);
        edit.show();
        QToolButton *button = arrow(edit);
        QVERIFY(button);
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // With a frame of 2 the button has x 104, y 3, width 14 and height 19: it ends at 118 and
        // at 22, right at the frame on both sides.
        QCOMPARE(button->geometry(), QRect(120 - 14 - frame, frame + 1, 14, 24 - 2 * frame - 1));
        QCOMPARE(button->arrowType(), Qt::DownArrow);
        // A child widget takes over its parent's cursor, which in a line edit is the text beam, so
        // the button needs one of its own.
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(button->isVisible());
        // Tab passes it by.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    void arrowButtonOpensTheCalendarOnTheDateRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("selected");
        QTest::newRow("readable") << "20.11.14" << QDate(2014, 11, 20);
        QTest::newRow("unreadable: the date held") << "abc" << QDate(2014, 11, 1);
    }

    void arrowButtonOpensTheCalendarOnTheDateRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, selected);
        tests::ScriptedDialogs dialogs;
        VLXDateEdit edit;
        edit.show();
        // The order decides the second row: setDate() gives the date to hold, then "abc" replaces
        // the shown text, and the calendar opens on 1 November.
        edit.setDate(QDate(2014, 11, 1));
        edit.setText(text);
        QVERIFY(!calendar(edit));   // made at its first opening

        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        // The calendar is a child of the edit and is deleted with it, yet it opens as a window of
        // its own. The popup type makes it close on a click outside.
        QVERIFY(popup->isWindow());
        QCOMPARE(popup->windowType(), Qt::Popup);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Datum auswählen"));
        QCOMPARE(popup->selectedDate(), selected);
        QCOMPARE(popup->selectionMode(), QCalendarWidget::SingleSelection);
        QCOMPARE(popup->size(), popup->sizeHint());
        // What was typed waits to be mended or replaced by a pick.
        QCOMPARE(edit.text(), text);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void keysOpenTheCalendarAndPickADay_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }

    void keysOpenTheCalendarAndPickADay()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        VLXDateEdit edit;
        edit.show();
        edit.setDate(QDate(2014, 11, 20));
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup && popup->isVisible());
        // Below the field, give or take the frame the platform puts around a top-level edit.
        QVERIFY((popup->pos() - edit.mapToGlobal(QPoint(0, edit.height()))).manhattanLength() <= 4);
        QCOMPARE(edit.text(), QStringLiteral("20.11.2014"));

        // The next day by key, taken with Return.
        auto *days = popup->findChild<QTableView *>();
        // The keys go to the table inside the calendar, the widget that shows the days and takes
        // the keyboard.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit.text(), QStringLiteral("21.11.2014"));

        // Escape closes it and changes nothing.
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Closing hides the calendar without deleting it, so days still points to the table in
        // use.
        QVERIFY(popup->isVisible());
        // Moves the calendar's selection to the 22nd. Escape has to discard that, so the text
        // keeps the 21st.
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit.text(), QStringLiteral("21.11.2014"));
    }

    void clickedDayIsWrittenAndClosesTheCalendar()
    {
        VLXDateEdit edit;
        edit.show();
        edit.setText(QStringLiteral("1.11.2014"));
        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup->isVisible());
        // Cleared after the opening, so that the flag checked below comes from the pick.
        documentModified = false;

        // The 20th is shown once in a month page.
        auto *days = popup->findChild<QTableView *>();
        QVERIFY(days);
        QModelIndex day;
        // Beside November the page shows the last days of October and the first of December, so no
        // second "20" turns up among the days. The outer loop ends once the cell is found.
        for (int row = 0; row < days->model()->rowCount() && !day.isValid(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex index = days->model()->index(row, column);
                if (index.data().toString() == QLatin1String("20"))
                    day = index;
            }
        }
        QVERIFY(day.isValid());
        // visualRect() gives viewport coordinates, so the mouse events go to the viewport and not
        // to the table.
        const QPoint centre = days->visualRect(day).center();
        QTest::mousePress(days->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(days->viewport(), Qt::LeftButton, Qt::NoModifier, centre);

        QCOMPARE(edit.text(), QStringLiteral("20.11.2014"));
        // A pick is a change by the user and marks the document, unlike setDate() called by code.
        QVERIFY(documentModified);
        QVERIFY(!popup->isVisible());
    }

    void escapeAndAClickElsewhereCloseTheCalendar()
    {
        QWidget form;
        form.resize(300, 200);
        auto *edit = new VLXDateEdit(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        edit->setText(QStringLiteral("20.11.2014"));
        QTest::mouseClick(arrow(*edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(*edit);
        QVERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("20.11.2014"));

        QTest::mouseClick(arrow(*edit), Qt::LeftButton);
        // The second opening shows the same calendar object; a new one for each opening would
        // leave the old ones as children of the edit.
        QCOMPARE(calendar(*edit), popup);
        QVERIFY(popup->isVisible());
        // The point lies above and to the left of the popup. An open popup receives clicks outside
        // it as well and closes on them, here without changing the text.
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit->text(), QStringLiteral("20.11.2014"));
    }
};

WL_TEST_MAIN(TestVLXDateEdit)
#include "tst_vlxdateedit.moc"
