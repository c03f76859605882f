/*
 * Tests a line edit for typed times, the validator that judges its text and the popup picker that
 * opens from it. Typed text stays raw until a read such as timeOrNull() rewrites it as two-digit
 * hour and minute. Opening the picker loads it from the edit; pressing OK emits the chosen time,
 * which the edit then shows. QTest runs each slot once per row of the table filled by the slot of
 * the same name ending in _data. Widgets are local to a test, but documentModified is a global, so
 * tests that check it set it to false first.
 */
#include "diary/document/diaryglobals.h"
#include "diary/editor/cwltimevalidator.h"
#include "diary/editor/vlxtimeedit.h"
#include "diary/editor/vlxtimepickerwidget.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QToolButton>

class TestVLXTimeEdit : public QObject
{
    Q_OBJECT

private:
    // Finds a picker button at any depth, including those nested in inner frames. A missing name
    // aborts the whole run through qFatal, so callers use the result without a null check.
    static QPushButton *button(QWidget *picker, const QString &name)
    {
        auto *found = picker->findChild<QPushButton *>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }

    // The names of the checked hour and minute buttons.
    static QStringList checkedButtons(QWidget *picker)
    {
        QStringList names;
        for (QPushButton *candidate : picker->findChildren<QPushButton *>()) {
            if (candidate->isChecked())
                names << candidate->objectName();
        }
        // Sorting makes the result independent of child order and puts the "pb_hour" name before
        // the "pb_time" name, which is the order the expected lists are written in.
        names.sort();
        return names;
    }

private slots:
    void validator_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("endOfDay");
        QTest::addColumn<bool>("acceptable");
        // An empty text counts as acceptable, as do extra leading zeros and a colon with no
        // minutes after it.
        for (const char *text : {"", "0", "23", "007:05", "9:", "12:59"})
            QTest::addRow("acceptable \"%s\"", text) << QString::fromLatin1(text) << false << true;
        // Both "24" and "24:00" belong here because the end-of-day flag is off. The last entry has
        // an Arabic-Indic digit, which must not pass as a number; it lies outside Latin-1, hence
        // fromUtf8.
        for (const char *text : {"24", "24:00", "2400", "12:60", ":05", "1a", "12:3:0", "+1", "-0", " 1", "1:٣"})
            QTest::addRow("invalid \"%s\"", text) << QString::fromUtf8(text) << false << false;
        // The flag adds hour 24 to the accepted range without taking away ordinary times such as
        // "0:00".
        for (const char *text : {"24", "24:", "24:00", "0:00"})
            QTest::addRow("end of day \"%s\"", text) << QString::fromLatin1(text) << true << true;
        // Hour 24 goes with minute zero alone, so 24:01 fails, and "2400" without a colon is still
        // no time.
        for (const char *text : {"24:01", "2400", "25"})
            QTest::addRow("end of day, invalid \"%s\"", text) << QString::fromLatin1(text) << true << false;
    }

    void validator()
    {
        QFETCH(QString, input);
        QFETCH(bool, endOfDay);
        QFETCH(bool, acceptable);
        CWlTimeValidator validator(nullptr);
        validator.setEndOfDayAllowed(endOfDay);
        QString text = input;
        int pos = text.size();
        // The verdict has to be one of the two extremes: a validator answering Intermediate for a
        // half-typed text would fail the row.
        QCOMPARE(validator.validate(text, pos), acceptable ? QValidator::Acceptable : QValidator::Invalid);
        // validate() takes both arguments by reference and could rewrite them, so the test checks
        // that text and cursor position come back unchanged.
        QCOMPARE(text, input);
        QCOMPARE(pos, input.size());
    }

    void typedTextReadsNormalised_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("midnightIsTime");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("shown");    // after the read
        QTest::newRow("hour") << "9" << false << QTime(9, 0) << "09:00";
        QTest::newRow("hour and minute") << "9:7" << false << QTime(9, 7) << "09:07";
        QTest::newRow("midnight") << "0" << false << QTime(0, 0, 0) << "00:00";
        QTest::newRow("open colon") << "7:" << false << QTime(7, 0) << "07:00";
        QTest::newRow("leading zeros") << "007" << false << QTime(7, 0) << "07:00";
        QTest::newRow("largest") << "23:59" << false << QTime(23, 59) << "23:59";
        // The end of the day comes back as 00:00, because QTime has no hour 24. The field then
        // shows "00:00" and the typed "24:00" is gone.
        QTest::newRow("end of the day") << "24:00" << true << QTime(0, 0) << "00:00";
        QTest::newRow("end of the day, hour only") << "24" << true << QTime(0, 0) << "00:00";
    }

    void typedTextReadsNormalised()
    {
        QFETCH(QString, typed);
        QFETCH(bool, midnightIsTime);
        QFETCH(QTime, time);
        QFETCH(QString, shown);
        VLXTimeEdit edit;
        edit.setMidnightIsTime(midnightIsTime);
        QTest::keyClicks(&edit, typed);
        // This check has to come before the first read, since reading replaces the text: "9:7"
        // stays as typed here and becomes "09:07" after timeOrNull().
        QCOMPARE(edit.text(), typed);
        QVERIFY(edit.isTextReadable());
        QCOMPARE(edit.timeOrNull(), time);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.time(), time);
        // The Qt property must give the same value as the getter, for code that reaches the field
        // by property name.
        QCOMPARE(edit.property("time").toTime(), time);
    }

    void emptyOrUnacceptableFieldReadsAsDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("not acceptable") << "25:00";
    }

    void emptyOrUnacceptableFieldReadsAsDefault()
    {
        QFETCH(QString, text);
        VLXTimeEdit edit;
        edit.setText(text);
        // With no time held, time() returns 00:00:10. The ten seconds tell an empty field apart
        // from a real midnight, while timeOrNull() reports the same state as a null time.
        QCOMPARE(edit.time(), QTime(0, 0, 10));
        QVERIFY(edit.timeOrNull().isNull());
        QCOMPARE(edit.text(), text);
    }

    void typedKeysAreNeverRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("midnightIsTime");
        // Refusing keys would be harmful here: dropping the two zeros would leave "24", which
        // reads as midnight in this mode. In the "7:60" row, dropping the zero would leave "7:6",
        // read as 07:06.
        QTest::newRow("2400") << "2400" << true;
        QTest::newRow("24:00 where midnight is no time") << "24:00" << false;
        QTest::newRow("7:60") << "7:60" << false;
        QTest::newRow("letters among digits") << "2a4:6x0:5" << false;
        QTest::newRow("seconds") << "7:30:00" << false;
    }

    // Every key stays, so that the rest never forms another time; the whole text is what is judged, and reading it
    // gives the time the field held before.
    void typedKeysAreNeverRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, midnightIsTime);
        VLXTimeEdit edit;
        edit.setMidnightIsTime(midnightIsTime);
        // Gives the field a time to fall back on; without one, unreadable text reads as the
        // 00:00:10 default. Selecting all then lets the first key replace "16:00" instead of
        // adding to it.
        edit.setTime(QTime(16, 0));
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), typed);
        QVERIFY(!edit.isTextReadable());
        QCOMPARE(edit.time(), QTime(16, 0));
        QCOMPARE(edit.timeOrNull(), QTime(16, 0));
        QCOMPARE(edit.text(), typed);
    }

    void leavingWithUnreadableTextWarnsAndTakesTheFocusBack()
    {
        tests::ScriptedDialogs dialogs;
        // The reply is set up before the focus moves, because the warning appears while the test
        // is waiting further down.
        dialogs.answer(QMessageBox::Ok);
        QWidget form;
        auto *edit = new VLXTimeEdit(&form);
        auto *after = new QLineEdit(&form);
        form.show();
        form.activateWindow();
        // Focus checks need an active window; until then QApplication::focusWidget() does not
        // report the field.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("2400"));
        QTest::keyClick(edit, Qt::Key_Tab);
        // Tab first moves the focus on as usual. The warning and the return of the focus come
        // later from the event loop, so those two are awaited with QTRY_COMPARE rather than
        // compared at once.
        QCOMPARE(QApplication::focusWidget(), after);
        QTRY_COMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Warnung"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Sie haben eine ungültigen Wert eingegeben."));
        QCOMPARE(dialogs.last().message.parent, edit);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), QStringLiteral("2400"));
    }

    void setTimeShowsHoursAndMinutes_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("midnightIsTime");
        QTest::addColumn<QString>("shown");
        QTest::newRow("five past midnight") << QTime(0, 5) << false << "00:05";
        QTest::newRow("null") << QTime() << false << "";
        QTest::newRow("invalid") << QTime(25, 0) << false << "";
        // Midnight clears the field unless midnightIsTime is set, whereas 00:05 is shown in either
        // case of an hour of zero that has minutes. A null time clears the field in both modes.
        QTest::newRow("midnight") << QTime(0, 0) << false << "";
        QTest::newRow("empty field sentinel") << QTime(0, 0, 10) << false << "";
        QTest::newRow("last minute, seconds dropped") << QTime(23, 59, 59) << false << "23:59";
        QTest::newRow("midnight is a time") << QTime(0, 0) << true << "00:00";
        QTest::newRow("null where midnight is a time") << QTime() << true << "";
    }

    void setTimeShowsHoursAndMinutes()
    {
        QFETCH(QTime, time);
        QFETCH(bool, midnightIsTime);
        QFETCH(QString, shown);
        VLXTimeEdit edit;
        edit.setMidnightIsTime(midnightIsTime);
        // Starts from a filled field, so that an expected empty text proves setTime cleared it.
        edit.setText(QStringLiteral("12:00"));
        // setProperty() returns true only for a declared property; a wrong name would create a
        // dynamic one and return false.
        QVERIFY(edit.setProperty("time", time));
        QCOMPARE(edit.text(), shown);
    }

    void buttonSitsInTheRightEnd()
    {
        VLXTimeEdit edit;
        edit.resize(120, 24);
        edit.show();
        auto *arrow = edit.findChild<QToolButton *>();
        QVERIFY(arrow);
        const int frame = arrow->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        // The button is 14 wide and keeps clear of the style's frame. With a frame of 2 this gives
        // x = 104, y = 3 and a height of 19.
        QCOMPARE(arrow->geometry(), QRect(120 - 14 - frame, frame + 1, 14, 24 - 2 * frame - 1));
        QCOMPARE(arrow->arrowType(), Qt::DownArrow);
        // Tab passes it by.
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
    }

    void keysOpenThePickerBelowTheField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    }

    void keysOpenThePickerBelowTheField()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        VLXTimeEdit edit;
        edit.show();
        edit.setText(QStringLiteral("14:22"));
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto *picker = edit.findChild<VLXTimePickerWidget *>();
        QVERIFY(picker && picker->isVisible());
        // Below the field, give or take the frame the platform puts around a top-level edit.
        QVERIFY((picker->pos() - edit.mapToGlobal(QPoint(0, edit.height()))).manhattanLength() <= 4);
        // Minute 22 is marked as 20. The inner parentheses keep the comma of the braced list from
        // splitting the macro's arguments.
        QCOMPARE(checkedButtons(picker), (QStringList{"pb_hour14", "pb_time20"}));
        QTest::keyClick(picker, Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
        // Escape must not write the rounded 14:20 back into the field.
        QCOMPARE(edit.text(), QStringLiteral("14:22"));
    }

    void pickerRoundsToFiveMinutes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QTime>("held");
        QTest::newRow("08:57") << "8:57" << QStringList{"pb_hour8", "pb_time55"} << QTime(8, 55);
        // The nearest multiple of five to 58 is 60, which would turn the hour to 9, so the minute
        // is held at 55. Elsewhere plain rounding applies: 22 goes to 20 and 23 to 25.
        QTest::newRow("08:58 stays in its hour") << "08:58" << QStringList{"pb_hour8", "pb_time55"} << QTime(8, 55);
        QTest::newRow("08:59") << "08:59" << QStringList{"pb_hour8", "pb_time55"} << QTime(8, 55);
        QTest::newRow("08:02") << "08:02" << QStringList{"pb_hour8", "pb_time00"} << QTime(8, 0);
        QTest::newRow("14:22") << "14:22" << QStringList{"pb_hour14", "pb_time20"} << QTime(14, 20);
        QTest::newRow("14:23") << "14:23" << QStringList{"pb_hour14", "pb_time25"} << QTime(14, 25);
        QTest::newRow("empty field") << "" << QStringList{"pb_hour0", "pb_time00"} << QTime(0, 0);
    }

    void pickerRoundsToFiveMinutes()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, checked);
        QFETCH(QTime, held);
        VLXTimeEdit edit;
        edit.setText(text);
        edit.show();
        QVERIFY(!edit.findChild<VLXTimePickerWidget *>());   // made at its first opening
        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        auto *picker = edit.findChild<VLXTimePickerWidget *>();
        QVERIFY(picker);
        // An earlier choice is replaced at every opening.
        picker->setTime(QTime(21, 40));
        // Hiding presses neither button, so 21:40 stays in the picker while the edit keeps its
        // text. The second opening has to overwrite it.
        picker->hide();

        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        // The picker is created once and reused, so its state outlives a closing.
        QCOMPARE(edit.findChild<VLXTimePickerWidget *>(), picker);
        QVERIFY(picker->isVisible());
        QCOMPARE(checkedButtons(picker), checked);
        QCOMPARE(picker->time(), held);
        // An empty edit reads as 00:00:10, and those ten seconds must not end up in the picked
        // time.
        QCOMPARE(picker->time().second(), 0);
    }

    void pickerIsAFixedPopupOfTheEdit()
    {
        VLXTimeEdit edit;
        edit.show();
        // The name is taken when the edit is made, before a form gives it a tool tip.
        edit.setToolTip(QStringLiteral("Beginn der Baubegehung"));
        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        auto *picker = edit.findChild<VLXTimePickerWidget *>();
        QVERIFY(picker);
        QCOMPARE(picker->parentWidget(), &edit);
        QCOMPARE(picker->windowType(), Qt::Popup);
        QCOMPARE(picker->windowTitle(), QStringLiteral("Uhrzeit auswählen"));
        QCOMPARE(picker->minimumSize(), QSize(360, 112));
        QCOMPARE(picker->maximumSize(), QSize(360, 112));
        QVERIFY(picker->isModal());
        // Positions are relative to the parent widget. Hour 18 starts at 179 and is 31 wide, one
        // pixel off an even grid of 30, so a uniform layout would fail here.
        QCOMPARE(button(picker, "pb_hour18")->geometry(), QRect(179, 20, 31, 20));
        QCOMPARE(button(picker, "pb_hour23")->geometry(), QRect(330, 20, 30, 20));
        QCOMPARE(button(picker, "pb_time45")->geometry(), QRect(180, 20, 60, 20));
        QCOMPARE(button(picker, "pb_time45")->parentWidget()->objectName(), QStringLiteral("frame"));
        // Compared character by character, so the tab and the spacing inside the style sheet
        // count.
        QCOMPARE(button(picker, "pb_hour5")->styleSheet(),
                 QStringLiteral(":checked { background-color: blue; \tcolor: white;}"));
        QCOMPARE(button(picker, "pb_hour5")->font().family(), QStringLiteral("Arial"));
        QVERIFY(button(picker, "pb_hour5")->font().bold());
        VLXTimePickerWidget plain;
        QCOMPARE(plain.windowTitle(), QStringLiteral("Dialog"));
    }

    void hourKeepsTheMinuteAndMinuteTheHour()
    {
        VLXTimePickerWidget picker;
        // The picker starts at 08:55 after rounding. Clicking 35 and then 17 gives 17:35, and
        // clicking 05 gives 17:05, so neither group resets the other.
        picker.setTime(QTime(8, 57));
        picker.show();
        QTest::mouseClick(button(&picker, "pb_time35"), Qt::LeftButton);
        QTest::mouseClick(button(&picker, "pb_hour17"), Qt::LeftButton);
        QCOMPARE(picker.time(), QTime(17, 35));
        QTest::mouseClick(button(&picker, "pb_time05"), Qt::LeftButton);
        QCOMPARE(picker.time(), QTime(17, 5));
        // One hour and one minute marked.
        QCOMPARE(checkedButtons(&picker), (QStringList{"pb_hour17", "pb_time05"}));
        // The style sheet takes: checked buttons are blue, the others are not.
        const auto blueness = [](QPushButton *hourButton) {
            // Samples a point near the corner, away from the label. Blue minus red is close to 0
            // for a grey button and 255 for pure blue, which leaves room for the limits of 50 and
            // 100.
            const QColor pixel = hourButton->grab().toImage().pixelColor(3, 3);
            return pixel.blue() - pixel.red();
        };
        QVERIFY(blueness(button(&picker, "pb_hour17")) > 100);
        QVERIFY(blueness(button(&picker, "pb_hour16")) < 50);
        // A null time is ignored and the earlier choice stays.
        picker.setTime(QTime());
        QCOMPARE(picker.time(), QTime(17, 5));
    }

    void okHandsTheTimeToTheEdit_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QTime>("picked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("17:05") << "pb_hour17" << "pb_time05" << QTime(17, 5) << "17:05";
        // The picker does emit 00:00; it is the edit that shows midnight as empty, as
        // midnightIsTime is not set here.
        QTest::newRow("midnight empties the field") << "pb_hour0" << "pb_time00" << QTime(0, 0) << "";
    }

    void okHandsTheTimeToTheEdit()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QTime, picked);
        QFETCH(QString, shown);
        VLXTimeEdit edit;
        edit.setText(QStringLiteral("9"));
        edit.show();
        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        auto *picker = edit.findChild<VLXTimePickerWidget *>();
        // The spy can be attached only after the first opening, because the picker does not exist
        // before it.
        QSignalSpy ok(picker, &VLXTimePickerWidget::okClicked);
        QTest::mouseClick(button(picker, hour), Qt::LeftButton);
        QTest::mouseClick(button(picker, minute), Qt::LeftButton);
        // Cleared after the hour and minute clicks, so that a true value afterwards can come only
        // from pressing OK.
        documentModified = false;
        QTest::mouseClick(button(picker, "pushButtonOK"), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(0).toTime(), picked);
        QVERIFY(documentModified);
        QVERIFY(!picker->isVisible());
        QCOMPARE(edit.text(), shown);
    }

    void cancelLeavesTheEditAsRead()
    {
        VLXTimeEdit edit;
        edit.setText(QStringLiteral("7:5"));
        edit.show();
        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        auto *picker = edit.findChild<VLXTimePickerWidget *>();
        QSignalSpy ok(picker, &VLXTimePickerWidget::okClicked);
        QTest::mouseClick(button(picker, "pb_hour17"), Qt::LeftButton);
        documentModified = false;
        QTest::mouseClick(button(picker, "pushButtonCancel"), Qt::LeftButton);
        QVERIFY(!picker->isVisible());
        QCOMPARE(ok.count(), 0);
        QVERIFY(!documentModified);
        // Opening the picker reads the edit, which turns "7:5" into "07:05". Cancelling drops the
        // picked hour 17 but does not bring the raw text back.
        QCOMPARE(edit.text(), QStringLiteral("07:05"));

        // Closing by the title bar is a cancel too.
        QTest::mouseClick(edit.findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(picker->isVisible());
        picker->close();
        // The spy has been counting since the first opening, so zero covers both the Cancel button
        // and the closing.
        QCOMPARE(ok.count(), 0);
        QCOMPARE(edit.text(), QStringLiteral("07:05"));
    }

    void okWithAnUnchangedTimeStillMarksTheDocument()
    {
        // No edit is involved, so the picker itself must set documentModified, even when the time
        // is the one it was given.
        VLXTimePickerWidget picker;
        picker.setTime(QTime(10, 30));
        picker.show();
        documentModified = false;
        QSignalSpy ok(&picker, &VLXTimePickerWidget::okClicked);
        QTest::mouseClick(button(&picker, "pushButtonOK"), Qt::LeftButton);
        QCOMPARE(ok.count(), 1);
        QCOMPARE(ok.first().at(0).toTime(), QTime(10, 30));
        QVERIFY(documentModified);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp has its
// meta-object code compiled in the same file.
WL_TEST_MAIN(TestVLXTimeEdit)
#include "tst_vlxtimeedit.moc"
