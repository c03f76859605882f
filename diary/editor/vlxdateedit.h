#pragma once

#include "diary/editor/vlxpickerlineedit.h"

#include <QDate>

class QCalendarWidget;

// A line edit for a date typed as day.month.year ("1.2.13" or "1.2.2013"), with an arrow button that opens
// a calendar. Text that cannot be read as a date stays as typed: leaving the field says so with the
// "Format-Fehler" warning, and reading it gives the date the field held before.
class VLXDateEdit : public VLXPickerLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate)

public:
    explicit VLXDateEdit(QWidget *parent = nullptr);

    // The typed date; for an empty or unreadable text the date last shown or read, today when there was none. The
    // text is left as it is.
    QDate date();
    // The same, except that an empty text reads as a null date.
    QDate dateOrNull();
    // Shows date as "dd.MM.yyyy" (today for an invalid one). Loading a value is no change of the document; a day
    // picked in the calendar is.
    void setDate(const QDate &date);
    // A non-empty text in one of the two forms.
    bool isTextReadable() const override;

    // Wide enough for a whole date beside the arrow button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void showFormatWarning() override;
    void on_toolButtonPopup_clicked(bool checked);
    void on_calendarWidget_clicked(const QDate &date);

protected:
    void openPicker(const QPoint &position) override;
    // A readable date is shown in the field's own form once the field is left.
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The date the text reads as; null when it cannot be read.
    QDate parsed() const;
    // The date as the field shows it.
    QString formatted(const QDate &date) const;
    // The calendar window, made at its first opening.
    QCalendarWidget *calendar();

    QCalendarWidget *m_calendar = nullptr;
    QDate m_lastDate;
};
