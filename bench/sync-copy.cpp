// bench-sync-copy: the main window's copy of a 50 MB project file from the Dropbox folder over the local file,
// keeping one backup, against two runs of cp on the same file in the same run (one for the backup, one for
// the copy, as a plain copy would do them).

#include "bench/benchmark.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/diaryapplicationnames.h"
#include "platform/ui/consoledialogs.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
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

// Content that no file system can compress or deduplicate.
void writeRandomFile(const QString &path)
{
    QByteArray content(FileSize, Qt::Uninitialized);
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32 *>(content.data()), FileSize / int(sizeof(quint32)));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(content) == content.size(), QStringLiteral("cannot write ") + path);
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
    writeRandomFile(source);
    writeRandomFile(target);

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
