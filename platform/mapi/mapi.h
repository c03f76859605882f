#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

// Simple MAPI as the mail code calls it: the records, result codes and flags of the interface, and its
// three calls. On Linux the mail goes to the user's mail program through xdg-email, which opens its
// compose window; MapiLibrary plays the library the calls come from.
namespace platform::mapi {

using ULONG = std::uint32_t;
using FLAGS = ULONG;
using ULONG_PTR = std::uintptr_t;
using LHANDLE = ULONG_PTR;
using LPSTR = char *;

constexpr ULONG SUCCESS_SUCCESS = 0;
constexpr ULONG MAPI_USER_ABORT = 1;
constexpr ULONG MAPI_E_FAILURE = 2;

constexpr ULONG MAPI_ORIG = 0;
constexpr ULONG MAPI_TO = 1;
constexpr ULONG MAPI_CC = 2;
constexpr ULONG MAPI_BCC = 3;

constexpr FLAGS MAPI_LOGON_UI = 0x1;
constexpr FLAGS MAPI_DIALOG = 0x8;

struct MapiFileDesc {
    ULONG ulReserved;
    FLAGS flFlags;
    ULONG nPosition;
    LPSTR lpszPathName;
    LPSTR lpszFileName;
    void *lpFileType;
};

struct MapiRecipDesc {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    void *lpEntryID;
};

struct MapiMessage {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    FLAGS flFlags;
    MapiRecipDesc *lpOriginator;
    ULONG nRecipCount;
    MapiRecipDesc *lpRecips;
    ULONG nFileCount;
    MapiFileDesc *lpFiles;
};

// The signatures the library's functions are resolved as ("MAPILogon", "MAPISendMail", "MAPILogoff").
// Strings are in the local 8-bit encoding, paths encoded for the file system.
using LPMAPILOGON = ULONG (*)(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword, FLAGS flFlags,
                              ULONG ulReserved, LHANDLE *lplhSession);
using LPMAPISENDMAIL = ULONG (*)(LHANDLE lhSession, ULONG_PTR ulUIParam, MapiMessage *lpMessage, FLAGS flFlags,
                                 ULONG ulReserved);
using LPMAPILOGOFF = ULONG (*)(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved);

// Needs no profile: always SUCCESS_SUCCESS.
ULONG MAPILogon(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword, FLAGS flFlags, ULONG ulReserved,
                LHANDLE *lplhSession);
// Runs xdg-email with the subject, body, attachments and recipients (plain addresses, "SMTP:" dropped; mailto
// carries no display names; a recipient whose address is no isMailAddress() is left out). Each attachment goes as a copy named by its lpszFileName in a fresh folder of
// the process's private temporary folder, where it stays until the program ends. SUCCESS_SUCCESS when
// xdg-email exits with 0, MAPI_E_FAILURE otherwise; a cancellation in the mail program cannot be seen.
ULONG MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, MapiMessage *lpMessage, FLAGS flFlags, ULONG ulReserved);
ULONG MAPILogoff(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG ulReserved);

// Whether address may go to xdg-email as a recipient: one "@" with text before and after it, no blank or
// control character, and nothing xdg-email would take for more than an address: no "-" in front (an option
// such as "--attach") and no ":" (a mailto URL of its own, which may carry attachments).
bool isMailAddress(const QString &address);

// What MAPISendMail was handed, decoded, kept for inspection.
struct SentRecipient {
    ULONG recipClass = 0;
    QString name;
    QString address;
};

struct SentFile {
    ULONG position = 0;
    QString pathName;
    QString fileName;
};

struct SentMessage {
    QString subject;
    QString noteText;
    FLAGS flags = 0;
    bool originatorSet = false;   // lpOriginator pointed to a record
    QVector<SentRecipient> recipients;
    QVector<SentFile> files;
};

// Every message handed to MAPISendMail in this process, oldest first.
QVector<SentMessage> sentMessages();
void clearSentMessages();

} // namespace platform::mapi
