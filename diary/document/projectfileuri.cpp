#include "diary/document/projectfileuri.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>

QByteArray ProjectFileUri::of(const QString &path, bool recordLocks, const QByteArray &vfs)
{
    const QByteArray name = QFile::encodeName(path);
    // A name SQLite would take for a URI is written as one.
    if (recordLocks && vfs.isEmpty() && !name.startsWith("file:"))
        return name;
    // An empty authority, then the path with every byte but the unreserved ones and the slashes written as %XX,
    // which SQLite reads back.
    const QByteArray uri =
        "file://" + QFile::encodeName(QFileInfo(path).absoluteFilePath()).toPercentEncoding(QByteArrayLiteral("/"));
    QByteArrayList parameters;
    if (!recordLocks)
        parameters << QByteArrayLiteral("nolock=1");
    if (!vfs.isEmpty())
        parameters << "vfs=" + vfs.toPercentEncoding();
    // nolock alone still asks for the other's lock where a journal lies beside the file, which fails there.
    else if (!recordLocks)
        parameters << QByteArrayLiteral("vfs=unix-none");
    return parameters.isEmpty() ? uri : uri + '?' + parameters.join('&');
}
