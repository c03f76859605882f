/*
 * Decides where the checker's written files live and keeps the user's choices as small mark files.
 * Writing, looking up and removing a mark all go through WrittenFilePath(), so they agree on the
 * folder. A mark counts by its content, not by its mere existence.
 */
#include "verprobe/core/checkfiles.h"

#include "verprobe/core/textlines.h"

#include "platform/files/filewrite.h"
#include "platform/files/programsidefolder.h"

#include <QDir>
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
    platform::files::FileWrite::replace(WrittenFilePath(fileName), bytes);
}

} // namespace

QString WrittenFilePath(const QString &fileName)
{
    // The folder is worked out anew on each call from the current directory, so changing that
    // directory between two calls can make them look in different places.
    const QString folder = platform::files::ProgramSideFolder::writable(QDir::currentPath(),
                                                                        QStandardPaths::AppDataLocation);
    return QDir(folder).filePath(fileName);
}

bool HasNoMessagesMark(const QString &markFile)
{
    // A missing or unreadable mark counts as not set. The phrase may stand among other text, but
    // ReadWholeFile() ends at the first NUL, so it is not found behind one.
    const std::optional<QByteArray> text = ReadWholeFile(WrittenFilePath(markFile));
    return text && text->contains(NoMessages);
}

void SetNoMessagesMark(const QString &markFile, bool ticked)
{
    if (ticked)
        writeFile(markFile, NoMessages);
    else
        QFile::remove(WrittenFilePath(markFile));
}

void WriteKnownVersions(const QByteArray &bodyCopy)
{
    writeFile(KnownVersionsFile, bodyCopy);
}

void RemoveMarks()
{
    // The results of remove() are ignored: a mark that is not there needs no removal. The known
    // versions stay.
    QFile::remove(WrittenFilePath(ErrorMarkFile));
    QFile::remove(WrittenFilePath(UpToDateMarkFile));
}

} // namespace verprobe
