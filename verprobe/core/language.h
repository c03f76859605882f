#pragma once

#include <QString>
#include <QUrl>

// The checker speaks German, English or Spanish, as the diary's language setting says.
namespace verprobe {

enum Language { German = 1, English = 2, Spanish = 3 };

// The checker's failures; the error dialog lists one line per bit, in this order.
enum ErrorBit {
    ConfigMissing = 1,
    ConfigInvalid = 2,
    VersionsMissing = 4,
    NoConnection = 8,
    ServerUnavailable = 16,
    ServerFileInvalid = 32,
};
constexpr int ErrorBitCount = 6;

// The DWORD `language` of the diary: 31, 51 and 55 English, 54 and 111 Spanish, anything else German.
Language GetLanguage();

QString ErrorHeading(Language language);
QString UpToDateNotice(Language language);
QString DontShowAgainText(Language language);
// The dialog's line for one error bit, without its line end.
QString ErrorLine(Language language, ErrorBit bit);
// The update page on the web server of the language's edition.
QUrl UpdatePageUrl(Language language);

} // namespace verprobe
