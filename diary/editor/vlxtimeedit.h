#pragma once

#include "diary/editor/vlxpickerlineedit.h"

#include <QTime>

class CWlTimeValidator;
class VLXTimePickerWidget;

// A line edit for a time of day as "hh:mm", with an arrow button that opens a time picker. An empty field
// stands for no time: hour and minute 0 show as empty, and an empty field reads as 00:00:10, the value stored
// for a field left empty. Text that cannot be read as a time stays as typed: leaving the field says so, and
// reading it gives the time the field held before.
class VLXTimeEdit : public VLXPickerLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QTime time READ time WRITE setTime)

public:
    explicit VLXTimeEdit(QWidget *parent = nullptr);

    // The typed time, with the text normalised to "hh:mm"; 00:00:10 when the field is empty. An unreadable text
    // is left as it is and reads as the time last shown or read (00:00:10 when there was none).
    QTime time();
    // The same, with a null time for an empty field.
    QTime timeOrNull();
    // Shows "hh:mm"; an empty field for an invalid time and, unless midnight is a time, for 00:00.
    void setTime(const QTime &time);
    // Whether 00:00 is a time of its own, shown as "00:00" and typed as 00:00 or as 24:00, the end of the day; false
    // after construction. For fields where a null time, not 00:00, stands for no time.
    void setMidnightIsTime(bool midnightIsTime);
    // Empty, or a time its validator accepts.
    bool isTextReadable() const override;

    // Wide enough for a whole time beside the arrow button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void showFormatWarning() override;

protected:
    void openPicker(const QPoint &position) override;

private slots:
    void on_tb_timePicker_clicked(bool checked);
    void slot_timePickerWidgetOK(const QTime &time);

private:
    QTime readTime(const QTime &emptyValue);
    // The picker window, made at its first opening.
    VLXTimePickerWidget *picker();

    CWlTimeValidator *m_validator;
    VLXTimePickerWidget *m_picker = nullptr;
    QString m_pickerTitle;
    // The time last shown or read; null for none.
    QTime m_lastTime;
    bool m_midnightIsTime = false;
};
