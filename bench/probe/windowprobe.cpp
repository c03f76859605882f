#include "bench/probe/windowprobe.h"

#include "bench/benchmark.h"
#include "bench/eventloopidle.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/types.h>

namespace {

const int ChildPollMilliseconds = 10;
const int ChildWaitMilliseconds = 20000;
const int FocusPollMilliseconds = 10;
const int FocusWaitMilliseconds = 5000;
// The window's picture counts as final once it has not changed for this long after the event loop went idle.
const int SettleMilliseconds = 300;
// The widest a text field repaints to blink its cursor.
const int TextCursorWidth = 12;
// The interval of the timer that measures the event loop's waits.
const int TickMilliseconds = 5;
// How often the save's timers are looked at while they run.
const int SaveTimerPollMilliseconds = 1;
// The process counts as quiet once it used less than a tenth of a processor in such a stretch.
const int QuietStretchMilliseconds = 500;
const qint64 QuietProcessorNanoseconds = 50000000;
// The longest the close waits for the process to become quiet.
const int QuietWaitMilliseconds = 120000;
// The longest the program may take to become active again once the box was answered.
const int ResumeWaitMilliseconds = 5000;
// The probe of the program started first names its process here; the probes of the programs it starts find it.
const char OwnerVariable[] = "WL_PROBE_OWNER";
// Qt's own name of the file name field of its file dialog.
const char FileNameField[] = "fileNameEdit";

template<class T>
T *findWidget(const char *name)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *found = qobject_cast<T *>(widget); found && widget->objectName() == QLatin1String(name))
            return found;
    }
    return nullptr;
}

// The command of the main window's menu with that object name.
QAction *command(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow *>(window))
            continue;
        if (auto *action = window->findChild<QAction *>(QLatin1String(name)))
            return action;
    }
    return nullptr;
}

QAction *menuEntry(const QString &path)
{
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (!qobject_cast<QMenu *>(widget))
            continue;
        for (QAction *action : widget->actions()) {
            if (action->data().toString() == path)
                return action;
        }
    }
    return nullptr;
}

// The processes this one started that still run (the update checker the programs start with their window).
QList<pid_t> childProcesses()
{
    QList<pid_t> pids;
    for (const QFileInfo &thread : QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(thread.filePath() + QStringLiteral("/children"));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : list.readAll().simplified().split(' ')) {
            if (pid.toInt() > 0)
                pids << pid.toInt();
        }
    }
    return pids;
}

bool childrenRun()
{
    return !childProcesses().isEmpty();
}

// Calls then once no process this one started runs any more, or after ChildWaitMilliseconds.
void whenChildrenEnded(const std::function<void()> &then, int waited = 0)
{
    if (!childrenRun() || waited >= ChildWaitMilliseconds) {
        then();
        return;
    }
    QTimer::singleShot(ChildPollMilliseconds, [then, waited] { whenChildrenEnded(then, waited + ChildPollMilliseconds); });
}

QByteArray figures(std::initializer_list<qint64> values)
{
    QByteArray line;
    for (qint64 value : values)
        line += ' ' + QByteArray::number(value);
    return line;
}

qint64 processorNanoseconds()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

void appendTo(const QByteArray &path, const QByteArray &line)
{
    QFile report(QFile::decodeName(path));
    if (report.open(QIODevice::Append))
        report.write(line + '\n');
}

// The report and the closing clock of the "ended" line, which is written once the application object goes.
QByteArray endedReportPath;
qint64 closingClock = 0;

void writeEnded()
{
    appendTo(endedReportPath, "ended" + figures({closingClock, Benchmark::peakMemory()}));
}

} // namespace

