#pragma once

#include <QCalendarWidget>
#include <QColor>
#include <QDate>
#include <QList>
#include <QSet>

// A month calendar that paints the days with a report in bold and marks weekends and the neighbouring
// months by colour.
class AdvancedCalendar : public QCalendarWidget
{
    Q_OBJECT

public:
    // How one day cell is painted; no fill leaves the view's background.
    struct CellStyle {
        bool bold = false;
        QColor text;
        QColor fill;
    };

    explicit AdvancedCalendar(QWidget *parent = nullptr);

    // Wide enough that every column shows its weekday's short name whole.
    QSize minimumSizeHint() const override;

    bool hasDate(const QDate &date) const;
    // The style of a day while the calendar shows shownMonth (1 to 12) with selected as its selection:
    // reports bold, weekends red, days of other months pale, the selection red on light grey.
    static CellStyle cellStyle(const QDate &date, const QDate &selected, int shownMonth, bool hasReport);

public slots:
    // The days that have a report.
    void setAvailableDates(QList<QDate> dateList);

protected:
    void paintCell(QPainter *painter, const QRect &rect, const QDate &date) const override;

private:
    // Asked for every painted day; a project holds a report for most days.
    QSet<QDate> m_dates;
};
