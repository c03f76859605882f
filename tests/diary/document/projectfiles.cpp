/*
 * Inspects project files, damages them and puts test data into the open document. isSound and
 * reportsIn read the file at the path through a ProjectFileReader, while openReports and
 * addPicture go through the connection of VLXDocument. pageCount and zeroPage work on the raw
 * bytes below SQLite and take the page size from the file's header.
 */
#include "tests/diary/document/projectfiles.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/ownerfile.h"
#include "tests/diary/document/projectfilereader.h"

#include <QDateTime>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

namespace projectfiles {

namespace {

// Bytes 16 and 17 of the header, big-endian; 1 stands for 65536.
int pageSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(18);
    if (header.size() < 18)
        return 0;
    const int size = (quint8(header.at(16)) << 8) | quint8(header.at(17));
    return size == 1 ? 65536 : size;
}

} // namespace

bool isSound(const QString &path)
{
    const ProjectFileReader reader(path);
    return reader.isOpen() && reader.value(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
}

int reportsIn(const QString &path)
{
    const ProjectFileReader reader(path);
    const QVariant count = reader.value(QStringLiteral("SELECT count(*) FROM entry"));
    return count.isValid() ? count.toInt() : -1;
}

int openReports()
{
    QSqlQuery query(VLXDocument::database());
    return query.exec(QStringLiteral("SELECT count(*) FROM entry")) && query.next() ? query.value(0).toInt() : -1;
}

void addReport(VLXDocument &document)
{
    // QVERIFY leaves only this function when it fails; the caller runs on with the failure
    // recorded.
    QVERIFY(document.appendEntry() >= 0);
    QVERIFY(document.modelEntryAll()->submitAllLogged());
}

void addPicture(int bytes)
{
    QSqlQuery query(VLXDocument::database());
    query.prepare(QStringLiteral("INSERT INTO image (image, image_ct, image_width, image_height, thumbnail, "
                                 "thumbnail_ct, thumbnail_width, thumbnail_height) "
                                 "VALUES (:image, 'image/jpeg', 600, 400, x'00', 'image/jpeg', 1, 1)"));
    QByteArray image(bytes, '\0');
    char *byte = image.data();
    // The product is unsigned and so wraps for a large i instead of overflowing. i = 1 gives 7919
    // >> 3 = 989, of which the low byte 221 is kept.
    for (int i = 0; i < bytes; ++i)
        byte[i] = char((quint32(i) * 7919u) >> 3);
    query.bindValue(QStringLiteral(":image"), image);
    QVERIFY(query.exec());
}

bool zeroPage(const QString &path, int page)
{
    const int size = pageSize(path);
    QFile file(path);
    // Pages count from 0 here: page 1 of 4096 bytes covers the bytes 4096 to 8191. Page must lie
    // below pageCount, as a write past the end would lengthen the file. Page 0 holds the header,
    // and once it is zeroed, pageSize finds 0 and both functions stop working on the file.
    return size > 0 && file.open(QIODevice::ReadWrite) && file.seek(qint64(page) * size)
           && file.write(QByteArray(size, '\0')) == size;
}

int pageCount(const QString &path)
{
    const int size = pageSize(path);
    // A last page that is cut short is not counted.
    return size > 0 ? int(QFile(path).size() / size) : 0;
}

QString holderText(qint64 pid)
{
    const platform::files::OwnerFile::Owner holder = platform::files::OwnerFile::ofProcess(pid);
    const QDateTime since = holder.since.toLocalTime();
    // One arg call fills in all the texts at once, so a percent sign in the user or host name is
    // not taken for a placeholder.
    return QStringLiteral("%1 auf dem Rechner %2 (Prozess %3) seit dem %4 um %5 Uhr")
        .arg(holder.user, holder.host, QString::number(pid), since.toString(QStringLiteral("dd.MM.yyyy")),
             since.toString(QStringLiteral("HH:mm")));
}

} // namespace projectfiles
