/*
 * Checks how the documents attached to a project file are kept: in a folder beside it, under
 * numbered names, with the last number in a counter file. The tests prepare that folder on disk,
 * call ProjectAttachments and then look at the files, the counter and the reported outcome. The
 * fixture's writeFile, readAll and counterBytes bypass the class, so its results are judged from
 * outside. The tests share one temporary folder, which is emptied between them.
 */
#include "diary/document/projectattachments.h"
#include "tests/diary/document/attachmentfixture.h"
#include "tests/platform/files/killedwriter.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace attachmentfixture;


class TestProjectAttachments : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and is removed with it; its content lasts for one test or
    // one row.
    QTemporaryDir m_folder;

    QString path(const QString &name) const { return m_folder.filePath(name); }

private slots:
    // Qt Test calls this before each test and before each row of a table, so names such as
    // "Hof_files" can be used again without remains.
    void init()
    {
        QVERIFY(m_folder.isValid());
        QDir folder(m_folder.path());
        // The names are listed once before anything is removed. Folders need the recursive
        // removal, since a plain remove() works on files only.
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QVERIFY(QFileInfo(path(name)).isDir() ? QDir(path(name)).removeRecursively() : folder.remove(name));
    }

    // Only the last suffix gives way to "_files": "Hof.v2.wl2" keeps its "v2", and a name without
    // a suffix just gets the ending. A relative project path still leads to an absolute folder.
    void folderOfAProjectFile()
    {
        QCOMPARE(ProjectAttachments::folderOf("/bau/Haus.wl2"), QString("/bau/Haus_files"));
        QCOMPARE(ProjectAttachments::folderOf("/bau/Hof.v2.wl2"), QString("/bau/Hof.v2_files"));
        QCOMPARE(ProjectAttachments::folderOf("/bau/ohne"), QString("/bau/ohne_files"));
        QCOMPARE(ProjectAttachments(QDir::current().relativeFilePath(path("Haus.wl2"))).folder(),
                 path("Haus_files"));
        QCOMPARE(ProjectAttachments("/bau/Haus.wl2").counterFile(), QString("/bau/Haus_files/counter.txt"));
    }

    void counterNumbers()
    {
        QVERIFY(QDir().mkpath(path("Hof_files")));
        const ProjectAttachments attachments(path("Hof.wl2"));
        const QString counter = attachments.counterFile();
        ProjectAttachments::Outcome outcome = ProjectAttachments::Done;
        QVERIFY(attachments.writeCounter(12));
        // Literal bytes instead of counterBytes() pin the format itself: a change made to writing
        // and reading alike would pass the round trip below but fail here.
        QCOMPARE(readAll(counter), QByteArray::fromHex("0000000400310032"));
        QCOMPARE(attachments.readCounter(&outcome), 12);
        QCOMPARE(outcome, ProjectAttachments::Done);
        QVERIFY(QFile::remove(counter));
        // A missing counter is no error: it reads as 0, and reading creates the file.
        QCOMPARE(attachments.readCounter(&outcome), 0);
        QCOMPARE(outcome, ProjectAttachments::Done);
        QVERIFY(QFile::exists(counter));
        QVERIFY(QFile::remove(counter));
        // A folder under the counter's name exists but cannot be read as a file. That gives -1 and
        // its own outcome, so it is not mistaken for a counter that has yet to start.
        QVERIFY(QDir().mkdir(counter));
        QCOMPARE(attachments.readCounter(&outcome), -1);
        QCOMPARE(outcome, ProjectAttachments::CounterUnreadable);
    }

    // A program killed while it writes the counter leaves that file, which the next write of the counter removes.
    void killedCounterWriteLeavesNothingAfterTheNext()
    {
        // The counter is written into an existing folder; writeCounter() is not asked to make it
        // here.
        QVERIFY(QDir().mkpath(path("Hof_files")));
        const ProjectAttachments attachments(path("Hof.wl2"));
        // The helper gets the folder and the write to repeat, and returns an empty text if nothing
        // is wrong, so a failure prints its reason.
        QCOMPARE(tests::KilledWriter::nextWriteClearsUp(attachments.folder(),
                                                        [&] { return attachments.writeCounter(7); }),
                 QString());
        QCOMPARE(readAll(attachments.counterFile()), counterBytes("7"));
        // Hidden files are listed too, so that a leftover with a leading point would be noticed.
        QCOMPARE(QDir(attachments.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"counter.txt"});
    }

    // What the cell's boxes cannot tell apart; the numbering itself is the cell's test.
    void attachOutcomes_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<int>("outcome");
        QTest::newRow("folder in the way of a file") << "file" << int(ProjectAttachments::FolderNotMade);
        QTest::newRow("counter a folder") << "counter folder" << int(ProjectAttachments::CounterUnreadable);
        QTest::newRow("counter at the end") << "full" << int(ProjectAttachments::CounterFull);
        QTest::newRow("counter not a number") << "letters" << int(ProjectAttachments::CounterInvalid);
    }

    // The row's word picks the obstacle put in place before attach(): a file where the folder
    // should be, or a folder, the last number or something unreadable as a number where the
    // counter should be.
    void attachOutcomes()
    {
        QFETCH(QString, setUp);
        QFETCH(int, outcome);
        const ProjectAttachments attachments(path("Hof.wl2"));
        writeFile(path("Plan.pdf"), "plan");
        if (setUp == "file") {
            writeFile(attachments.folder(), "in the way");
        } else {
            QVERIFY(QDir().mkpath(attachments.folder()));
            if (setUp == "counter folder")
                QVERIFY(QDir().mkdir(attachments.counterFile()));
            else if (setUp == "full")
                writeFile(attachments.counterFile(), counterBytes(QString::number(ProjectAttachments::MaxNumber)));
            else
                writeFile(attachments.counterFile(), QByteArray::fromHex("00000002006100") + "b");
        }
        // Filled beforehand, so the check below shows that a failed attach() empties the name
        // instead of leaving an old one to be stored.
        QString name = "left over";
        QCOMPARE(int(attachments.attach(path("Plan.pdf"), &name)), outcome);
        QVERIFY(name.isEmpty());
        // No copy of the document may stay behind after a failure. The listing takes files only,
        // so a counter that is a folder does not appear; in the "file" row there is no folder to
        // list.
        if (setUp != "file")
            QCOMPARE(QDir(attachments.folder()).entryList(QDir::Files), (setUp == "counter folder" ? QStringList()
                                                                            : QStringList{"counter.txt"}));
    }

    void referencedNames()
    {
        // A connection with a name of its own leaves the default connection alone.
        auto database = QSqlDatabase::addDatabase("QSQLITE", "attachments");
        database.setDatabaseName(":memory:");
        QVERIFY(database.open());
        QString error;
        // The tables do not exist yet, so the query fails. The list is empty then as well, and
        // only the error text tells this from a project without documents.
        QVERIFY(ProjectAttachments::referencedNames(database, &error).isEmpty());
        QVERIFY(!error.isEmpty());

        QSqlQuery query(database);
        // Eight values in two tables come down to three names: "Plan_00002.pdf" occurs three times
        // and is given once, the two NULLs and the empty text are left out, and the rest is
        // sorted.
        for (const char *statement :
             {"CREATE TABLE entry_constructionmaterial (id INTEGER PRIMARY KEY, document TEXT)",
              "CREATE TABLE entry_scheduleddelivery (id INTEGER PRIMARY KEY, document TEXT)",
              "INSERT INTO entry_constructionmaterial (document) VALUES ('Plan_00002.pdf'), (NULL), (''), "
              "('Lieferschein_00001.pdf'), ('Plan_00002.pdf')",
              "INSERT INTO entry_scheduleddelivery (document) VALUES ('Plan_00002.pdf'), ('Abnahme_00003.'), (NULL)"})
            QVERIFY2(query.exec(statement), statement);
        // Still holds the text of the failed call above; cleared so that the check after the next
        // call concerns that call alone.
        error.clear();
        QCOMPARE(ProjectAttachments::referencedNames(database, &error),
                 (QStringList{"Abnahme_00003.", "Lieferschein_00001.pdf", "Plan_00002.pdf"}));
        QVERIFY(error.isEmpty());
        // Qt wants no query or database object left on a connection that is removed, so both are
        // replaced by empty ones first.
        query = QSqlQuery();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase("attachments");
    }

    // Save as carries the documents along: each referred name opens from the other project's folder, whose
    // counter goes on past every number either folder gave out; what cannot be copied is named.
    void copyInto_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("sourceCounter"); // -1: none
        QTest::addColumn<int>("targetCounter"); // -1: none
        QTest::addColumn<QStringList>("inTarget"); // name=content already in the target's folder
        QTest::addColumn<QStringList>("notCopied");
        QTest::addColumn<int>("counterAfter");
        const QStringList both{"Plan_00002.pdf", "Schein.v2_00004."};
        // The new counter is the highest of three things: the source's counter, the target's
        // counter and the numbers in the names. So 4 and 9 give 9, and with both counters missing
        // "Schein.v2_00004." still gives 4.
        QTest::newRow("into a new folder") << both << 4 << -1 << QStringList() << QStringList() << 4;
        QTest::newRow("target counter further on") << both << 4 << 9 << QStringList() << QStringList() << 9;
        QTest::newRow("source counter lost") << both << -1 << -1 << QStringList() << QStringList() << 4;
        // A file already there with the same content counts as copied. In the next row the content
        // differs: the file there is kept and the name is reported.
        QTest::newRow("a name already there alike")
            << both << 4 << 2 << QStringList{"Plan_00002.pdf=Plan_00002.pdf"} << QStringList() << 4;
        QTest::newRow("a name there with other content")
            << both << 4 << 2 << QStringList{"Plan_00002.pdf=fremd"} << QStringList{"Plan_00002.pdf"} << 4;
        QTest::newRow("missing, outside and linked")
            << QStringList{"Fehlt_00001.pdf", "../Hof.wl2", "Verweis_00003.pdf", "Plan_00002.pdf"} << 4 << -1
            << QStringList() << QStringList{"Fehlt_00001.pdf", "../Hof.wl2", "Verweis_00003.pdf"} << 4;
        // The number in the name is beyond what the counter can hold, so the counter stops at
        // 99999 instead of taking 123456.
        QTest::newRow("a number past the last")
            << QStringList{"Riesig_123456.pdf"} << 4 << -1 << QStringList() << QStringList() << 99999;
    }

    void copyInto()
    {
        QFETCH(QStringList, names);
        QFETCH(int, sourceCounter);
        QFETCH(int, targetCounter);
        QFETCH(QStringList, inTarget);
        QFETCH(QStringList, notCopied);
        QFETCH(int, counterAfter);
        const ProjectAttachments source(path("Hof.wl2"));
        const ProjectAttachments target(path("neu/Hof-neu.wl2"));
        QVERIFY(QDir().mkpath(source.folder()));
        // Each file holds its own name as content, so a copy can be checked by its name alone.
        for (const QString &name : {"Plan_00002.pdf", "Schein.v2_00004.", "Riesig_123456.pdf"})
            writeFile(source.folder() + "/" + name, name.toUtf8());
        // Makes "../Hof.wl2" a file that exists, so it is reported for lying outside the folder
        // and not for being missing.
        writeFile(path("Hof.wl2"), "project");
        QVERIFY(QFile::link(source.folder() + "/Plan_00002.pdf", source.folder() + "/Verweis_00003.pdf"));
        if (sourceCounter >= 0)
            QVERIFY(source.writeCounter(sourceCounter));
        // Taken before the copy and compared at the end: saving under another name must not change
        // the project it started from.
        const QStringList sourceBefore = QDir(source.folder()).entryList(QDir::AllEntries | QDir::System);
        const QByteArray sourceCounterBefore = readAll(source.counterFile());
        // Rows without a counter or files in the target leave its folder unmade, so that
        // copyInto() has to create it, parent folder included.
        if (targetCounter >= 0 || !inTarget.isEmpty())
            QVERIFY(QDir().mkpath(target.folder()));
        if (targetCounter >= 0)
            QVERIFY(target.writeCounter(targetCounter));
        for (const QString &entry : inTarget)
            writeFile(target.folder() + "/" + entry.section('=', 0, 0), entry.section('=', 1).toUtf8());

        bool counterWritten = false;
        QCOMPARE(source.copyInto(target, names, &counterWritten), notCopied);
        QVERIFY(counterWritten);
        for (const QString &name : names) {
            const QString copy = target.folder() + "/" + name;
            // A copied name opens with the source's content. A name not copied must not open at
            // all and must not leave a link, except where a foreign file already has that name:
            // that one is checked below to be unchanged.
            if (!notCopied.contains(name))
                QCOMPARE(readAll(target.fileFor(name)), name.toUtf8());
            else if (!inTarget.contains(name + "=fremd"))
                QVERIFY(target.fileFor(name).isEmpty() && !QFileInfo(copy).isSymLink());
        }
        for (const QString &entry : inTarget)
            QCOMPARE(readAll(target.folder() + "/" + entry.section('=', 0, 0)), entry.section('=', 1).toUtf8());
        ProjectAttachments::Outcome outcome = ProjectAttachments::Done;
        QCOMPARE(target.readCounter(&outcome), counterAfter);
        QCOMPARE(QDir(source.folder()).entryList(QDir::AllEntries | QDir::System), sourceBefore);
        QCOMPARE(readAll(source.counterFile()), sourceCounterBefore);

        // The next document attached in the new project takes a number of its own.
        QString attached;
        writeFile(path("Neu.pdf"), "neu");
        const auto expected = counterAfter < ProjectAttachments::MaxNumber ? ProjectAttachments::Done
                                                                           : ProjectAttachments::CounterFull;
        QCOMPARE(target.attach(path("Neu.pdf"), &attached), expected);
        // The number is padded to five digits: after a counter of 4 the name is "Neu_00005.pdf",
        // after 9 it is "Neu_00010.pdf".
        if (expected == ProjectAttachments::Done)
            QCOMPARE(attached, QString("Neu_%1.pdf").arg(counterAfter + 1, 5, 10, QLatin1Char('0')));
    }

    void copyingNothingMakesNoFolder()
    {
        const ProjectAttachments target(path("neu/Hof-neu.wl2"));
        bool counterWritten = false;
        QVERIFY(ProjectAttachments(path("Hof.wl2")).copyInto(target, {}, &counterWritten).isEmpty());
        // True although no counter file was written: the flag means that nothing failed, and with
        // no names there was nothing to write.
        QVERIFY(counterWritten);
        QVERIFY(!QFileInfo::exists(target.folder()));
    }
};

WL_TEST_MAIN(TestProjectAttachments)
#include "tst_projectattachments.moc"
