#include "diary/document/projectfileuri.h"

#include <QFile>
#include <QFileInfo>

QByteArray ProjectFileUri::of(const QString &path, bool recordLocks)
{
    const QByteArray name = QFile::encodeName(path);
    // A name SQLite would take for a URI is written as one.
    if (recordLocks && !name.startsWith("file:"))
        return name;
    // An empty authority, then the path with every byte but the unreserved ones and the slashes written as %XX,
    // which SQLite reads back.
    const QByteArray uri =
        "file://" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding(QByteArrayLiteral("/"));
    return recordLocks ? uri : uri + "?nolock=1";
}
