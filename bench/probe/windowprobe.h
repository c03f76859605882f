#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QAbstractItemView;
class QFileDialog;
class QTreeWidget;
class QPushButton;

// Watches a program of the suite from inside its process, as a user would see it on the display, and writes to
// the file named by ReportVariable one line per step, with clocks in nanoseconds of the monotonic clock:
//   shown <idle since> <peak memory>            the program's window painted: its event loop idle after the last
//                                               paint of the window that changed its picture (the clock of a
//                                               status bar aside), no paint following within a settling time;
//                                               what it paints once a window of another program has taken the
//                                               focus from it (the box of an update checker it started) is not
//                                               counted; when the program was started with a file, only once its
//                                               report list shows the report NewestVariable names
//   opened <start> <idle since> <peak memory>   once the programs the start ran have ended, the file OpenVariable
//                                               names opened through the recent-file menu, until the report list
//                                               has shown the report NewestVariable names
//   searched <start> <idle since> <peak memory> <reports>
//                                               the search for SearchVariable from the click until the hits are
//                                               painted; SearchesVariable times in a row (once without)
//   saved <start> <idle since> <peak memory> <answered>
//                                               the save command of the menu, once the steps before have ended
//                                               (SaveDelayVariable milliseconds later when set), until the event
//                                               loop is idle after it and after what the save left to the
//                                               single-shot timers of the application object (the side files it
//                                               writes once the window has taken input again): "save as" when
//                                               SaveAsVariable names the file, its file dialog answered with that
//                                               name as soon as its name field has the focus and the event loop is
//                                               idle, at the clock <answered> (0 without a dialog); the save in
//                                               place when SaveVariable is set. A program started without a file
//                                               goes to its save as once its start has settled, so that a bare
//                                               program showing Qt's file dialog is measured alike.
//   resumed <idle since>                        with BoxVariable set, after the start: once the box a program this
//                                               one started showed was answered and that program has ended, this
//                                               program active again and its event loop idle
//   box <idle since> <answered>                 with BoxVariable set, from the probe inside a program the probed
//                                               one started (the update checker): its box painted and settled, and
//                                               the clock at which the probe then clicked the box's default button
//   ended <closing> <peak memory>               the clock at which the probe closed the window or ended the
//                                               process, and the peak memory at the process's end
// Each step starts once the one before has ended; after the last the process ends at once (its teardown is not
// measured), or, when CloseVariable is set, once the process has used no processor time for a while (what runs in
// threads behind the window, such as the check of an opened file's pages, has ended), its main window is closed
// as a user closes it, so that the program keeps what it keeps for the next start and ends by itself. Peak memory
// is the process's largest resident size in bytes. Each line of a step ends with the longest wait of the window's
// event loop in the step, in nanoseconds: the longest a user's input would have waited, measured by a timer of a
// few milliseconds; for the start from the window's first paint on.
class WindowProbe : public QObject
{
    Q_OBJECT

public:
    static constexpr char ReportVariable[] = "WL_PROBE_REPORT";
    static constexpr char OpenVariable[] = "WL_PROBE_OPEN";
    static constexpr char NewestVariable[] = "WL_PROBE_NEWEST";
    static constexpr char SearchVariable[] = "WL_PROBE_SEARCH";
    static constexpr char SearchesVariable[] = "WL_PROBE_SEARCHES";
    static constexpr char SaveAsVariable[] = "WL_PROBE_SAVE_AS";
    static constexpr char SaveVariable[] = "WL_PROBE_SAVE";
    static constexpr char SaveDelayVariable[] = "WL_PROBE_SAVE_DELAY";
    static constexpr char CloseVariable[] = "WL_PROBE_CLOSE";
    static constexpr char BoxVariable[] = "WL_PROBE_BOX";

    WindowProbe();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Stage { Starting, Opening, Searching, Saving, Done };

    // Ends the start once the window's picture has settled.
    void settleWindow();
    void started(qint64 idleSince);
    void open();
    void opened(qint64 idleSince);
    void searchTyped();
    void searched(qint64 idleSince);
    // The search step, once the file is open.
    void startSearches();
    void save();
    // Answers the file dialog of the save as with the file's name, once its name field has the focus; until then
    // gives the dialog the focus every few milliseconds. Once only.
    void answerFileDialog(QFileDialog *dialog, int focusWaits = 0);
    void saved(qint64 idleSince);
    // What the save left to the application's timers has run; then the event loop is idle.
    void whenSaveSettled();
    // The step after the open: the searches, the save, or the end.
    void afterOpen();
    // After the start with BoxVariable set: the box of the started program answered, this one takes input again.
    void resumeAfterBox(int waited = 0);
    // After the start (and the box): the open, the steps after it, or the end.
    void afterStart();
    // Inside the program that shows the box: clicks its default button.
    void answerBox();
    // The process's processor time has stood still for a while.
    void whenProcessQuiet(const std::function<void()> &then, qint64 cpuBefore = -1, int waited = 0);
    // The list's rows in sight hold a cell with the newest report's text.
    bool newestInSight() const;
    // The longest wait of the event loop is measured anew from now on.
    void watchWaits();
    // The longest wait since watchWaits(), the one under way included.
    qint64 longestWait() const;
    void write(const QByteArray &line);
    // Writes the line of a failed step and ends the process.
    [[noreturn]] void fail(const QString &what);
    void finish();
    void close();

    QByteArray m_reportPath;
    QString m_openPath;
    QString m_newest;
    QString m_searchText;
    int m_searchesLeft = 1;
    QString m_saveAsPath;
    bool m_save = false;
    // The save as's file dialog, and the clock at which its name was given.
    QPointer<QFileDialog> m_fileDialog;
    qint64 m_answered = 0;
    int m_saveDelay = 0;
    bool m_closeAtEnd = false;
    bool m_box = false;
    // Set in a program the probed one started, whose probe only answers its box.
    bool m_inStartedProgram = false;
    // Set when the program was started with a file, whose newest report ends the start.
    bool m_startedWithFile = false;
    Stage m_stage = Starting;
    // Set once the paint that ends the current stage has been seen.
    bool m_seen = false;
    // The paints of the program's window while it starts, and whether its settling is being watched: the
    // current round of it, and whether the round waits out the quiet time after the event loop went idle.
    int m_windowPaints = 0;
    bool m_settling = false;
    int m_settleRound = 0;
    bool m_quietWait = false;
    // Set when, after its first paint, the program lost the focus to another one while it started.
    bool m_otherProgramActive = false;
    qint64 m_stageStart = 0;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longestWait = 0;
    QPointer<QAbstractItemView> m_list;
    QPointer<QTreeWidget> m_hits;
    QPointer<QPushButton> m_searchButton;
};
