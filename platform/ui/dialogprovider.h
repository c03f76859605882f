#pragma once

#include "platform/ui/dialogrequests.h"

class QDialog;

namespace platform::ui {

// Shows modal boxes and dialogs. Programs use the Qt one; tests install a scripted one.
class DialogProvider
{
public:
    virtual ~DialogProvider();

    virtual MessageAnswer message(const MessageRequest &request) = 0;
    // A box without buttons that stays up while the caller works; the caller deletes it.
    virtual QWidget *notice(const MessageRequest &request) = 0;
    virtual FileAnswer file(const FileRequest &request) = 0;
    // The window will ask for files: a provider may make ready ahead what its file dialogs need. Nothing unless a
    // provider knows better.
    virtual void prepareFiles(QWidget *window);
    // Runs one of our own modal dialogs and returns its result code.
    virtual int exec(QDialog *dialog) = 0;
    // Runs a modal box that waits for work going on meanwhile and closes itself, accepted, once the work is done,
    // unless it is cancelled first. As exec() unless a provider knows better.
    virtual int execProgress(QDialog *dialog);

    static DialogProvider &current();
    // Makes `provider` current and returns the one it replaces; nullptr restores the Qt one.
    static DialogProvider *install(DialogProvider *provider);
};

} // namespace platform::ui
