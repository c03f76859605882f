#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxdateedit.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QCalendarWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <memory>

class TestVLXDateEdit : public QObject
{
    Q_OBJECT

private:
    static QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    static QCalendarWidget *calendar(VLXDateEdit &edit) { return edit.findChild<QCalendarWidget *>(); }

    static QToolButton *arrow(VLXDateEdit &edit)
    {
        return edit.findChild<QToolButton *>(QStringLiteral("toolButtonPopup"), Qt::FindDirectChildrenOnly);
    }

    // The boxes shown so far must be exactly the expected number of format warnings for edit.
    static void verifyWarnings(const tests::ScriptedDialogs &dialogs, int count, QWidget *edit)
    {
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
        QCOMPARE(edit.date(), date);
        QCOMPARE(edit.dateOrNull(), date);
        QCOMPARE(edit.property("date").toDate(), date);
        QCOMPARE(edit.text(), text);
        QVERIFY(!documentModified);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void setDateWritesLongFormAndMarksTheDocument_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date") << QDate(2014, 11, 20) << "20.11.2014";
        QTest::newRow("single-digit day and month") << QDate(2013, 2, 1) << "01.02.2013";
        QTest::newRow("null is today") << QDate() << today();
        QTest::newRow("invalid is today") << QDate(2014, 2, 30) << today();
    }

    void setDateWritesLongFormAndMarksTheDocument()
    {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        VLXDateEdit edit;
        edit.setDate(date);
        QCOMPARE(edit.text(), shown);
        QVERIFY(documentModified);

        // Also through the property, and also when the text stays the same.
        documentModified = false;
        QVERIFY(edit.setProperty("date", date));
        QCOMPARE(edit.text(), shown);
        QVERIFY(documentModified);
    }

    void unreadableTextBecomesTodayWithOneLaterWarning_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("orNull");   // read through dateOrNull instead of date
        QTest::newRow("no such day") << "32.1.2013" << false;
        QTest::newRow("no such month") << "1.13.13" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("or null: letters") << "abc" << true;
        QTest::newRow("or null: no such day") << "32.1.2013" << true;
        QTest::newRow("or null: blank") << " " << true;
    }

    void unreadableTextBecomesTodayWithOneLaterWarning()
    {
        QFETCH(QString, text);
        QFETCH(bool, orNull);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        VLXDateEdit edit;
        edit.setText(text);

        QCOMPARE(orNull ? edit.dateOrNull() : edit.date(), QDate::currentDate());
        QCOMPARE(edit.text(), today());
        QVERIFY(documentModified);
        QVERIFY(dialogs.calls().isEmpty());

        QCoreApplication::processEvents();
        verifyWarnings(dialogs, 1, &edit);
        QCOMPARE(edit.text(), today());
    }

    void dateOrNullTakesEmptyTextSilently()
    {
        tests::ScriptedDialogs dialogs;
        VLXDateEdit edit;
        QVERIFY(edit.dateOrNull().isNull());
        QCOMPARE(edit.text(), QString());
        QVERIFY(!documentModified);
        QCoreApplication::processEvents();
        QVERIFY(dialogs.calls().isEmpty());
    }

    void warningOfADeletedFieldIsDropped()
    {
        tests::ScriptedDialogs dialogs;
        auto edit = std::make_unique<VLXDateEdit>();
        edit->setText(QStringLiteral("abc"));
        edit->date();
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
        QCOMPARE(button->geometry(), QRect(120 - 14 - frame, frame + 1, 14, 24 - 2 * frame - 1));
        QCOMPARE(button->arrowType(), Qt::DownArrow);
        QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(button->isVisible());
    }

    void arrowButtonOpensTheCalendarOnTheDateRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<int>("warnings");
        QTest::newRow("readable") << "20.11.14" << QDate(2014, 11, 20) << 0;
        QTest::newRow("unreadable") << "abc" << QDate::currentDate() << 1;
    }

    void arrowButtonOpensTheCalendarOnTheDateRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, selected);
        QFETCH(int, warnings);
        tests::ScriptedDialogs dialogs;
        if (warnings)
            dialogs.answer(QMessageBox::Ok);
        VLXDateEdit edit;
        edit.show();
        edit.setText(text);
        QVERIFY(!calendar(edit));   // made at its first opening

        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->isWindow());
        QCOMPARE(popup->windowFlags() & (Qt::Tool | Qt::WindowStaysOnTopHint), Qt::Tool | Qt::WindowStaysOnTopHint);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Datum auswählen"));
        QCOMPARE(popup->selectedDate(), selected);
        QCOMPARE(popup->selectionMode(), QCalendarWidget::SingleSelection);
        QCOMPARE(popup->size(), popup->sizeHint());
        QVERIFY(dialogs.calls().isEmpty());

        QCoreApplication::processEvents();
        verifyWarnings(dialogs, warnings, &edit);
    }

    void clickedDayIsWrittenAndClosesTheCalendar()
    {
        VLXDateEdit edit;
        edit.show();
        edit.setText(QStringLiteral("1.11.2014"));
        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup->isVisible());
        documentModified = false;

        // The 20th is shown once in a month page.
        auto *days = popup->findChild<QTableView *>();
        QVERIFY(days);
        QModelIndex day;
        for (int row = 0; row < days->model()->rowCount() && !day.isValid(); ++row) {
            for (int column = 0; column < days->model()->columnCount(); ++column) {
                const QModelIndex index = days->model()->index(row, column);
                if (index.data().toString() == QLatin1String("20"))
                    day = index;
            }
        }
        QVERIFY(day.isValid());
        const QPoint centre = days->visualRect(day).center();
        QTest::mousePress(days->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(days->viewport(), Qt::LeftButton, Qt::NoModifier, centre);

        QCOMPARE(edit.text(), QStringLiteral("20.11.2014"));
        QVERIFY(documentModified);
        QVERIFY(!popup->isVisible());
    }

    void deactivatedCalendarCloses()
    {
        VLXDateEdit edit;
        edit.show();
        edit.setText(QStringLiteral("20.11.2014"));
        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCalendarWidget *popup = calendar(edit);
        QVERIFY(popup->isVisible());
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(popup, &deactivate);
        QVERIFY(!popup->isVisible());
        QCOMPARE(edit.text(), QStringLiteral("20.11.2014"));

        QEvent late(QEvent::WindowDeactivate);
        QApplication::sendEvent(popup, &late);   // hidden already: nothing to do
        QVERIFY(!popup->isVisible());
        QTest::mouseClick(arrow(edit), Qt::LeftButton);
        QCOMPARE(calendar(edit), popup);
        QVERIFY(popup->isVisible());
    }
};

WL_TEST_MAIN(TestVLXDateEdit)
#include "tst_vlxdateedit.moc"
