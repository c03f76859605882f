#include "diary/editor/vlxtimepickerwidget.h"

#include "diary/document/diaryglobals.h"

#include <QPushButton>

namespace {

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
    }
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
    if (!m_time.isValid())
        return;
    uncheckAllButtons();
    m_hourButtons.at(m_time.hour())->setChecked(true);
    // The nearest five minutes within the hour: 58 and 59 stay in it as ":55".
    const int index = qMin((m_time.minute() + 2) / 5, 11);
    m_minuteButtons.at(index)->setChecked(true);
    minuteClicked(index);
}

void VLXTimePickerWidget::on_pushButtonOK_clicked()
{
    emit okClicked(m_time);
    accept();
    documentModified = true;
}

void VLXTimePickerWidget::on_pushButtonCancel_clicked()
{
    reject();
}
