#pragma once

#include <QString>
#include <QStringList>

// The diary's start once the application object and its names exist: language, main window and the file
// to open; then the event loop, and the restart the language dialog may ask for.
class DiaryStartup
{
public:
    // The exit code of the event loop that starts the program again.
    static constexpr int RestartCode = 1000;
    // The setting that holds the file to reopen after a restart; removed when it is read.
    static constexpr char ReopenFileKey[] = "file/reopenFilename";

    // The file to open at start: the one stored for a restart (the setting is removed), else the single
    // argument after the program, else the argument after the first "-file". Empty when none applies.
    static QString startFile(const QStringList &arguments);
    // Runs the main window until the event loop ends; its exit code.
    static int run();
};