WindowProbe::WindowProbe()
    : m_reportPath(qgetenv(ReportVariable))
    , m_openPath(QString::fromLocal8Bit(qgetenv(OpenVariable)))
    , m_newest(QString::fromLocal8Bit(qgetenv(NewestVariable)))
    , m_searchText(QString::fromLocal8Bit(qgetenv(SearchVariable)))
    , m_searchesLeft(qEnvironmentVariableIsSet(SearchesVariable) ? qEnvironmentVariableIntValue(SearchesVariable) : 1)
    , m_saveAsPath(QString::fromLocal8Bit(qgetenv(SaveAsVariable)))
    , m_save(qEnvironmentVariableIsSet(SaveVariable))
    , m_saveDelay(qEnvironmentVariableIntValue(SaveDelayVariable))
    , m_closeAtEnd(qEnvironmentVariableIsSet(CloseVariable))
    , m_box(qEnvironmentVariableIsSet(BoxVariable))
    , m_startedWithFile(m_openPath.isEmpty() && !m_newest.isEmpty())
{
    if (m_reportPath.isEmpty())
        return;
    const QByteArray process = QByteArray::number(QCoreApplication::applicationPid());
    m_inStartedProgram = qEnvironmentVariableIsSet(OwnerVariable) && qgetenv(OwnerVariable) != process;
    // In a program the probed one started, the probe only answers its box when asked to.
    if (m_inStartedProgram && !m_box)
        return;
    if (!m_inStartedProgram) {
        qputenv(OwnerVariable, process);
        endedReportPath = m_reportPath;
        qAddPostRoutine(writeEnded);
    }
    QCoreApplication::instance()->installEventFilter(this);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, [this] {
        m_longestWait = qMax(m_longestWait, m_sinceTick.nsecsElapsed());
        m_sinceTick.restart();
    });
    m_ticks.start(TickMilliseconds);
    watchWaits();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (m_stage == Starting && m_windowPaints > 0 && state != Qt::ApplicationActive)
            m_otherProgramActive = true;
    });
}

bool WindowProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_stage == Saving && event->type() == QEvent::Show) {
        // A question would wait for an answer the measure cannot give.
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            fail(QStringLiteral("a box during the save: ") + box->text());
        // Answered as soon as the dialog shown takes input: its name field given the focus by the window manager
        // and Qt, or else by the probe once the dialog is idle.
        if (auto *dialog = qobject_cast<QFileDialog *>(watched)) {
            m_fileDialog = dialog;
            EventLoopIdle::whenIdle([this, dialog = QPointer<QFileDialog>(dialog)](qint64) {
                if (dialog)
                    answerFileDialog(dialog);
            });
        }
        return false;
    }
    if (m_stage == Saving && event->type() == QEvent::FocusIn && m_fileDialog
        && watched == m_fileDialog->findChild<QLineEdit *>(QLatin1String(FileNameField))) {
        EventLoopIdle::whenIdle([this, dialog = m_fileDialog](qint64) {
            if (dialog)
                answerFileDialog(dialog);
        });
        return false;
    }
    if (event->type() != QEvent::Paint || m_seen || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (m_stage) {
    case Starting: {
        // The program's window, not its splash screen or a tool window. What goes on changing once it is
        // painted is no part of its start: the clock of a status bar, the blinking cursor of a text field.
        const bool ownWindow = m_inStartedProgram ? widget->window()->windowType() == Qt::Dialog
                                                  : !m_otherProgramActive && widget->window()->windowType() == Qt::Window;
        if (ownWindow && !qobject_cast<QStatusBar *>(widget)
            && !qobject_cast<QStatusBar *>(widget->parentWidget())
            && static_cast<QPaintEvent *>(event)->rect().width() > TextCursorWidth) {
            if (++m_windowPaints == 1)
                watchWaits();
            // A paint in the quiet time starts the wait for the idle event loop after it at once.
            if (!m_settling || m_quietWait)
                settleWindow();
        }
        break;
    }
    case Opening:
        m_seen = m_list && widget == m_list->viewport() && newestInSight();
        if (m_seen)
            EventLoopIdle::whenIdle([this](qint64 idleSince) { opened(idleSince); });
        break;
    case Searching:
        m_seen = m_hits && widget == m_hits->viewport() && m_hits->topLevelItemCount() > 0 && m_searchButton
                 && m_searchButton->isEnabled();
        if (m_seen)
            EventLoopIdle::whenIdle([this](qint64 idleSince) { searched(idleSince); });
        break;
    case Saving:
    case Done:
        break;
    }
    return false;
}

void WindowProbe::settleWindow()
{
    m_settling = true;
    m_quietWait = false;
    const int round = ++m_settleRound;
    const int paints = m_windowPaints;
    EventLoopIdle::whenIdle([this, round, paints](qint64 idleSince) {
        if (round != m_settleRound)
            return;
        if (m_windowPaints != paints) {
            settleWindow();
            return;
        }
        m_quietWait = true;
        QTimer::singleShot(SettleMilliseconds, [this, round, idleSince] {
            if (round != m_settleRound)
                return;
            m_quietWait = false;
            started(idleSince);
        });
    });
}

