/*
 * Lets the user pick a time from two groups of checkable buttons, one for the hours and one for
 * five-minute steps. The caller gives a time with setTime() before showing the dialog; showEvent()
 * marks the matching buttons and rounds m_time to them. Clicks and arrow keys then change one part
 * of m_time and keep the other, and OK hands the result out through okClicked(). A button's
 * position in its vector is its value, which the marks, the clicks and the key handling rely on.
 */
#include "diary/editor/vlxtimepickerwidget.h"

#include "diary/document/diaryglobals.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// The buttons stand in rows of twelve hours and of six minutes.
constexpr int HourColumns = 12;
// Both groups fill two rows, so Up and Down lead to the other row.
constexpr int MinuteColumns = 6;

void uncheck(QPushButton *button)
{
    // The checked button of an auto-exclusive group refuses to be unchecked.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

} // namespace

VLXTimePickerWidget::VLXTimePickerWidget(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint)
{
    ui.setupUi(this);
    for (int hour = 0; hour < 24; ++hour)
        m_hourButtons << findChild<QPushButton *>(QStringLiteral("pb_hour%1").arg(hour));
    for (int index = 0; index < 12; ++index) {
        const QString name = QStringLiteral("pb_time%1").arg(index * 5, 2, 10, QLatin1Char('0'));
        m_minuteButtons << ui.frame->findChild<QPushButton *>(name);
    }

    // Auto-exclusion works among siblings: the hours (children of the dialog) and the minutes (children of
    // the frame) are two groups.
    for (QPushButton *button : m_hourButtons + m_minuteButtons) {
        button->setFlat(true);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // A checked button shows white on blue.
        button->setStyleSheet(QStringLiteral(":checked { background-color: blue; \tcolor: white;}"));
        // Return takes the time whichever button has the focus.
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    ui.pushButtonOK->setDefault(true);
    for (int hour = 0; hour < 24; ++hour)
        connect(m_hourButtons.at(hour), &QPushButton::clicked, this, [this, hour] { hourClicked(hour); });
    for (int index = 0; index < 12; ++index)
        connect(m_minuteButtons.at(index), &QPushButton::clicked, this, [this, index] { minuteClicked(index); });
}

void VLXTimePickerWidget::setTime(const QTime &time)
{
    if (time.isValid())
        m_time = time;
}

QTime VLXTimePickerWidget::time() const
{
    return m_time;
}

void VLXTimePickerWidget::hourClicked(int hour)
{
    for (QPushButton *button : qAsConst(m_hourButtons))
        uncheck(button);
    m_hourButtons.at(hour)->setChecked(true);
    m_time = QTime(hour, m_time.minute());
}

// Changes the time alone; the mark comes from the button's own click or from showEvent(), which
// checks the button first. Index 7 gives minute 35.
void VLXTimePickerWidget::minuteClicked(int index)
{
    m_time = QTime(m_time.hour(), index * 5);
}

void VLXTimePickerWidget::uncheckAllButtons()
{
    for (QPushButton *button : m_hourButtons + m_minuteButtons)
        uncheck(button);
}

void VLXTimePickerWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_time.isValid()) {
        m_hourButtons.first()->setFocus(Qt::PopupFocusReason);
        return;
    }
    // A dialog shown again still carries the marks of its last use.
    uncheckAllButtons();
    m_hourButtons.at(m_time.hour())->setChecked(true);
    // The nearest five minutes within the hour: 58 and 59 stay in it as ":55".
    const int index = qMin((m_time.minute() + 2) / 5, 11);
    m_minuteButtons.at(index)->setChecked(true);
    // Writes the rounded minutes back, so that OK gives what is marked: 14:33 becomes (33 + 2) / 5
    // = 7, thus 14:35. Seconds go too: 00:00:10 becomes 00:00.
    minuteClicked(index);
    m_hourButtons.at(m_time.hour())->setFocus(Qt::PopupFocusReason);
}

bool VLXTimePickerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int hour = m_hourButtons.indexOf(static_cast<QPushButton *>(watched));
    const int minute = m_minuteButtons.indexOf(static_cast<QPushButton *>(watched));
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (hour >= 0)
            moveChoice(m_hourButtons, HourColumns, hour, key);
        else if (minute >= 0)
            moveChoice(m_minuteButtons, MinuteColumns, minute, key);
        // Consumed, so that the button does not act on the arrow as well.
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Each group is one stop at its chosen button: the hours, the minutes, then OK and Abbrechen.
        const bool forward = key == Qt::Key_Tab;
        QWidget *next = nullptr;
        // A null time has minute -1, which gives (-1 + 2) / 5 = 0, the first button.
        if (hour >= 0)
            next = forward ? m_minuteButtons.at(qBound(0, (m_time.minute() + 2) / 5, 11)) : ui.pushButtonCancel;
        else if (minute >= 0)
            next = forward ? ui.pushButtonOK : m_hourButtons.at(qMax(0, m_time.hour()));
        else
            return QDialog::eventFilter(watched, event);
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Wraps round at the ends. Among 24 hours, Left from 0 gives (0 + 24 - 1) % 24 = 23, Down from 20
// gives (20 + 12) % 24 = 8 and Up from 3 gives (3 + 24 - 12) % 24 = 15; adding the count keeps the
// remainder from going negative.
void VLXTimePickerWidget::moveChoice(const QVector<QPushButton *> &group, int columns, int from, int key)
{
    const int count = group.size();
    int to = from;
    if (key == Qt::Key_Left)
        to = (from + count - 1) % count;
    else if (key == Qt::Key_Right)
        to = (from + 1) % count;
    else
        to = (from + (key == Qt::Key_Down ? columns : count - columns)) % count;
    group.at(to)->setFocus(Qt::OtherFocusReason);
    // A real click checks the button and runs hourClicked() or minuteClicked(), so m_time follows
    // the focus.
    group.at(to)->click();
}

void VLXTimePickerWidget::on_pushButtonOK_clicked()
{
    // Sent before accept() emits finished(), so that VLXTimeEdit holds the new time when it
    // returns from the picker.
    emit okClicked(m_time);
    accept();
    documentModified = true;
}

void VLXTimePickerWidget::on_pushButtonCancel_clicked()
{
    reject();
}
