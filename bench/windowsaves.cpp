#include "bench/windowsaves.h"

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/generatedproject.h"
#include "bench/probe/windowprobe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QVector>

namespace {

const int Repetitions = 5;
// The backups the program keeps unless its user sets another number.
const int BackupCount = 5;

using bench::require;

// The file made in folder, with a session before the measured ones that stores the user's settings.
QString projectForSaves(const QString &folder, const QString &name, int reports)
{
    const QString path = QDir(folder).filePath(name);
    const QString pictures = QDir(folder).filePath(QStringLiteral("pictures"));
    require(QDir().mkpath(pictures), QStringLiteral("no folder for the pictures"));
    bench::makeProject(path, reports, pictures);
    bench::keepAsItsUser(path);
    bench::runWithFile(path, reports);
    return path;
}

// The reports sqlite3 finds in the file.
int reportCount(const QString &path)
{
    QByteArray output;
    require(Benchmark::run(QStringLiteral("sqlite3"), {path, QStringLiteral("SELECT COUNT(*) FROM entry;")}, &output)
                == 0,
            QStringLiteral("sqlite3 cannot read ") + path);
    return output.trimmed().toInt();
}

} // namespace

namespace bench {

// `vlxdiary <file>`, once the list shows the newest report and its start has settled, the menu's save as, until the
// window takes input again. A check of the opened file still under way when the command comes is part of the wait.
void measureSaveAs(const QString &folder, int reports, const QString &where)
{
    const QString path = projectForSaves(folder, QStringLiteral("save-as.wl2"), reports);
    const QDir targets(QDir(folder).filePath(QStringLiteral("saved-as")));
    QVector<qint64> saves, copies, waits;
    for (int run = 0; run < Repetitions; ++run) {
        require(targets.mkpath(QStringLiteral(".")), QStringLiteral("no folder for the saves"));
        const QString target = targets.filePath(QStringLiteral("project %1.wl2").arg(run));
        const ProbedProgram::Step saved =
            bench::runWithFile(path, reports, {{QLatin1String(WindowProbe::SaveAsVariable), target}}).saved;
        saves << saved.nanoseconds();
        waits << saved.longestWait;
        require(reportCount(target) == reports, QStringLiteral("the saved file lacks reports"));
        // The next run's target is new again; what the save wrote beside it goes too.
        require(QDir(targets).removeRecursively(), QStringLiteral("cannot remove the saves"));
        copies << Benchmark::syncedCopyNanoseconds(path);
    }
    QFile::remove(path);
    Benchmark::printTimes(QStringLiteral("save as through the window, the first command after the open, from the "
                                         "menu command through its file dialog, answered with a new name as soon as "
                                         "it is shown, until the window takes input again (outside the clock: the "
                                         "start and open before it, the window's close, which ends what the save "
                                         "left for later) at %1 reports%2")
                              .arg(reports)
                              .arg(where),
                          saves, QStringLiteral("cp + sync"), copies);
    Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the same save as, its file dialog "
                                         "included, at %1 reports%2")
                              .arg(reports)
                              .arg(where),
                          waits);
}

void measureSaveInPlace(const QString &folder, int reports, const QString &where)
{
    const QString path = projectForSaves(folder, QStringLiteral("save.wl2"), reports);
    const QMap<QString, QString> save{{QLatin1String(WindowProbe::SaveVariable), QStringLiteral("1")}};
    for (int backup = 0; backup < BackupCount; ++backup)
        bench::runWithFile(path, reports, save);
    QVector<qint64> saves, copies, waits;
    for (int run = 0; run < Repetitions; ++run) {
        const ProbedProgram::Step saved = bench::runWithFile(path, reports, save).saved;
        saves << saved.nanoseconds();
        waits << saved.longestWait;
        require(reportCount(path) == reports, QStringLiteral("the saved file lacks reports"));
        copies << Benchmark::syncedCopyNanoseconds(path);
    }
    QFile::remove(path);
    Benchmark::printTimes(QStringLiteral("save in place through the window, the first command after the open, from "
                                         "the menu command until the window takes input again, the backups full "
                                         "(outside the clock: the start and open before it, the window's close, "
                                         "which ends what the save left for later) at %1 reports%2")
                              .arg(reports)
                              .arg(where),
                          saves, QStringLiteral("cp + sync"), copies);
    Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the same save in place at %1 reports%2")
                              .arg(reports)
                              .arg(where),
                          waits);
}

} // namespace bench
