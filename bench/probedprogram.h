#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// A program of the suite started on the X display with the window probe inside (bench/probe), which reports
// when the user could go on: its window shown, a file opened, a search done.
class ProbedProgram
{
public:
    // One step: the clocks in nanoseconds of its start and of its end, the process's peak memory in bytes at the
    // end, and the reports found (a search only). A step the run did not reach has no end.
    // The longest wait of the window's event loop in the step (for the start: from its first paint on).
    struct Step {
        qint64 start = 0;
        qint64 end = 0;
        qint64 memory = 0;
        int reports = 0;
        qint64 longestWait = 0;
        qint64 nanoseconds() const { return end - start; }
    };
    // With WindowProbe::BoxVariable: the clocks at which the update checker's box was painted and answered, and
    // at which the program took input again after it.
    struct Box {
        qint64 shown = 0;
        qint64 answered = 0;
        qint64 resumed = 0;
    };
    struct Run {
        // From starting the process until its window is shown and idle.
        Step shown;
        Step opened;
        // In the order of the searches.
        QVector<Step> searches;
        Step saved;
        // In the save as: the clock at which its file dialog's name field took input and was given the name.
        qint64 answered = 0;
        Box box;
        // The clock at which the probe closed the window or ended the process, and the process's peak memory at
        // its end.
        qint64 closing = 0;
        qint64 endMemory = 0;
    };

    // Names the folder of built programs to run instead of the one of this benchmark, such as the bin folder of a
    // build of an earlier version, so that one benchmark measures both in turn. The probe and the baselines'
    // programs stay those of this benchmark's build.
    static constexpr char ProgramsVariable[] = "WERKLOG_BENCH_PROGRAMS";
    // The baselines' program, an empty Qt Widgets app.
    static constexpr char EmptyApp[] = "empty-widgets-app";

    // name is a program of the programs' folder (that of this one unless ProgramsVariable names another), which runs
    // from a copy of that folder, with arguments as from a file manager; variables are the probe's
    // (WindowProbe::OpenVariable etc.). The update checker finds the mark of a user who turned off its offline
    // message in that copy, unless variables hold WindowProbe::BoxVariable: such a run is a new user's, from a copy
    // without it, whose checker shows its box offline. Ends the benchmark when the run fails or does not end within
    // a few minutes.
    static Run run(const QString &name, const QMap<QString, QString> &variables = {},
                   const QStringList &arguments = {});
    // Where the probe is found: give it to the process, e.g. as QT_PLUGIN_PATH.
    static QString probeFolder();
};
