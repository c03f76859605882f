#include "diary/document/projectbackups.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/files/ownerfile.h"
#include "platform/files/unfinishedfiles.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfilereader.h"
#include "tests/diary/document/projectfilewriter.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/platform/files/bindfsmount.h"
#include "tests/platform/files/sambashare.h"
#include "tests/support/childprocesses.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

using platform::files::DeferredSideFiles;
using platform::files::OwnerFile;
using platform::files::UnfinishedFiles;

namespace {

const QString RoundField = QStringLiteral("progress");
const int Generations = 5;

// The round the first report of a file holds; -1 when the file is missing or cannot be read.
int roundIn(const QString &path)
{
    if (!QFileInfo::exists(path))
        return -1;
    const ProjectFileReader reader(path);
    const QVariant round = reader.value(QStringLiteral("SELECT %1 FROM entry ORDER BY id LIMIT 1").arg(RoundField));
    return round.isValid() ? round.toInt() : -1;
}

// The rounds of the project file and of its backups, newest first.
QList<int> chainOf(const QString &file)
{
    QList<int> rounds{roundIn(file)};
    for (int generation = 0; generation < Generations; ++generation)
        rounds << roundIn(ProjectBackups::fileName(file, generation));
    return rounds;
}

// The name under which a writer of target on this computer that has ended left its file.
QString leftByEndedWriter(const QString &target)
{
    const QString own = QStringLiteral("-%1-").arg(::getpid());
    QString name = UnfinishedFiles::newName(target);
    return name.replace(name.lastIndexOf(own), own.size(),
                        QStringLiteral("-%1-").arg(tests::ChildProcesses::endedPid()));
}

} // namespace

