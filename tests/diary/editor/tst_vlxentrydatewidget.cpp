/*
 * Checks how a date widget reacts to clicks in its calendar. A click is imitated by selecting a
 * day and emitting the calendar's signal; the widget then emits dateSelected, and the fixture's
 * lambda answers through the bool reference whether the day has a report. From that answer and the
 * last remembered day the widget decides which day stays selected. The tests read the outcome from
 * the calendar's selection and from the list of days asked for.
 */
#include "diary/editor/advancedcalendar.h"
#include "diary/editor/vlxentrydatewidget.h"
#include "tests/support/testmain.h"

#include <QHBoxLayout>

#include <memory>

class TestVLXEntryDateWidget : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<VLXEntryDateWidget> m_widget;
    // The days the receiver of dateSelected finds a report for, and the days it was asked for.
    QList<QDate> m_reportDays;
    QList<QDate> m_asked;

    AdvancedCalendar *calendar() { return m_widget->findChild<AdvancedCalendar *>(QStringLiteral("calendarWidget")); }

    // What a click on a day does: the calendar selects it, then reports the click.
    void click(const QDate &date)
    {
        // The signal is emitted by hand, so nothing else moves the selection; it has to be set
        // first, as the widget may replace it while handling the click.
        calendar()->setSelectedDate(date);
        emit calendar()->clicked(date);
    }

private slots:
    void init()
    {
        m_reportDays = {QDate(2014, 11, 22), QDate(2014, 12, 2)};
        m_asked.clear();
        // A new widget for each test and data row keeps a day remembered earlier from deciding the
        // outcome of a later one.
        m_widget = std::make_unique<VLXEntryDateWidget>();
        connect(m_widget.get(), &VLXEntryDateWidget::dateSelected, this, [this](QDate date, bool &found) {
            m_asked << date;
            found = m_reportDays.contains(date);
        });
    }

    void cleanup() { m_widget.reset(); }

    void form()
    {
        QCOMPARE(m_widget->objectName(), QStringLiteral("VLXEntryDateWidgetClass"));
        QCOMPARE(m_widget->size(), QSize(229, 171));
        QCOMPARE(m_widget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(m_widget->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(m_widget->windowTitle(), QStringLiteral("VLXEntryDateWidget"));
        auto *layout = m_widget->findChild<QHBoxLayout *>(QStringLiteral("hboxLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 6);
        QCOMPARE(layout->contentsMargins(), QMargins());
        QVERIFY(calendar());
        QCOMPARE(layout->indexOf(calendar()), 0);

        m_widget->setAvailableDates({QDate(2014, 11, 22)});
        QVERIFY(calendar()->hasDate(QDate(2014, 11, 22)));
    }

    // First a day becomes the remembered one (a click that found a report, or the report list's choice), then
    // the calendar shows a month and a day without report is clicked.
    void clickWithoutReport_data()
    {
        QTest::addColumn<QDate>("remembered");
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QDate>("clicked");
        QTest::addColumn<QDate>("selected");
        const QDate november22(2014, 11, 22);
        QTest::newRow("back to the remembered day")
            << november22 << false << QDate() << QDate(2014, 11, 5) << november22;
        // 18 November is not in m_reportDays. It becomes the remembered day through the list's
        // slot, without a found report.
        QTest::newRow("back to the list's day")
            << QDate(2014, 11, 18) << true << QDate() << QDate(2014, 11, 5) << QDate(2014, 11, 18);
        // The clicked day lies in another month than the remembered 22 November, so the selection
        // stays on 10 December.
        QTest::newRow("paged to December") << november22 << false << QDate(2014, 12, 1) << QDate(2014, 12, 10)
                                           << QDate(2014, 12, 10);
        // Month and year both count: November 2015 is not the month of 22 November 2014.
        QTest::newRow("same month a year later")
            << november22 << false << QDate(2015, 11, 1) << QDate(2015, 11, 10) << QDate(2015, 11, 10);
    }

    void clickWithoutReport()
    {
        QFETCH(QDate, remembered);
        QFETCH(bool, fromList);
        QFETCH(QDate, shown);
        QFETCH(QDate, clicked);
        QFETCH(QDate, selected);
        if (fromList)
            m_widget->slot_dateSelected(remembered);
        else
            click(remembered);
        QCOMPARE(calendar()->selectedDate(), remembered);
        if (shown.isValid())
            calendar()->setCurrentPage(shown.year(), shown.month());

        click(clicked);
        QCOMPARE(m_asked.last(), clicked);
        QCOMPARE(calendar()->selectedDate(), selected);
    }

    // Only a click that found a report is remembered.
    void foundDayIsRemembered()
    {
        click(QDate(2014, 12, 2));
        click(QDate(2014, 11, 5));
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 11, 5));
        // 5 November found nothing and was left selected, but 2 December is still remembered. 9
        // December shares its month, so the selection goes back to the 2nd.
        click(QDate(2014, 12, 9));
        QCOMPARE(calendar()->selectedDate(), QDate(2014, 12, 2));
        QCOMPARE(m_asked, QList<QDate>({QDate(2014, 12, 2), QDate(2014, 11, 5), QDate(2014, 12, 9)}));
    }

    void todayIsRememberedAtTheStart()
    {
        const QDate today = QDate::currentDate();
        // The other day must lie in today's month, or the selection would stay on it: on the 1st
        // the 2nd is taken, otherwise the day before.
        const QDate otherDay = today.addDays(today.day() == 1 ? 1 : -1);
        m_reportDays.clear();
        click(otherDay);
        QCOMPARE(calendar()->selectedDate(), today);
    }
};

WL_TEST_MAIN(TestVLXEntryDateWidget)
#include "tst_vlxentrydatewidget.moc"
