#include "verprobe/core/checkfiles.h"

#include "verprobe/core/textlines.h"

#include "platform/files/filewrite.h"

#include <QFile>

namespace verprobe {

const QString ConfigFile = QStringLiteral("config.txt");
const QString VersionsFile = QStringLiteral("versions.txt");
const QString KnownVersionsFile = QStringLiteral("versions_known.txt");
const QString ErrorMarkFile = QStringLiteral("msg1.txt");
const QString UpToDateMarkFile = QStringLiteral("msg2.txt");

namespace {

const QByteArray NoMessages = QByteArrayLiteral("no messages");

// A file that cannot be written is skipped without a message; the old one stays as it was.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    platform::files::FileWrite::replace(fileName, bytes);
}

} // namespace

bool HasNoMessagesMark(const QString &markFile)
{
    const std::optional<QByteArray> text = ReadWholeFile(markFile);
    return text && text->contains(NoMessages);
}

void SetNoMessagesMark(const QString &markFile, bool ticked)
{
    if (ticked)
        writeFile(markFile, NoMessages);
    else
        QFile::remove(markFile);
}

void WriteKnownVersions(const QByteArray &bodyCopy)
{
    writeFile(KnownVersionsFile, bodyCopy);
}

void RemoveMarks()
{
    QFile::remove(ErrorMarkFile);
    QFile::remove(UpToDateMarkFile);
}

} // namespace verprobe
