/*
 * Makes typed text fit for one file name and tells whether two paths reach the same file.
 */
#include "platform/files/filenames.h"

#include <QFileInfo>

namespace platform::files {

QString FileNames::fromText(QString text)
{
    // QChar() is NUL; "a/b" becomes "a_b".
    return text.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QChar(), QLatin1Char('_'));
}

bool FileNames::sameFile(const QString &first, const QString &second)
{
    return QFileInfo(first).absoluteFilePath() == QFileInfo(second).absoluteFilePath()
           || (QFileInfo::exists(first) && QFileInfo(first) == QFileInfo(second));
}

} // namespace platform::files
