/*
 * Paints the day cells of a month calendar itself, so that days with a report stand out. The dates
 * given to setAvailableDates are kept as a set; paintCell looks each painted day up there, lets
 * the static cellStyle choose weight and colours, and draws the number. As cellStyle takes all it
 * needs as arguments, it gives its answer without a widget.
 */
#include "diary/editor/advancedcalendar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

AdvancedCalendar::AdvancedCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
}

QSize AdvancedCalendar::minimumSizeHint() const
{
    QSize size = QCalendarWidget::minimumSizeHint();
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = qMax(widest, fontMetrics().horizontalAdvance(locale().dayName(day, QLocale::ShortFormat)));
    // The cells keep a margin of a few pixels on either side of their text; the week numbers take a column too.
    const int columns = verticalHeaderFormat() == NoVerticalHeader ? 7 : 8;
    // With a widest name of 22 pixels and the week numbers shown, this asks for 8 * (22 + 10) =
    // 256 pixels; a larger base hint wins.
    size.setWidth(qMax(size.width(), columns * (widest + 10)));
    return size;
}

void AdvancedCalendar::setAvailableDates(QList<QDate> dateList)
{
    m_dates = QSet<QDate>(dateList.cbegin(), dateList.cend());
    // Also repaints the cells.
    setGridVisible(false);
}

bool AdvancedCalendar::hasDate(const QDate &date) const
{
    return m_dates.contains(date);
}

AdvancedCalendar::CellStyle AdvancedCalendar::cellStyle(const QDate &date, const QDate &selected, int shownMonth,
                                                         bool hasReport)
{
    // Qt counts Monday as 1, so 6 and 7 are the weekend.
    const bool weekend = date.dayOfWeek() >= Qt::Saturday;
    const bool inMonth = date.month() == shownMonth;
    // Tested first, so the selection's colours win over those of weekend and month; only the bold
    // type still tells of a report.
    if (date == selected)
        return {hasReport, QColor(Qt::red), QColor(Qt::lightGray).lighter(115)};
    if (hasReport) {
        if (inMonth)
            return {true, QColor(weekend ? Qt::red : Qt::black), QColor()};
        return {true, weekend ? QColor(Qt::red).lighter(140) : QColor(Qt::gray).lighter(105), QColor()};
    }
    if (!inMonth)
        return {false, QColor(Qt::lightGray), QColor()};
    return {false, weekend ? QColor(Qt::red).lighter(150) : QColor(Qt::gray).lighter(120), QColor()};
}

void AdvancedCalendar::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    const CellStyle style = cellStyle(date, selectedDate(), monthShown(), hasDate(date));
    painter->save();
    // A default QColor is invalid, which is how a style says that the background stays.
    if (style.fill.isValid())
        painter->fillRect(rect, style.fill);
    if (style.bold) {
        QFont font;
        font.setBold(true);
        painter->setFont(font);
    }
    QPen pen = painter->pen();
    pen.setColor(style.text);
    painter->setPen(pen);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    // The cells are painted here, not by the view's delegate, which would frame the chosen day while the calendar
    // has the keyboard focus.
    if (date == selectedDate() && hasFocus()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect;
        frame.backgroundColor = style.fill;
        this->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, this);
    }
    // Undoes the bold font and the pen, which would otherwise carry over to whatever is painted
    // next.
    painter->restore();
}
