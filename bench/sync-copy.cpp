// bench-sync-copy: the main window's copy of a 50 MB project file from the Dropbox folder over the local file,
// keeping one backup and checking the pages of the copy it takes, against two runs of cp on the same file in the
// same run (one for the backup, one for the copy, as a plain copy would do them).

#include "bench/benchmark.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryapplicationnames.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdlib>

namespace {

const int Repetitions = 5;
const int FileSize = 50 * 1000 * 1000;

[[noreturn]] void fail(const QString &what)
{
    QTextStream(stderr) << "bench-sync-copy: " << what << '\n';
    std::exit(1);
}

void require(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

// The copy box of large files would print a line per run.
class QuietDialogs : public platform::ui::ConsoleDialogs
{
public:
    QWidget *notice(const platform::ui::MessageRequest &) override { return nullptr; }
};

// A project file of FileSize bytes whose content no file system can compress or deduplicate: a database, as
// the copy checks the pages of what it takes, holding random blobs.
void writeRandomProject(const QString &path)
{
    const int blobSize = 1000 * 1000;
    QByteArray blob(blobSize, Qt::Uninitialized);
    QRandomGenerator random(7);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        database.setDatabaseName(path);
        require(database.open(), QStringLiteral("cannot write ") + path);
        QSqlQuery query(database);
        require(query.exec(QStringLiteral("CREATE TABLE filler (content BLOB)")) && database.transaction(),
                QStringLiteral("cannot write ") + path);
        query.prepare(QStringLiteral("INSERT INTO filler (content) VALUES (?)"));
        for (int written = 0; written < FileSize; written += blobSize) {
            random.fillRange(reinterpret_cast<quint32 *>(blob.data()), blobSize / int(sizeof(quint32)));
            query.addBindValue(blob);
            require(query.exec(), QStringLiteral("cannot write ") + path);
        }
        require(database.commit(), QStringLiteral("cannot write ") + path);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}

} // namespace

int main(int argc, char **argv)
{
    Q_INIT_RESOURCE(vlxdatabase);
    Q_INIT_RESOURCE(diaryicons);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The files, settings and temporary files stay inside the run's folder.
    QTemporaryDir folder;
    require(folder.isValid(), QStringLiteral("no temporary folder"));
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    QApplication application(argc, argv);
    setDiaryApplicationNames();
    QuietDialogs dialogs;
    platform::ui::DialogProvider::install(&dialogs);
    QSettings().setValue(QStringLiteral("file/NumberOfBackups"), 1);

    const QString source = folder.filePath(QStringLiteral("dropbox.wl2"));
    const QString target = folder.filePath(QStringLiteral("local.wl2"));
    writeRandomProject(source);
    writeRandomProject(target);

    VLXMainWindow window;
    QVector<qint64> copyTimes, cpTimes;
    for (int run = 0; run < Repetitions; ++run) {
        copyTimes << Benchmark::nanoseconds(
            [&] { require(window.copyDocumentWithBackups(source, target) == 0, QStringLiteral("copy failed")); });
        const qint64 first = Benchmark::copyNanoseconds(source);
        const qint64 second = Benchmark::copyNanoseconds(source);
        require(first >= 0 && second >= 0, QStringLiteral("cp failed"));
        cpTimes << first + second;
    }
    Benchmark::printTimes(QStringLiteral("copy of a 50 MB project with one backup"), copyTimes,
                          QStringLiteral("two cp runs"), cpTimes);
    return 0;
}
