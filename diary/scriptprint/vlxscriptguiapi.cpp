/*
 * Answers the scripts' gui.api calls by passing them on to the program's file dialogs, message
 * boxes and shell. The short forms of the file dialogs call the longer ones with an empty file
 * name. The message boxes take their buttons and return the answer as plain integers, the form in
 * which gui.flags gives the codes to scripts.
 */
#include "diary/scriptprint/vlxscriptguiapi.h"

#include "diary/document/vlxfiledialog.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QUrl>

namespace {

QMessageBox::StandardButtons scriptButtons(int buttons)
{
    // QFlag takes the integer over unchanged, so combined codes such as Ok | Cancel keep all their
    // bits.
    return QMessageBox::StandardButtons(QFlag(buttons));
}

} // namespace

QString VLXScriptGuiAPI::getOpenFileName(const QString &filter)
{
    return getOpenFileName2(filter, QString());
}

QString VLXScriptGuiAPI::getOpenFileName2(const QString &filter, const QString &filename)
{
    return VLXFileDialog::getOpenFileName(nullptr, tr("Datei öffnen"), filename, filter, nullptr, {},
                                          VLXFileDialog::NoPurpose);
}

QString VLXScriptGuiAPI::getSaveFileName(const QString &filter)
{
    return getSaveFileName2(filter, QString());
}

QString VLXScriptGuiAPI::getSaveFileName2(const QString &filter, const QString &filename)
{
    return VLXFileDialog::getSaveFileName(nullptr, tr("Datei speichern"), filename, filter, nullptr, {},
                                          VLXFileDialog::NoPurpose);
}

int VLXScriptGuiAPI::critical(const QString &title, const QString &text, int buttons)
{
    return platform::ui::MessageBox::critical(nullptr, title, text, scriptButtons(buttons), QMessageBox::NoButton);
}

int VLXScriptGuiAPI::information(const QString &title, const QString &text, int buttons)
{
    return platform::ui::MessageBox::information(nullptr, title, text, scriptButtons(buttons), QMessageBox::NoButton);
}

int VLXScriptGuiAPI::question(const QString &title, const QString &text, int buttons)
{
    return platform::ui::MessageBox::question(nullptr, title, text, scriptButtons(buttons), QMessageBox::NoButton);
}

int VLXScriptGuiAPI::warning(const QString &title, const QString &text, int buttons)
{
    return platform::ui::MessageBox::warning(nullptr, title, text, scriptButtons(buttons), QMessageBox::NoButton);
}

void VLXScriptGuiAPI::shellExec(const QString &file)
{
    // A scheme of one letter is a drive, not a URL.
    const QUrl url(file, QUrl::StrictMode);
    // A "mailto:" text has a scheme of six letters and goes to openUrl. "C:/a.pdf", a plain
    // "a.pdf" without a scheme, and text that is no strict URL go to openFile.
    if (url.isValid() && url.scheme().size() > 1)
        platform::shell::Shell::openUrl(url);
    else
        platform::shell::Shell::openFile(file);
}
