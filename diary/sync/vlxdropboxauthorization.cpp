/*
 * Takes a Dropbox client through the OAuth steps in their fixed order: request token, the user's
 * consent in the browser, access token. authorize() runs the whole sequence and turns the client's
 * error state into a Result; showAuthorizationDialog() does the part that needs the user. The
 * calls wait for their answers, so the outcome is known on return.
 */
#include "diary/sync/vlxdropboxauthorization.h"

#include "diary/document/helpers.h"
#include "platform/dropbox/qdropbox.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QtDebug>

using platform::dropbox::QDropbox;
using platform::shell::Shell;
using platform::ui::MessageBox;
using platform::ui::MessageRequest;

int VLXDropboxAuthorization::authorize(QDropbox *dropbox, int authMethod, QWidget *)
{
    setWaitCursor();
    if (!dropbox->requestTokenAndWait()) {
        restoreCursor();
        qDebug("error on token request");
        return RequestTokenFailed;
    }
    // Restored on both paths, here before the message box opens, so the user does not face it with
    // a wait cursor.
    restoreCursor();
    dropbox->setAuthMethod(static_cast<QDropbox::OAuthMethod>(authMethod));

    if (!showAuthorizationDialog(dropbox, nullptr))
        return Cancelled;
    // True from the dialog says only that the user confirmed; whether a token was granted shows in
    // the error state.
    if (dropbox->error() == QDropbox::NoError)
        return Authorized;
    if (dropbox->error() == QDropbox::TokenExpired)
        return AccessRefused;
    qDebug().noquote() << QStringLiteral("Error: %1 - %2").arg(dropbox->error()).arg(dropbox->errorString());
    return AccessTokenFailed;
}

bool VLXDropboxAuthorization::showAuthorizationDialog(QDropbox *dropbox, QWidget *parent)
{
    Shell::openUrl(dropbox->authorizeLink());

    MessageRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Information;
    request.title = tr("Dropbox Autorisierung");
    request.text = tr("Sie müssen die Ostrana-Software einmalig für Ihre Dropbox autorisieren.\n"
                      "Ihr Internet-Browser wird nun geöffnet und Sie werden gebeten, die Software zu autorisieren.\n"
                      "Dropbox wird dann einen Unterordner für den Austausch der Ostrana-Dateien\n"
                      "mit einem Mobilgerät (Smartphone, Tablet-PC, Notebook) anlegen.\n\n"
                      "Klicken Sie auf 'Autorisierung abgeschlossen', wenn Sie die Autorisierung abgeschlossen "
                      "haben.\n");
    request.buttons = QMessageBox::NoButton;
    // The one button of the no role is the box's escape button.
    request.customButtons = {{tr("Autorisierung abgeschlossen"), QMessageBox::YesRole},
                             {tr("Abbrechen"), QMessageBox::NoRole}};
    // Index 0 is the confirming button; any other outcome, escape included, ends here without
    // asking for a token.
    if (MessageBox::ask(request).customButton != 0)
        return false;
    dropbox->requestAccessTokenAndWait();
    return true;
}
