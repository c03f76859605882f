#include "diary/editor/vlxdateedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/suggestionedits.h"
#include "diary/widgets/lineeditwidth.h"
#include "platform/ui/messagebox.h"

#include <QCalendarWidget>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QToolButton>

VLXDateEdit::VLXDateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    m_popupButton = new QToolButton(this);
    m_popupButton->setObjectName(QStringLiteral("toolButtonPopup"));
    m_popupButton->setArrowType(Qt::DownArrow);
    m_popupButton->setCursor(Qt::ArrowCursor);
    m_popupButton->show();
    // Keeps the text clear of the button from the start, so that the size hints count it.
    placeArrowButton(this, m_popupButton, true);

    connect(m_popupButton, &QToolButton::clicked, this, &VLXDateEdit::on_toolButtonPopup_clicked);
}

QCalendarWidget *VLXDateEdit::calendar()
{
    if (m_calendar)
        return m_calendar;
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendarWidget"));
    m_calendar->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    m_calendar->setWindowTitle(tr("Datum auswählen"));
    m_calendar->installEventFilter(this);
    connect(m_calendar, &QCalendarWidget::clicked, this, &VLXDateEdit::on_calendarWidget_clicked);
    return m_calendar;
}

QDate VLXDateEdit::date()
{
    return readDate(false);
}

QDate VLXDateEdit::dateOrNull()
{
    return readDate(true);
}

QDate VLXDateEdit::readDate(bool emptyIsNull)
{
    const QString input = text();
    if (emptyIsNull && input.isEmpty())
        return QDate();

    // Two-digit years read as 19xx; they mean 2000 to 2099.
    QDate result = QDate::fromString(input, tr("d.M.yy", "Kurz-Format zum Parsen eines Datum-Strings"));
    if (!result.isNull()) {
        if (result.year() < 2000)
            result = result.addYears(100);
    } else {
        result = QDate::fromString(input, tr("d.M.yyyy", "Lang-Format zum Parsen eines Datum-Strings"));
    }

    if (!result.isValid()) {
        result = QDate::currentDate();
        setDate(result);
        // Not inside the caller, which may be committing a cell editor.
        QTimer::singleShot(0, this, &VLXDateEdit::showFormatWarning);
    }
    return result;
}

void VLXDateEdit::setDate(const QDate &date)
{
    const QDate shown = date.isValid() ? date : QDate::currentDate();
    setText(shown.toString(tr("dd.MM.yyyy", "Lang-Format zum Generieren eines Datum-Strings")));
    documentModified = true;
}

void VLXDateEdit::showFormatWarning()
{
    platform::ui::MessageBox::warning(
        this, tr("Format-Fehler"),
        tr("Das eingegebene Datum ist nicht korrekt. Bitte verwenden Sie das Format TT.MM.JJJJ!"), QMessageBox::Ok);
}

void VLXDateEdit::on_toolButtonPopup_clicked(bool)
{
    QCalendarWidget *popup = calendar();
    popup->move(QCursor::pos());
    popup->resize(popup->sizeHint());
    popup->setSelectedDate(date());
    popup->setSelectionMode(QCalendarWidget::SingleSelection);
    popup->show();
    popup->activateWindow();
}

void VLXDateEdit::on_calendarWidget_clicked(const QDate &date)
{
    setDate(date);
    if (m_calendar)
        m_calendar->hide();
}

QSize VLXDateEdit::sizeHint() const
{
    return QSize(lineEditWidthFor(this, QStringLiteral("00.00.0000")), QLineEdit::sizeHint().height());
}

QSize VLXDateEdit::minimumSizeHint() const
{
    return sizeHint();
}

void VLXDateEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeArrowButton(this, m_popupButton, true);
}

bool VLXDateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_calendar && event->type() == QEvent::WindowDeactivate && m_calendar->isVisible())
        m_calendar->hide();
    return false;
}
