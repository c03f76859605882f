#include "diary/editor/vlxpickerlineedit.h"

#include "diary/editor/suggestionedits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

VLXPickerLineEdit::VLXPickerLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_arrowButton(new QToolButton(this))
{
    m_arrowButton->setArrowType(Qt::DownArrow);
    m_arrowButton->setCursor(Qt::ArrowCursor);
    // A button in the tab chain would take the keys typed after Tab and pass them on to the field.
    m_arrowButton->setFocusPolicy(Qt::NoFocus);
    m_arrowButton->show();
    // Keeps the text clear of the button from the start, so that the size hints count it.
    placeArrowButton(this, m_arrowButton, true);
}

QToolButton *VLXPickerLineEdit::arrowButton() const
{
    return m_arrowButton;
}

void VLXPickerLineEdit::setChecksOnLeaving(bool checks)
{
    m_checksOnLeaving = checks;
}

bool VLXPickerLineEdit::checkText()
{
    if (isTextReadable())
        return true;
    if (m_warningPending)
        return false;
    m_warningPending = true;
    // Not inside the caller, which may be moving the focus or committing the field.
    QTimer::singleShot(0, this, [this] {
        showFormatWarning();
        m_warningPending = false;
        if (isVisible() && isEnabled()) {
            activateWindow();
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
    });
    return false;
}

void VLXPickerLineEdit::returnFromPicker()
{
    setFocus(Qt::OtherFocusReason);
}

void VLXPickerLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isPickerKey(event)) {
        openPicker(mapToGlobal(QPoint(0, height())));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool VLXPickerLineEdit::leavesField(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

void VLXPickerLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_checksOnLeaving && leavesField(event))
        checkText();
}

void VLXPickerLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeArrowButton(this, m_arrowButton, true);
}