void WindowProbe::started(qint64 idleSince)
{
    if (m_inStartedProgram) {
        m_stage = Done;
        write("box" + figures({idleSince, Benchmark::clockNanoseconds()}));
        answerBox();
        return;
    }
    if (m_startedWithFile) {
        // The start ends with the file's newest report in sight; the next paint settles again.
        m_list = findWidget<QAbstractItemView>("tableViewEntriesAll");
        if (!m_list || !newestInSight()) {
            m_settling = false;
            return;
        }
    }
    m_stage = Done;
    write("shown" + figures({idleSince, Benchmark::peakMemory(), longestWait()}));
    if (m_box)
        whenChildrenEnded([this] { resumeAfterBox(); });
    else
        afterStart();
}

void WindowProbe::resumeAfterBox(int waited)
{
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        if (waited >= ResumeWaitMilliseconds)
            fail(QStringLiteral("the program did not become active again after the box"));
        QTimer::singleShot(FocusPollMilliseconds, this, [this, waited] { resumeAfterBox(waited + FocusPollMilliseconds); });
        return;
    }
    EventLoopIdle::whenIdle([this](qint64 idleSince) {
        write("resumed" + figures({idleSince}));
        afterStart();
    });
}

void WindowProbe::answerBox()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() != Qt::Dialog || !window->isVisible())
            continue;
        const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        const auto answer = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *button) {
            return button->isDefault() && button->isVisible();
        });
        if (answer == buttons.end())
            fail(QStringLiteral("the box has no default button"));
        (*answer)->click();
        return;
    }
    fail(QStringLiteral("no box to answer"));
}

void WindowProbe::afterStart()
{
    // A program started without a file may still be asked for its save as (the baseline's file dialog).
    if (m_openPath.isEmpty() && !m_startedWithFile && m_saveAsPath.isEmpty()) {
        finish();
        return;
    }
    // A user goes on once the start has settled: the programs it started have ended.
    whenChildrenEnded([this] {
        EventLoopIdle::whenIdle([this](qint64) {
            if (m_openPath.isEmpty())
                afterOpen();
            else
                open();
        });
    });
}

void WindowProbe::open()
{
    QAction *entry = menuEntry(m_openPath);
    m_list = findWidget<QAbstractItemView>("tableViewEntriesAll");
    if (!entry || !m_list)
        fail(QStringLiteral("no recent-file entry or no report list"));
    m_stage = Opening;
    m_seen = false;
    m_stageStart = Benchmark::clockNanoseconds();
    watchWaits();
    entry->trigger();
}

bool WindowProbe::newestInSight() const
{
    const QAbstractItemModel *model = m_list->model();
    if (!model)
        return false;
    int lastRow = -1;
    for (int y = 0; y < m_list->viewport()->height(); y += 2) {
        const QModelIndex shown = m_list->indexAt(QPoint(1, y));
        if (!shown.isValid() || shown.row() == lastRow)
            continue;
        lastRow = shown.row();
        for (int column = 0; column < model->columnCount(shown.parent()); ++column) {
            if (model->index(shown.row(), column, shown.parent()).data().toString() == m_newest)
                return true;
        }
    }
    return false;
}

void WindowProbe::opened(qint64 idleSince)
{
    write("opened" + figures({m_stageStart, idleSince, Benchmark::peakMemory(), longestWait()}));
    afterOpen();
}

void WindowProbe::afterOpen()
{
    if (!m_searchText.isEmpty() && m_searchesLeft > 0)
        startSearches();
    else if (!m_saveAsPath.isEmpty() || m_save)
        save();
    else
        finish();
}

void WindowProbe::startSearches()
{
    auto *field = findWidget<QLineEdit>("lineEditSearchText");
    m_hits = findWidget<QTreeWidget>("treeWidgetResult");
    m_searchButton = findWidget<QPushButton>("pushButtonSearch");
    if (!field || !m_hits || !m_searchButton)
        fail(QStringLiteral("no search window"));
    // The search window as its menu command shows it; the search text as typed.
    field->window()->show();
    field->window()->raise();
    field->setText(m_searchText);
    EventLoopIdle::whenIdle([this](qint64) { searchTyped(); });
}

void WindowProbe::searchTyped()
{
    m_stage = Searching;
    m_seen = false;
    m_stageStart = Benchmark::clockNanoseconds();
    m_searchButton->click();
}

void WindowProbe::searched(qint64 idleSince)
{
    write("searched" + figures({m_stageStart, idleSince, Benchmark::peakMemory(), m_hits->topLevelItemCount()}));
    m_stage = Done;
    if (--m_searchesLeft > 0)
        EventLoopIdle::whenIdle([this](qint64) { searchTyped(); });
    else
        EventLoopIdle::whenIdle([this](qint64) { afterOpen(); });
}

