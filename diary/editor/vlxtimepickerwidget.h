#pragma once

#include "ui_vlxtimepickerwidget.h"

#include <QDialog>
#include <QTime>
#include <QVector>

class QPushButton;

// Chooses a time of day with two clicks: one of 24 hour buttons and one of 12 five-minute buttons. By keys: the
// arrows move the choice among the hours or the minutes, Tab goes from the hours to the minutes and on to the
// buttons, Return takes the time and Escape closes the picker without it.
class VLXTimePickerWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXTimePickerWidget(QWidget *parent = nullptr);

    // A valid time becomes the time being chosen; an invalid one is ignored.
    void setTime(const QTime &time);
    QTime time() const;

signals:
    void okClicked(const QTime &time);

protected:
    // Marks the hour and the nearest five minutes of the time, and rounds the time to them; the hour has the keys.
    void showEvent(QShowEvent *event) override;
    // The keys of the hour and minute buttons.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();

private:
    void hourClicked(int hour);
    // index: the minute button, 0 for ":00" to 11 for ":55".
    void minuteClicked(int index);
    void uncheckAllButtons();
    // Moves the choice within the buttons of a group, laid out in rows of columns buttons, by the arrow key.
    void moveChoice(const QVector<QPushButton *> &group, int columns, int from, int key);

    Ui_VLXTimePickerWidgetClass ui;
    QVector<QPushButton *> m_hourButtons;
    QVector<QPushButton *> m_minuteButtons;
    QTime m_time;
};
