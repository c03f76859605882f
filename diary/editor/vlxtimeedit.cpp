#include "diary/editor/vlxtimeedit.h"

#include "diary/editor/cwltimevalidator.h"
#include "diary/editor/vlxtimepickerwidget.h"
#include "diary/widgets/lineeditwidth.h"
#include "platform/ui/messagebox.h"

#include <QCursor>
#include <QToolButton>

namespace {

const QTime EmptyFieldTime(0, 0, 10);

} // namespace

VLXTimeEdit::VLXTimeEdit(QWidget *parent)
    : VLXPickerLineEdit(parent)
    , m_validator(new CWlTimeValidator(this))
{
    // The validator judges the whole text when it is read, not every key: a refused key would leave the rest to
    // form another time ("2400" would become 20:00).
    connect(arrowButton(), &QToolButton::clicked, this, &VLXTimeEdit::on_tb_timePicker_clicked);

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
    // A popup, as the date field's calendar is.
    m_picker->setWindowFlags(Qt::Popup);
    m_picker->setWindowTitle(m_pickerTitle);
    connect(m_picker, &VLXTimePickerWidget::okClicked, this, &VLXTimeEdit::slot_timePickerWidgetOK);
    connect(m_picker, &QDialog::finished, this, &VLXTimeEdit::returnFromPicker);
    return m_picker;
}

void VLXTimeEdit::setMidnightIsTime(bool midnightIsTime)
{
    m_midnightIsTime = midnightIsTime;
    m_validator->setEndOfDayAllowed(midnightIsTime);
}

bool VLXTimeEdit::isTextReadable() const
{
    QString input = text();
    int pos = 0;
    return m_validator->validate(input, pos) == QValidator::Acceptable;
}

QTime VLXTimeEdit::time()
{
    const QTime result = readTime(EmptyFieldTime);
    return result.isValid() ? result : EmptyFieldTime;
}

QTime VLXTimeEdit::timeOrNull()
{
    return readTime(QTime());
}

QTime VLXTimeEdit::readTime(const QTime &emptyValue)
{
    int hour = 0;
    int minute = 0;
    if (text().isEmpty()) {
        m_lastTime = QTime();
        return emptyValue;
    }
    if (!CWlTimeValidator::parse(text(), &hour, &minute, m_midnightIsTime))
        return m_lastTime;
    // The end of the day is the midnight that ends it. A time shown with its seconds cut off reads as it was given,
    // so that a field only passed through changes nothing.
    if (!m_lastTime.isValid() || m_lastTime.hour() != hour % 24 || m_lastTime.minute() != minute)
        m_lastTime = QTime(hour % 24, minute);
    setText(m_lastTime.toString(QStringLiteral("hh:mm")));
    return m_lastTime;
}

void VLXTimeEdit::setTime(const QTime &time)
{
    m_lastTime = time.isValid() ? time : QTime();
    const bool shown = time.isValid() && (m_midnightIsTime || time.hour() != 0 || time.minute() != 0);
    setText(shown ? time.toString(QStringLiteral("hh:mm")) : QString());
}

void VLXTimeEdit::showFormatWarning()
{
    platform::ui::MessageBox::warning(this, tr("Warnung"), tr("Sie haben eine ungültigen Wert eingegeben."),
                                      QMessageBox::Ok);
}

void VLXTimeEdit::on_tb_timePicker_clicked(bool)
{
    openPicker(QCursor::pos());
}

void VLXTimeEdit::openPicker(const QPoint &position)
{
    VLXTimePickerWidget *popup = picker();
    popup->setTime(time());
    popup->move(position);
    popup->show();
}

void VLXTimeEdit::slot_timePickerWidgetOK(const QTime &time)
{
    if (time.isValid())
        setTime(time);
    m_picker->hide();
}