// A save in place killed at any of its steps, then the next open or save: every generation of backups is kept
// on a plain folder and on the mounts an office's file server comes through.
class TestProjectBackups : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_versions;  // the rounds of the project, each a file of its own
    QTemporaryDir m_plain;
    QTemporaryDir m_beneathBindfs;
    std::unique_ptr<tests::BindfsMount> m_bindfs;
    std::unique_ptr<tests::SambaShare> m_samba;
    int m_rows = 0;

    QString version(int round) const { return m_versions.filePath(QStringLiteral("%1.wl2").arg(round)); }

    // The folder of a mount kind, or why there is none.
    QString folderOn(const QString &mount, QString *unavailable) const
    {
        if (mount == QLatin1String("plain"))
            return m_plain.path();
        if (mount == QLatin1String("bindfs")) {
            *unavailable = QStringLiteral("bindfs cannot mount here");
            return m_bindfs->isMounted() ? m_bindfs->path() : QString();
        }
        *unavailable = m_samba->unavailable();
        return unavailable->isEmpty() ? m_samba->path() : QString();
    }

    static void place(const QString &source, const QString &target)
    {
        QFile::remove(target);
        QVERIFY2(QFile::copy(source, target), qPrintable(target));
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QSettings().remove(QStringLiteral("file/NumberOfBackups"));
        const QString first = projectfixture::savedNewDocument(m_versions.filePath(QStringLiteral("new.wl2")));
        QVERIFY(!first.isEmpty());
        for (int round = 0; round <= 6; ++round) {
            QVERIFY(QFile::copy(first, version(round)));
            ProjectFileWriter(version(round))
                .execute({QStringLiteral("UPDATE entry SET %1 = '%2' WHERE id = (SELECT min(id) FROM entry)")
                              .arg(RoundField)
                              .arg(round)});
        }
        m_bindfs = std::make_unique<tests::BindfsMount>(m_beneathBindfs.path());
        m_samba = std::make_unique<tests::SambaShare>();
    }

    void killedSaveKeepsEveryGeneration_data()
    {
        QTest::addColumn<QString>("mount");
        QTest::addColumn<QString>("killed");  // the step the save ended at
        QTest::addColumn<QString>("next");    // "open" after the ended diary, or "save"
        QTest::addColumn<QList<int>>("after"); // the rounds of the file and its backups after the next step
        // Before the kill the file holds round 5, its backups 4 to 0; the killed save writes round 6, the next
        // save round 7.
        const QList<int> notReplaced{5, 4, 3, 2, 1, 0};
        const QList<int> replaced{6, 5, 4, 3, 2, 1};
        const QList<int> notReplacedSaved{7, 5, 4, 3, 2, 1};
        const QList<int> replacedSaved{7, 6, 5, 4, 3, 2};
        for (const char *mount : {"plain", "bindfs", "smbnetfs"}) {
            const auto row = [&](const char *killed, const char *next, const QList<int> &after) {
                QTest::addRow("%s, %s, then %s", mount, killed, next) << mount << killed << next << after;
            };
            for (const char *next : {"open", "save"}) {
                const bool open = QByteArray(next) == "open";
                row("new file written", next, open ? notReplaced : notReplacedSaved);
                row("file replaced", next, open ? replaced : replacedSaved);
                row("oldest backup gone", next, open ? replaced : replacedSaved);
                row("backups moving up", next, open ? replaced : replacedSaved);
                row("backups moved up", next, open ? replaced : replacedSaved);
            }
        }
    }

    void killedSaveKeepsEveryGeneration()
    {
        QFETCH(QString, mount);
        QFETCH(QString, killed);
        QFETCH(QString, next);
        QFETCH(QList<int>, after);
        QString unavailable;
        const QString mountFolder = folderOn(mount, &unavailable);
        if (mountFolder.isEmpty())
            QSKIP(qPrintable(mount + QStringLiteral(": ") + unavailable));
        const QString folder = mountFolder + QStringLiteral("/%1").arg(++m_rows);
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Haus.wl2");
        const auto backup = [&file](int generation) { return ProjectBackups::fileName(file, generation); };

        // The state the killed save left.
        const bool replacedFile = killed != QLatin1String("new file written");
        place(version(replacedFile ? 6 : 5), file);
        for (int generation = 0; generation < Generations; ++generation)
            place(version(4 - generation), backup(generation));
        if (!replacedFile)
            place(version(6), leftByEndedWriter(file));
        place(version(5), leftByEndedWriter(backup(0)));
        if (killed == QLatin1String("oldest backup gone") || killed == QLatin1String("backups moving up")) {
            QVERIFY(QFile::remove(backup(4)));
            if (killed == QLatin1String("backups moving up"))
                QVERIFY(QFile::rename(backup(3), backup(4)));
        } else if (killed == QLatin1String("backups moved up")) {
            QVERIFY(QFile::remove(backup(4)));
            for (int generation = 3; generation >= 0; --generation)
                QVERIFY(QFile::rename(backup(generation), backup(generation + 1)));
        }
        if (next == QLatin1String("open")) {
            OwnerFile::Owner ended = OwnerFile::thisProcess();
            ended.pid = tests::ChildProcesses::endedPid();
            QFile owner(OwnerFile::nameFor(file));
            QVERIFY(owner.open(QIODevice::WriteOnly) && owner.write(OwnerFile::textOf(ended)) > 0);
        }

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        {
            VLXDocument document;
            QVERIFY(document.openDocument(file));
            if (next == QLatin1String("save")) {
                VLXAllEntryTableModel *reports = document.modelEntryAll();
                QVERIFY(reports->setValue(0, RoundField, QStringLiteral("7")) && reports->submitAllLogged());
                QCOMPARE(document.saveDocument(QString()), 0);
                DeferredSideFiles::settle();
            }
            QVERIFY(document.closeDocument());
        }
        QCOMPARE(chainOf(file), after);
        // Nothing of the ended writers is left.
        const QStringList left = QDir(folder).entryList({QStringLiteral(".*werklog-*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }
};

WL_TEST_MAIN(TestProjectBackups)
#include "tst_projectbackups.moc"
