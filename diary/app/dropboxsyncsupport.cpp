// What the main window's Dropbox synchronisation files share: the Dropbox site, the size that makes a copy
// large, the check of a Dropbox copy and the texts of failed copies.

#include "diary/app/dropboxsyncsupport.h"

#include "diary/app/vlxmainwindow.h"
#include "diary/document/projectfilecheck.h"

#include <QDir>
#include <QFileInfo>

namespace {

const qint64 LargeCopyMegabytes = 10;

} // namespace

QString fileErrorText(int code, const QString &reason)
{
    return VLXMainWindow::tr("Fehler ") + QString::number(code) + QLatin1Char('\n') + reason;
}

bool isDamagedCopy(const QString &dropboxCopy)
{
    return QFileInfo::exists(dropboxCopy) && !ProjectFileCheck::passes(dropboxCopy, false);
}

QString damagedCopyText(const QString &dropboxCopy, const QString &localPath)
{
    return VLXMainWindow::tr("Die Dropbox-Datei\n%1\nist beschädigt und wurde nicht übernommen.\nDie lokale Datei\n%2\n"
                             "bleibt unverändert.")
        .arg(QDir::toNativeSeparators(dropboxCopy), QDir::toNativeSeparators(localPath));
}

bool isLargeDocument(const QString &path)
{
    return QFileInfo(path).size() / CopyBytesPerMegabyte > LargeCopyMegabytes;
}
