#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DiaryLanguage;
class QSettings;

// The diary's start once the application object and its names exist: the update checker (started at once, its box
// held until the window is painted), language, splash screen, spell checker (its dictionary read beside the window:
// while it is made for a start file, else once it is painted), the SQLite check, main window, the file to open once
// the window is on the screen (the untitled document where it cannot be opened) and a warning when the settings
// cannot be stored; then the event loop, and the restart the language dialog may ask for.
class DiaryStartup
{
public:
    // The exit code of the event loop that starts the program again.
    static constexpr int RestartCode = 1000;
    // The setting that holds the file to reopen after a restart; removed when it is read.
    static constexpr char ReopenFileKey[] = "file/reopenFilename";
    static constexpr char SplashPicture[] = ":/VLXMainWindow/Resources/splash.jpg";
    static constexpr int SplashMilliseconds = 5000;

    // What the start-up takes from the system; tests replace it.
    struct Environment {
        // The folder of the program, which the plug-ins, the dictionaries and the update checker are found from;
        // empty: the running program's.
        QString programFolder;
        // The SQL drivers Qt offers; empty: QSqlDatabase::drivers().
        std::function<QStringList()> drivers;
        // The command line, the program's path first; none: the running program's.
        std::optional<QStringList> arguments;
    };

    // The file to open at start: the one stored for a restart (the setting is removed), else the single
    // argument after the program, else the argument after the first "-file". Empty when none applies.
    static QString startFile(const QStringList &arguments);
    // Makes the language's spell checker when its dictionary pair exists and sets it active as the settings
    // say; the warning to show about it, or empty. Finnish has no spell checking and no warning. The dictionary
    // is loaded beside the start when loadNow is set, else when first needed.
    static QString setUpSpellChecker(int language, const QString &programFolder, bool loadNow = false);
    // Brings the time recording's person list of the language up to date: kept when it holds entries, else
    // moved from the group an earlier version used, else filled with the factory entries; in settings, at their
    // top level, which write it out when they sync.
    static void updateWorkforceList(QSettings &settings, int language);
    // Runs the main window until the event loop ends; its exit code. 0 without the SQLite driver, before any
    // window exists.
    static int run(const Environment &environment = Environment());
};
