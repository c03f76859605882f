/*
 * Checks how the calendar styles a day cell, which days it holds as available, and that painting
 * leaves the painter as it was. The rows of cellStyle_data() feed cellStyle(), which calls the
 * static style function and needs no widget. The other two tests build a calendar and fill it
 * through setAvailableDates().
 */
#include "diary/editor/advancedcalendar.h"
#include "tests/support/testmain.h"

#include <QImage>
#include <QPainter>

namespace {

// Calls the calendar's cell painting from outside.
class PaintedCalendar : public AdvancedCalendar
{
public:
    using AdvancedCalendar::paintCell;
};

} // namespace

class TestAdvancedCalendar : public QObject
{
    Q_OBJECT

private slots:
    // November 2014 shown; 2014-11-12 (a Wednesday) selected unless the row says otherwise.
    void cellStyle_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hasReport");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("fill");
        // A default QColor is invalid, so rows using it demand that the style leaves the fill
        // unset.
        const QColor none;
        const QColor selectedFill = QColor(Qt::lightGray).lighter(115);
        const QColor red(Qt::red);
        const QColor gray(Qt::gray);
        QTest::newRow("selected with report") << QDate(2014, 11, 12) << true << true << true << red << selectedFill;
        QTest::newRow("selected without report")
            << QDate(2014, 11, 12) << true << false << false << red << selectedFill;
        // Selection outranks the month: a December day gets the same red and fill as one in
        // November.
        QTest::newRow("selected Sunday of the next month")
            << QDate(2014, 12, 7) << true << false << false << red << selectedFill;
        QTest::newRow("report, Saturday") << QDate(2014, 11, 22) << false << true << true << red << none;
        QTest::newRow("report, Sunday") << QDate(2014, 11, 23) << false << true << true << red << none;
        QTest::newRow("report, Friday") << QDate(2014, 11, 21) << false << true << true << QColor(Qt::black) << none;
        // Same weekday as "report, Saturday" but outside month 11: still bold, in a lighter red.
        QTest::newRow("report, next month's Saturday")
            << QDate(2014, 12, 6) << false << true << true << red.lighter(140) << none;
        QTest::newRow("report, next month's Tuesday")
            << QDate(2014, 12, 2) << false << true << true << gray.lighter(105) << none;
        // Without a report, a day outside the shown month is light gray even on a Sunday; weekend
        // red applies only inside the month.
        QTest::newRow("last month's Sunday") << QDate(2014, 10, 26) << false << false << false
                                             << QColor(Qt::lightGray) << none;
        QTest::newRow("next month's Tuesday") << QDate(2014, 12, 2) << false << false << false
                                              << QColor(Qt::lightGray) << none;
        QTest::newRow("Saturday") << QDate(2014, 11, 22) << false << false << false << red.lighter(150) << none;
        QTest::newRow("Tuesday") << QDate(2014, 11, 18) << false << false << false << gray.lighter(120) << none;
        QTest::newRow("Monday") << QDate(2014, 11, 17) << false << false << false << gray.lighter(120) << none;
    }

    void cellStyle()
    {
        QFETCH(QDate, date);
        QFETCH(bool, selected);
        QFETCH(bool, hasReport);
        QFETCH(bool, bold);
        QFETCH(QColor, text);
        QFETCH(QColor, fill);
        // No unselected row uses 12 November as its date, so date and selection differ in all of
        // them.
        const QDate selection = selected ? date : QDate(2014, 11, 12);
        const AdvancedCalendar::CellStyle style = AdvancedCalendar::cellStyle(date, selection, 11, hasReport);
        QCOMPARE(style.bold, bold);
        QCOMPARE(style.text, text);
        QCOMPARE(style.fill, fill);
    }

    void availableDatesReplaceTheList()
    {
        AdvancedCalendar calendar;
        QVERIFY(!calendar.hasDate(QDate(2014, 11, 22)));
        // Switched on here only so that the check below can show setAvailableDates() switching it
        // off.
        calendar.setGridVisible(true);
        calendar.setAvailableDates({QDate(2014, 11, 22), QDate(2014, 12, 2)});
        QVERIFY(calendar.hasDate(QDate(2014, 11, 22)));
        QVERIFY(calendar.hasDate(QDate(2014, 12, 2)));
        QVERIFY(!calendar.isGridVisible());

        // The second call replaces the first list instead of adding to it, so 22 November is gone.
        calendar.setAvailableDates({QDate(2014, 11, 18)});
        QVERIFY(!calendar.hasDate(QDate(2014, 11, 22)));
        QVERIFY(calendar.hasDate(QDate(2014, 11, 18)));
    }

    // A bold cell must not leave the next cells bold or coloured.
    void paintingACellKeepsThePainterState()
    {
        PaintedCalendar calendar;
        // Available and selected at once, the day falls under the case expected in bold red with a
        // fill, so painting has to change font and pen before restoring them.
        calendar.setAvailableDates({QDate(2014, 11, 22)});
        calendar.setSelectedDate(QDate(2014, 11, 22));
        QImage image(40, 30, QImage::Format_ARGB32);
        QPainter painter(&image);
        const QFont font = painter.font();
        const QPen pen = painter.pen();
        calendar.paintCell(&painter, QRect(0, 0, 40, 30), QDate(2014, 11, 22));
        QCOMPARE(painter.font(), font);
        QCOMPARE(painter.pen(), pen);
    }
};

WL_TEST_MAIN(TestAdvancedCalendar)
#include "tst_advancedcalendar.moc"
