/*
 * Turns each call into a MessageRequest for the current DialogProvider, which decides how the box
 * is shown and answered. The calls with separate arguments go through show, which fills the
 * request; ask and notice pass on one the caller has filled.
 */
#include "platform/ui/messagebox.h"

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

namespace {

QMessageBox::StandardButton show(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                 const QString &text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    MessageRequest request;
    request.parent = parent;
    request.icon = icon;
    request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    // Only the standard button is kept: show asks for no custom button or check box whose answer
    // could be lost.
    return DialogProvider::current().message(request).button;
}

} // namespace

MessageBox::Button MessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                           Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                       Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                        Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

MessageBox::Button MessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                        Buttons buttons, Button defaultButton)
{
    return show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void MessageBox::about(QWidget *parent, const QString &title, const QString &text)
{
    show(QMessageBox::NoIcon, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

MessageAnswer MessageBox::ask(const MessageRequest &request)
{
    // The whole answer goes back: with QtDialogProvider, customButton is the clicked button's
    // index among the custom ones, or -1, in which case button holds the standard one.
    return DialogProvider::current().message(request);
}

QWidget *MessageBox::notice(const MessageRequest &request)
{
    // QtDialogProvider returns with the box still open; as a child of the request's parent it is
    // deleted with that parent at the latest.
    return DialogProvider::current().notice(request);
}

} // namespace platform::ui
