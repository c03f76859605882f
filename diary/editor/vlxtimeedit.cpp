#include "diary/editor/vlxtimeedit.h"

#include "diary/editor/cwltimevalidator.h"
#include "diary/editor/suggestionedits.h"
#include "diary/editor/vlxtimepickerwidget.h"
#include "diary/widgets/lineeditwidth.h"

#include <QCursor>
#include <QToolButton>

VLXTimeEdit::VLXTimeEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new CWlTimeValidator(this));

    m_pickerButton = new QToolButton(this);
    m_pickerButton->setArrowType(Qt::DownArrow);
    m_pickerButton->setCursor(Qt::ArrowCursor);
    m_pickerButton->show();
    // Keeps the text clear of the button from the start, so that the size hints count it.
    placeArrowButton(this, m_pickerButton, true);
    connect(m_pickerButton, &QToolButton::clicked, this, &VLXTimeEdit::on_tb_timePicker_clicked);

    // Named now: a tool tip set after construction does not rename the picker.
    m_pickerTitle = toolTip().isEmpty() ? tr("Uhrzeit auswählen") : toolTip();
}

QSize VLXTimeEdit::sizeHint() const
{
    return QSize(lineEditWidthFor(this, QStringLiteral("00:00")), QLineEdit::sizeHint().height());
}

QSize VLXTimeEdit::minimumSizeHint() const
{
    return sizeHint();
}

VLXTimePickerWidget *VLXTimeEdit::picker()
{
    if (m_picker)
        return m_picker;
    m_picker = new VLXTimePickerWidget(this);
    m_picker->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    m_picker->setWindowTitle(m_pickerTitle);
    connect(m_picker, &VLXTimePickerWidget::okClicked, this, &VLXTimeEdit::slot_timePickerWidgetOK);
    return m_picker;
}

QTime VLXTimeEdit::time()
{
    return readTime(QTime(0, 0, 10));
}

QTime VLXTimeEdit::timeOrNull()
{
    return readTime(QTime());
}

QTime VLXTimeEdit::readTime(const QTime &fallback)
{
    QString input = text();
    int pos = 0;
    int hour = 0;
    int minute = 0;
    if (input.isEmpty() || !validator() || validator()->validate(input, pos) != QValidator::Acceptable
        || !CWlTimeValidator::parse(input, &hour, &minute))
        return fallback;
    const QTime result(hour, minute);
    setText(result.toString(QStringLiteral("hh:mm")));
    return result;
}

void VLXTimeEdit::setTime(const QTime &time)
{
    clear();
    if (time.isValid() && (time.hour() != 0 || time.minute() != 0))
        setText(time.toString(QStringLiteral("hh:mm")));
}

void VLXTimeEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeArrowButton(this, m_pickerButton, true);
}

void VLXTimeEdit::on_tb_timePicker_clicked(bool)
{
    VLXTimePickerWidget *popup = picker();
    popup->setTime(time());
    popup->move(QCursor::pos());
    popup->show();
    popup->activateWindow();
}

void VLXTimeEdit::slot_timePickerWidgetOK(const QTime &time)
{
    if (time.isValid())
        setTime(time);
    m_picker->hide();
}
