#pragma once

#include "platform/ui/dialogrequests.h"

namespace platform::ui {

// The one way to show a message box. Same calls as QMessageBox's statics.
class MessageBox
{
public:
    using Button = QMessageBox::StandardButton;
    using Buttons = QMessageBox::StandardButtons;

    static Button information(QWidget *parent, const QString &title, const QString &text,
                              Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button warning(QWidget *parent, const QString &title, const QString &text,
                          Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button critical(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::Ok, Button defaultButton = QMessageBox::NoButton);
    static Button question(QWidget *parent, const QString &title, const QString &text,
                           Buttons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
                           Button defaultButton = QMessageBox::NoButton);

    // The about box: no icon, an OK button.
    static void about(QWidget *parent, const QString &title, const QString &text);

    // Any other box: custom buttons, informative text, a check box.
    static MessageAnswer ask(const MessageRequest &request);
    // A box without buttons left open while work goes on; delete it when done.
    static QWidget *notice(const MessageRequest &request);
};

} // namespace platform::ui
