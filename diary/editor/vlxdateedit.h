#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

// A line edit for a date typed as day.month.year ("1.2.13" or "1.2.2013"), with an arrow button that opens
// a calendar. The text is the only storage of the value; unreadable text is replaced by today, and a
// warning follows once the current event is handled.
class VLXDateEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)

public:
    explicit VLXDateEdit(QWidget *parent = nullptr);

    // Never null: an empty or unreadable text becomes today.
    QDate date();
    // The same, except that an empty text reads as a null date without a warning.
    QDate dateOrNull();
    // Shows date as "dd.MM.yyyy" (today for an invalid one) and marks the document as changed, also when
    // only a stored value is loaded.
    void setDate(const QDate &date);

    // Wide enough for a whole date beside the arrow button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void showFormatWarning();
    void on_toolButtonPopup_clicked(bool checked);
    void on_calendarWidget_clicked(const QDate &date);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDate readDate(bool emptyIsNull);
    // The calendar window, made at its first opening.
    QCalendarWidget *calendar();

    QCalendarWidget *m_calendar = nullptr;
    QToolButton *m_popupButton;
};
