/*
 * Answers at once without showing anything: the box calls write title and text to stderr, and
 * exec() returns 0, which is QDialog::Rejected.
 */
#include "platform/ui/consoledialogs.h"

#include <QTextStream>

namespace platform::ui {

MessageAnswer ConsoleDialogs::message(const MessageRequest &request)
{
    QTextStream(stderr) << request.title << ": " << request.text << '\n';
    return MessageAnswer();
}

QWidget *ConsoleDialogs::notice(const MessageRequest &request)
{
    QTextStream(stderr) << request.title << ": " << request.text << '\n';
    return nullptr;
}

FileAnswer ConsoleDialogs::file(const FileRequest &)
{
    return {};
}

int ConsoleDialogs::exec(QDialog *)
{
    return 0;
}

} // namespace platform::ui
