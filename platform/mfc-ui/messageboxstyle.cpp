/*
 * Maps message box types and results to Qt's buttons and icons, and back. buttonsOf() is the one
 * table of button sets: ToRequest() looks a set up in it, and FromRequest() searches it for the
 * set whose buttons match. ToResult() and FromResult() do the same for the button that closed the
 * box, with Cancel standing for whatever they do not list.
 */
#include "platform/mfc-ui/messageboxstyle.h"

#include "platform/mfc-ui/afxres.h"

#include <QVector>

namespace {

using Button = QMessageBox::StandardButton;

// The buttons of each set, in the order of the box.
QVector<Button> buttonsOf(UINT set)
{
    // MB_OK and unknown sets both end in the default, so the list is never empty and first() in
    // ToRequest() is valid.
    switch (set) {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case MB_ABORTRETRYIGNORE:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MB_YESNOCANCEL:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

// The flags lose the order of the buttons, which is why ToRequest() keeps the list to find the
// default button by position.
QMessageBox::StandardButtons flagsOf(const QVector<Button> &buttons)
{
    QMessageBox::StandardButtons flags;
    for (Button button : buttons)
        flags |= button;
    return flags;
}

} // namespace

platform::ui::MessageRequest MessageBoxStyle::ToRequest(const QString &title, const QString &text, UINT type)
{
    platform::ui::MessageRequest request;
    request.title = title;
    request.text = text;
    // The masks split `type` into button set, icon and default button; other bits are ignored.
    const QVector<Button> buttons = buttonsOf(type & MB_TYPEMASK);
    request.buttons = flagsOf(buttons);
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        request.icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        request.icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        request.icon = QMessageBox::Warning;
        break;
    case MB_ICONASTERISK:
        request.icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    const int defaultIndex = (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    // MB_YESNO with MB_DEFBUTTON2 takes index 1, No. A position past the end falls back to the
    // first button: MB_OKCANCEL with MB_DEFBUTTON3 asks for index 2 of two and gets OK.
    request.defaultButton = buttons.value(defaultIndex, buttons.first());
    // Escape closes a box with a Cancel button, or one with only OK.
    if (request.buttons & QMessageBox::Cancel)
        request.escapeButton = QMessageBox::Cancel;
    else if (buttons.size() == 1)
        request.escapeButton = QMessageBox::Ok;
    // Yes/No and Abort/Retry/Ignore have no Cancel and more than one button, so their escapeButton
    // keeps the request's initial value.
    return request;
}

int MessageBoxStyle::ToResult(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// *type is written only on success. The request's default button is not carried over, so a type
// that goes through ToRequest() and back loses its MB_DEFBUTTON bits.
bool MessageBoxStyle::FromRequest(const platform::ui::MessageRequest &request, UINT *type)
{
    if (!request.customButtons.isEmpty() || !request.checkBoxText.isEmpty() || !request.informativeText.isEmpty())
        return false;
    UINT set = 0;
    for (UINT candidate : {MB_OK, MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL}) {
        if (flagsOf(buttonsOf(candidate)) == request.buttons) {
            set = candidate;
            break;
        }
    }
    // A set of 0 can mean a match or none, so the buttons are compared once more. Save and Discard
    // match no candidate, and the OK of set 0 differs from them, so the request is refused.
    if (flagsOf(buttonsOf(set)) != request.buttons)
        return false;
    UINT icon = 0;
    switch (request.icon) {
    case QMessageBox::Critical:
        icon = MB_ICONHAND;
        break;
    case QMessageBox::Question:
        icon = MB_ICONQUESTION;
        break;
    case QMessageBox::Warning:
        icon = MB_ICONEXCLAMATION;
        break;
    case QMessageBox::Information:
        icon = MB_ICONASTERISK;
        break;
    // A request without one of these icons still succeeds, with no icon bits.
    default:
        break;
    }
    *type = set | icon;
    return true;
}

QMessageBox::StandardButton MessageBoxStyle::FromResult(int result)
{
    switch (result) {
    case IDOK:
        return QMessageBox::Ok;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Cancel;
    }
}
