#include "diary/editor/vlxdateedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/widgets/lineeditwidth.h"
#include "platform/ui/messagebox.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QFocusEvent>
#include <QToolButton>

VLXDateEdit::VLXDateEdit(QWidget *parent)
    : VLXPickerLineEdit(parent)
{
    arrowButton()->setObjectName(QStringLiteral("toolButtonPopup"));
    connect(arrowButton(), &QToolButton::clicked, this, &VLXDateEdit::on_toolButtonPopup_clicked);
}

QCalendarWidget *VLXDateEdit::calendar()
{
    if (m_calendar)
        return m_calendar;
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendarWidget"));
    // A popup has the keyboard and mouse without asking the window manager, and closes on a click elsewhere and on
    // Escape; a window of its own could take the activation back after it was closed, leaving no field the keys.
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setWindowTitle(tr("Datum auswählen"));
    connect(m_calendar, &QCalendarWidget::clicked, this, &VLXDateEdit::on_calendarWidget_clicked);
    // Return on a day, when the calendar was opened by key.
    connect(m_calendar, &QCalendarWidget::activated, this, &VLXDateEdit::on_calendarWidget_clicked);
    return m_calendar;
}

QDate VLXDateEdit::date()
{
    const QDate read = parsed();
    if (read.isValid())
        m_lastDate = read;
    return m_lastDate.isValid() ? m_lastDate : QDate::currentDate();
}

QDate VLXDateEdit::dateOrNull()
{
    return text().isEmpty() ? QDate() : date();
}

bool VLXDateEdit::isTextReadable() const
{
    return parsed().isValid();
}

QDate VLXDateEdit::parsed() const
{
    const QString input = text();
    // Two-digit years read as 19xx; they mean 2000 to 2099.
    QDate result = QDate::fromString(input, tr("d.M.yy", "Kurz-Format zum Parsen eines Datum-Strings"));
    if (!result.isNull()) {
        if (result.year() < 2000)
            result = result.addYears(100);
    } else {
        result = QDate::fromString(input, tr("d.M.yyyy", "Lang-Format zum Parsen eines Datum-Strings"));
    }
    return result.isValid() ? result : QDate();
}

QString VLXDateEdit::formatted(const QDate &date) const
{
    return date.toString(tr("dd.MM.yyyy", "Lang-Format zum Generieren eines Datum-Strings"));
}

void VLXDateEdit::setDate(const QDate &date)
{
    m_lastDate = date.isValid() ? date : QDate::currentDate();
    setText(formatted(m_lastDate));
}

void VLXDateEdit::focusOutEvent(QFocusEvent *event)
{
    VLXPickerLineEdit::focusOutEvent(event);
    // An unreadable text stays as typed, for the user to mend.
    const QDate read = parsed();
    if (read.isValid() && leavesField(event) && text() != formatted(read))
        setText(formatted(read));
}

void VLXDateEdit::showFormatWarning()
{
    platform::ui::MessageBox::warning(
        this, tr("Format-Fehler"),
        tr("Das eingegebene Datum ist nicht korrekt. Bitte verwenden Sie das Format TT.MM.JJJJ!"), QMessageBox::Ok);
}

void VLXDateEdit::on_toolButtonPopup_clicked(bool)
{
    openPicker(QCursor::pos());
}

void VLXDateEdit::openPicker(const QPoint &position)
{
    QCalendarWidget *popup = calendar();
    popup->move(position);
    popup->resize(popup->sizeHint());
    // An unreadable text stays for the user to mend; the calendar starts on the date held before.
    popup->setSelectedDate(date());
    popup->setSelectionMode(QCalendarWidget::SingleSelection);
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

void VLXDateEdit::on_calendarWidget_clicked(const QDate &date)
{
    setDate(date);
    documentModified = true;
    if (m_calendar && m_calendar->isVisible()) {
        m_calendar->hide();
        returnFromPicker();
    }
}

QSize VLXDateEdit::sizeHint() const
{
    return QSize(lineEditWidthFor(this, QStringLiteral("00.00.0000")), QLineEdit::sizeHint().height());
}

QSize VLXDateEdit::minimumSizeHint() const
{
    return sizeHint();
}
