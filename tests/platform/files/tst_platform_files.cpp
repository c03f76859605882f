#include "platform/files/filecopy.h"
#include "platform/files/filegenerations.h"
#include "platform/files/writability.h"
#include "tests/support/testmain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using platform::files::FileCopy;
using platform::files::FileGenerations;
using platform::files::Writability;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

const QDateTime SourceTime(QDate(2011, 3, 14), QTime(9, 26, 53, 589));

} // namespace

class TestPlatformFiles : public QObject
{
    Q_OBJECT

private slots:
    void copyKeepsTheModificationTimeAndNeverOverwrites()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2");
        const QString target = dir.filePath("Haus.wl2.bak");
        QVERIFY(writeFile(source, "neu"));
        QVERIFY(setModified(source, SourceTime));

        QVERIFY(FileCopy::copy(source, target));
        QCOMPARE(readFile(target), QByteArray("neu"));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);

        QVERIFY(writeFile(source, "neuer"));
        QVERIFY(!FileCopy::copy(source, target));
        QCOMPARE(readFile(target), QByteArray("neu"));
        QVERIFY(!FileCopy::copy(dir.filePath("fehlt"), dir.filePath("auch")));
    }

    void replacePutsTheCopyInPlace_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("over an existing file") << true;
        QTest::newRow("new file") << false;
    }

    void replacePutsTheCopyInPlace()
    {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString source = dir.filePath("Haus.wl2.workingcopy");
        const QString target = dir.filePath("Haus.wl2");
        QVERIFY(writeFile(source, QByteArray(200 * 1024, 'x')));
        QVERIFY(setModified(source, SourceTime));
        if (targetExists)
            QVERIFY(writeFile(target, "alt"));

        QVERIFY(FileCopy::replace(source, target));
        QCOMPARE(readFile(target), QByteArray(200 * 1024, 'x'));
        QCOMPARE(QFileInfo(target).lastModified(), SourceTime);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Haus.wl2", "Haus.wl2.workingcopy"}));
    }

    void failedReplaceLeavesTheTargetAlone_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::newRow("source missing") << "fehlt";
        QTest::newRow("source is a folder") << "ordner";
    }

    void failedReplaceLeavesTheTargetAlone()
    {
        QFETCH(QString, sourceName);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("ordner"));
        const QString target = dir.filePath("Haus.wl2");
        QVERIFY(writeFile(target, "alt"));

        QVERIFY(!FileCopy::replace(dir.filePath(sourceName), target));
        QCOMPARE(readFile(target), QByteArray("alt"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Haus.wl2"}));
    }

    void writabilityCanBeAnsweredByTests()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("Haus.wl2");
        QVERIFY(writeFile(file, "x"));
        QVERIFY(Writability::isWritable(file));
        QVERIFY(!Writability::isWritable(QString()));
        QVERIFY(!Writability::isWritable(dir.filePath("fehlt")));

        const Writability::Check previous = Writability::install([](const QString &path) {
            return !path.endsWith(QLatin1String(".wl2"));
        });
        QVERIFY(!previous);
        QVERIFY(!Writability::isWritable(file));
        QVERIFY(!Writability::isWritable(QString()));
        Writability::install(Writability::Check());
        QVERIFY(Writability::isWritable(file));
    }

    void generationsMoveOneUp()
    {
        QTemporaryDir dir;
        const auto name = [&dir](int generation) { return dir.filePath(QStringLiteral("g%1").arg(generation)); };
        // Generation 2 is missing: the others still move, and nothing takes its place.
        for (int generation : {1, 3, 4})
            QVERIFY(writeFile(name(generation), QByteArray::number(generation)));

        FileGenerations::shift(name, 1, 4);

        QVERIFY(!QFile::exists(name(1)));
        QCOMPARE(readFile(name(2)), QByteArray("1"));
        QVERIFY(!QFile::exists(name(3)));
        QCOMPARE(readFile(name(4)), QByteArray("3"));
    }
};

WL_TEST_MAIN(TestPlatformFiles)
#include "tst_platform_files.moc"