void WindowProbe::save()
{
    if (m_saveDelay > 0) {
        QTimer::singleShot(m_saveDelay, this, [this] {
            m_saveDelay = 0;
            save();
        });
        return;
    }
    QAction *action = command(m_saveAsPath.isEmpty() ? "actionFileSave" : "actionFileSaveAs");
    if (!action || !action->isEnabled())
        fail(QStringLiteral("no save command"));
    m_stage = Saving;
    m_stageStart = Benchmark::clockNanoseconds();
    watchWaits();
    // The command returns once the save has ended or gone on without holding the window.
    action->trigger();
    m_stage = Done;
    EventLoopIdle::whenIdle([this](qint64) { whenSaveSettled(); });
}

void WindowProbe::whenSaveSettled()
{
    const QList<QTimer *> timers = qApp->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    if (std::any_of(timers.begin(), timers.end(), [](QTimer *timer) { return timer->isSingleShot() && timer->isActive(); })) {
        QTimer::singleShot(SaveTimerPollMilliseconds, Qt::PreciseTimer, this, [this] { whenSaveSettled(); });
        return;
    }
    EventLoopIdle::whenIdle([this](qint64 idleSince) { saved(idleSince); });
}

void WindowProbe::answerFileDialog(QFileDialog *dialog, int focusWaits)
{
    // The focus may come both by itself and by the probe's poll.
    if (m_answered != 0)
        return;
    auto *name = dialog->findChild<QLineEdit *>(QLatin1String(FileNameField));
    if (!name)
        fail(QStringLiteral("no file name field in the file dialog"));
    // The name is typed into the field once it has the focus: only typing there drops the file the dialog chose
    // in its list, which would be saved onto otherwise.
    if (!name->hasFocus()) {
        if (focusWaits * FocusPollMilliseconds >= FocusWaitMilliseconds)
            fail(QStringLiteral("the file dialog's name field takes no focus"));
        dialog->activateWindow();
        name->setFocus(Qt::OtherFocusReason);
        QTimer::singleShot(FocusPollMilliseconds, dialog, [this, dialog, focusWaits] {
            answerFileDialog(dialog, focusWaits + 1);
        });
        return;
    }
    m_answered = Benchmark::clockNanoseconds();
    name->setText(m_saveAsPath);
    QCoreApplication::postEvent(name, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(name, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

void WindowProbe::saved(qint64 idleSince)
{
    write("saved" + figures({m_stageStart, idleSince, Benchmark::peakMemory(), m_answered, longestWait()}));
    finish();
}

void WindowProbe::watchWaits()
{
    m_longestWait = 0;
    m_sinceTick.restart();
}

qint64 WindowProbe::longestWait() const
{
    return qMax(m_longestWait, m_sinceTick.nsecsElapsed());
}

void WindowProbe::write(const QByteArray &line)
{
    appendTo(m_reportPath, line);
}

void WindowProbe::fail(const QString &what)
{
    write("failed " + what.toLocal8Bit());
    std::_Exit(3);
}

void WindowProbe::finish()
{
    m_stage = Done;
    if (m_closeAtEnd) {
        whenProcessQuiet([this] { close(); });
        return;
    }
    // They end with the program, as its own end would end them, and leave nothing on the display.
    for (pid_t child : childProcesses())
        kill(child, SIGTERM);
    closingClock = Benchmark::clockNanoseconds();
    writeEnded();
    std::_Exit(0);
}

void WindowProbe::whenProcessQuiet(const std::function<void()> &then, qint64 processorBefore, int waited)
{
    const qint64 processor = processorNanoseconds();
    if ((processorBefore >= 0 && processor - processorBefore < QuietProcessorNanoseconds)
        || waited >= QuietWaitMilliseconds) {
        then();
        return;
    }
    QTimer::singleShot(QuietStretchMilliseconds, this, [this, then, processor, waited] {
        whenProcessQuiet(then, processor, waited + QuietStretchMilliseconds);
    });
}

void WindowProbe::close()
{
    closingClock = Benchmark::clockNanoseconds();
    // Closed as the user closes it, the program stores what it keeps for the next start and ends itself.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(window) && window->isVisible()) {
            window->close();
            return;
        }
    }
    fail(QStringLiteral("no main window to close"));
}
