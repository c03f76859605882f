#pragma once

#include <QLineEdit>
#include <QTime>

class QToolButton;
class VLXTimePickerWidget;

// A line edit for a time of day as "hh:mm", with an arrow button that opens a time picker. An empty field
// stands for no time: hour and minute 0 show as empty, and an empty field reads as 00:00:10, the value stored
// for a field left empty.
class VLXTimeEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QTime time READ time WRITE setTime)

public:
    explicit VLXTimeEdit(QWidget *parent = nullptr);

    // The typed time, with the text normalised to "hh:mm"; 00:00:10 when the field is empty or not
    // acceptable, the text then left as it is.
    QTime time();
    // The same, with a null time when the field is empty or not acceptable.
    QTime timeOrNull();
    // Shows "hh:mm"; an empty field for an invalid time and for 00:00.
    void setTime(const QTime &time);

    // Wide enough for a whole time beside the arrow button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_tb_timePicker_clicked(bool checked);
    void slot_timePickerWidgetOK(const QTime &time);

private:
    QTime readTime(const QTime &fallback);
    // The picker window, made at its first opening.
    VLXTimePickerWidget *picker();

    VLXTimePickerWidget *m_picker = nullptr;
    QToolButton *m_pickerButton;
    QString m_pickerTitle;
};
