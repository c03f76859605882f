#include "bench/windowsaves.h"

#include "bench/benchmark.h"
#include "bench/diaryruns.h"
#include "bench/generatedproject.h"
#include "bench/probe/windowprobe.h"
#include "bench/probedprogram.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QVector>

#include <functional>
#include <iterator>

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

// When the save command comes: at once after the open, or once the window has settled after it.
struct Moment {
    const char *text;
    int delayMilliseconds;
};
const Moment Moments[] = {{"the first command after the open", 0},
                          {"1.5 s after the open, the window settled", 1500}};

// The runs of one save, `what` with `detail` in its line: `vlxdiary <file>`, once the list shows the newest report
// and its start has settled, the menu's save command at each moment in turn, each run given the probe's variables
// `save` makes for it and followed by `check`, then cp + sync of path. Prints per moment a line of the saves and
// one of their longest input waits. Through a file dialog, the save's clock starts once the dialog is answered
// with the name, and a line of its own times the dialog from the menu command until its name field takes input,
// against Qt's file dialog on path shown the same way by an empty Qt Widgets app, run beside each save.
void measureSaves(const QString &path, int reports, const QString &what, const QString &detail, const QString &where,
                  bool throughFileDialog, const std::function<QMap<QString, QString>(int run)> &save,
                  const std::function<void()> &check)
{
    const int moments = int(std::size(Moments));
    QVector<QVector<qint64>> saves(moments), waits(moments), dialogs(moments), bareDialogs(moments);
    QVector<qint64> copies;
    for (int run = 0; run < Repetitions; ++run) {
        for (int moment = 0; moment < moments; ++moment) {
            QMap<QString, QString> variables = save(run * moments + moment);
            variables.insert(QLatin1String(WindowProbe::SaveDelayVariable),
                             QString::number(Moments[moment].delayMilliseconds));
            if (throughFileDialog) {
                const ProbedProgram::Run bare =
                    ProbedProgram::run(QLatin1String(ProbedProgram::EmptyApp), variables, {path});
                require(bare.answered > 0, QStringLiteral("the empty app's file dialog was not answered"));
                bareDialogs[moment] << bare.answered - bare.saved.start;
            }
            const ProbedProgram::Run saveRun = bench::runWithFile(path, reports, variables);
            const ProbedProgram::Step &saved = saveRun.saved;
            qint64 saveStart = saved.start;
            if (throughFileDialog) {
                require(saveRun.answered > 0, QStringLiteral("the save's file dialog was not answered"));
                saveStart = saveRun.answered;
                dialogs[moment] << saveStart - saved.start;
            }
            saves[moment] << saved.end - saveStart;
            waits[moment] << saved.longestWait;
            check();
        }
        copies << Benchmark::syncedCopyNanoseconds(path);
    }
    const QString from = throughFileDialog ? QStringLiteral("from the name given in its file dialog (outside the "
                                                            "clock: the dialog, from the menu command until its "
                                                            "name field takes input)")
                                           : QStringLiteral("from the menu command");
    for (int moment = 0; moment < moments; ++moment) {
        const QString when = QLatin1String(Moments[moment].text);
        Benchmark::printTimes(QStringLiteral("%1 through the window%2, %3, %4 until the window takes input again and "
                                             "what the save left for later on the window's thread (the side files "
                                             "written once it takes input) has run (outside the clock: the start "
                                             "and open before it, the window's close) at %5 reports%6")
                                  .arg(what, detail, when, from)
                                  .arg(reports)
                                  .arg(where),
                              saves.at(moment), QStringLiteral("cp + sync"), copies);
        if (throughFileDialog)
            Benchmark::printTimes(QStringLiteral("file dialog of the same %1, %2, from the menu command until its "
                                                 "name field takes input, at %3 reports%4")
                                      .arg(what, when)
                                      .arg(reports)
                                      .arg(where),
                                  dialogs.at(moment),
                                  QStringLiteral("Qt's file dialog on the same file in an empty Qt Widgets app"),
                                  bareDialogs.at(moment));
        Benchmark::printWaits(QStringLiteral("longest wait of the window's input in the same %1, %2, from the menu "
                                             "command on, at %3 reports%4")
                                  .arg(what, when)
                                  .arg(reports)
                                  .arg(where),
                              waits.at(moment));
    }
}

} // namespace

namespace bench {

// Save as: its file dialog answered with a new name as soon as it is shown. A check of the opened file still under
// way when the command comes is part of the wait.
void measureSaveAs(const QString &folder, int reports, const QString &where)
{
    const QString path = projectForSaves(folder, QStringLiteral("save-as.wl2"), reports);
    const QDir targets(QDir(folder).filePath(QStringLiteral("saved-as")));
    QString target;
    measureSaves(
        path, reports, QStringLiteral("save as"),
        QStringLiteral(", its file dialog answered with a new name as soon as it takes input"), where, true,
        [&](int run) {
            require(targets.mkpath(QStringLiteral(".")), QStringLiteral("no folder for the saves"));
            target = targets.filePath(QStringLiteral("project %1.wl2").arg(run));
            return QMap<QString, QString>{{QLatin1String(WindowProbe::SaveAsVariable), target}};
        },
        [&] {
            require(reportCount(target) == reports, QStringLiteral("the saved file lacks reports"));
            // The next run's target is new again; what the save wrote beside it goes too.
            require(QDir(targets).removeRecursively(), QStringLiteral("cannot remove the saves"));
        });
    QFile::remove(path);
}

// The save in place, once earlier saves have made every backup a user's settings keep, so that each save timed
// rotates them all.
void measureSaveInPlace(const QString &folder, int reports, const QString &where)
{
    const QString path = projectForSaves(folder, QStringLiteral("save.wl2"), reports);
    const QMap<QString, QString> save{{QLatin1String(WindowProbe::SaveVariable), QStringLiteral("1")}};
    for (int backup = 0; backup < BackupCount; ++backup)
        bench::runWithFile(path, reports, save);
    measureSaves(
        path, reports, QStringLiteral("save in place"), QStringLiteral(", the backups full"), where, false,
        [&](int) { return save; },
        [&] { require(reportCount(path) == reports, QStringLiteral("the saved file lacks reports")); });
    QFile::remove(path);
}

} // namespace bench
