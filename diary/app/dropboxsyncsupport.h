// What the main window's Dropbox synchronisation files share: the Dropbox site, the size that makes a copy
// large, the check of a Dropbox copy and the texts of failed copies.
#pragma once

#include <QString>
#include <QtGlobal>

inline constexpr char DropboxSite[] = "https://www.dropbox.com";
// Sizes divided by this, rounded down, above LargeCopyMegabytes get a box while they are copied.
inline constexpr qint64 CopyBytesPerMegabyte = 1000000;

// "Fehler <code>" and the reason on the next line, as the copy boxes end.
QString fileErrorText(int code, const QString &reason);

// A Dropbox copy that fails the check of its pages (half of an upload from another computer, say) would replace
// a good local file by one that no open accepts: it is not taken. A missing one fails as a copy.
bool isDamagedCopy(const QString &dropboxCopy);

QString damagedCopyText(const QString &dropboxCopy, const QString &localPath);

// Whether a document is large enough to show a box while it is saved or copied.
bool isLargeDocument(const QString &path);
