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
    struct Run {
        // From starting the process until its window is shown and idle.
        Step shown;
        Step opened;
        // In the order of the searches.
        QVector<Step> searches;
        Step saved;
    };

    // name is a program of the folder of this one, which runs from a copy of that folder, with arguments as from a
    // file manager; variables are the probe's (WindowProbe::OpenVariable etc.). Ends the benchmark when the run
    // fails or does not end within a few minutes.
    static Run run(const QString &name, const QMap<QString, QString> &variables = {},
                   const QStringList &arguments = {});
    // Where the probe is found: give it to the process, e.g. as QT_PLUGIN_PATH.
    static QString probeFolder();
};
