#pragma once

#include <QObject>

class QWidget;

namespace platform::dropbox {
class QDropbox;
}

// The one-time authorization of the program as a Dropbox application: the user allows access in the browser,
// then the service grants the access token and creates the program's app folder. The token is not kept.
class VLXDropboxAuthorization : public QObject
{
    Q_OBJECT

public:
    enum Result { Authorized = 0, Cancelled = 1, RequestTokenFailed = 2, AccessRefused = 3, AccessTokenFailed = 4 };

    // One of Result; the client's error tells why a step failed. parent is not used.
    int authorize(platform::dropbox::QDropbox *dropbox, int authMethod, QWidget *parent);
    // Opens the authorization page in the browser and asks the user to confirm there; then asks for the
    // access token, whose outcome the client's error holds. False when the user cancelled.
    bool showAuthorizationDialog(platform::dropbox::QDropbox *dropbox, QWidget *parent);
};
