#pragma once

#include "diary/app/diarystartup.h"
#include "diary/app/vlxmainwindow.h"
#include "platform/files/writability.h"
#include "tests/support/scripteddialogs.h"

#include <QDateTime>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAction;
class QMenu;
class QTemporaryDir;
class VLXDocument;

// Project files, settings and a main window for the tests of the diary's application shell.
namespace appfixture {

// The settings scope and resources of the diary, and a project file as a new document saves it, kept as the
// template of projectFile. Call before any window exists: the document's connection is the program's one.
void setUp(const QString &templatePath);
// A copy of the template at path whose project row carries name; false when it cannot be written.
bool projectFile(const QString &path, const QString &name);
// The project name stored in a file, read through a connection of its own.
QString storedProjectName(const QString &path);
// Removes every setting the tests write and the Dropbox client's host.db, so that each window starts from
// the same state.
void clearSettings();
// Writes the Dropbox client's host.db naming folder as the Dropbox folder, so that a window finds it from
// its construction on.
void setDropboxFolder(const QString &folder);
// Lists files as synchronised with their times of last synchronisation; read by the next window made.
void listSyncFiles(const QVector<QPair<QString, QDateTime>> &files);
// The list of recent files the settings file holds once what the window left for later is written, as at the
// program's end.
QStringList recentFileList();
// The window's form action of that object name.
QAction *formAction(QObject *window, const char *name);
// What a print command asks before it writes its PDF.
enum class PrintAsks { File, ListDialog, Printer };
// Triggers the window's print command, answering through dialogs what it asks so that its PDF goes to pdf: the
// file dialog, the print dialog, or the list dialog with all reports, the rows without company and the company
// list where it offers one.
void printToPdf(QObject *window, const char *command, PrintAsks asks, tests::ScriptedDialogs &dialogs,
                const QString &pdf);
// The entries of a menu: texts of the visible actions, separators as "-".
QStringList menuTexts(const QMenu *menu);
// Runs step once the event loop of the start-up runs: the start-up itself lets pending events through
// before, while opening its file.
void whenEventLoopRuns(const std::function<void()> &step);
// Runs the start-up; inside the event loop, look at the window and end the loop with exitCode.
int runStartup(int exitCode, const std::function<void(VLXMainWindow *)> &look,
               const DiaryStartup::Environment &environment = DiaryStartup::Environment());
// The staged layout of the build tree in a folder of the test's own: bin/ with plugins/, and Dictionaries/ with
// links to the dictionary pairs of the codes given, as the build stages them. The program folder; empty when the
// links cannot be made.
QString stagedTree(const QTemporaryDir &root, const QStringList &codes = {"DE"}, bool withAffixFile = true);

// The window's project document.
VLXDocument *documentOf(QObject *window);
// Changes the open project's name, as the editor would, and marks the document as changed.
void renameProject(QObject *window, const QString &name);
// Sets a file's modification time.
void setModified(const QString &path, const QDateTime &time);

// A main window whose Dropbox folder is given by the test; no folder while it is empty. With pause set, its
// pauses call that instead of blocking.
class DropboxWindow : public VLXMainWindow
{
public:
    QString dropboxFolder;
    std::function<void(int milliseconds)> pause;

    void sleep(int milliseconds) override
    {
        if (pause)
            pause(milliseconds);
        else
            VLXMainWindow::sleep(milliseconds);
    }

    int getDropboxFolder(QString &folder) override
    {
        if (dropboxFolder.isEmpty())
            return 1;
        folder = dropboxFolder;
        return 0;
    }
};

// Scripted boxes that also run a step of the test whenever a box is asked, as if another device acted then.
class WatchingDialogs : public tests::ScriptedDialogs
{
public:
    std::function<void(const platform::ui::MessageRequest &request)> onMessage;

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override
    {
        if (onMessage)
            onMessage(request);
        return ScriptedDialogs::message(request);
    }
};

// Files that count as read-only while it lives; running as root, file permissions would not show it.
class ReadOnlyFiles
{
public:
    explicit ReadOnlyFiles(const QStringList &paths);
    ~ReadOnlyFiles();
};

} // namespace appfixture
