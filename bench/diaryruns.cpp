/*
 * Starts the diary as a process of its own through ProbedProgram and hands back what the window
 * probe measured. Each run is described by a map of variables: the steps wanted, the report to
 * wait for, the home folder and, in the run functions, the closing of the window at the end.
 * Settings and recent files reach the started program through the QSettings store on disk, so they
 * are synced before it starts. setUpDiaryUser() comes first, because the places of the settings,
 * also those in a new user's home, are built from the application names it sets.
 */
#include "bench/diaryruns.h"

#include "bench/benchmark.h"
#include "bench/probe/windowprobe.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxdocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace {

using bench::require;

const char Diary[] = "vlxdiary";
const int GermanLanguage = 42;
// The program counts a megabyte as 1.024.000 bytes; no file above the warning's size escapes this count.
const qint64 BytesPerMegabyte = 1000000;

QMap<QString, QString> closedAtEnd(QMap<QString, QString> variables)
{
    // The map is a copy, so the caller's stays as it was; a value already set for this variable is
    // replaced.
    variables.insert(QLatin1String(WindowProbe::CloseVariable), QStringLiteral("1"));
    return variables;
}

} // namespace

namespace bench {

void setUpDiaryUser()
{
    // The names come before the first QSettings object, which finds its store by them; the sync
    // puts the language on disk for the programs started next.
    setDiaryApplicationNames();
    QSettings().setValue(QStringLiteral("language"), GermanLanguage);
    QSettings().sync();
}

QMap<QString, QString> newUserHome(const QString &folder)
{
    const QDir home(folder);
    const QString config = home.filePath(QStringLiteral(".config"));
    // The path is spelled out because this process has a different home. It is where QSettings
    // looks in a program started with XDG_CONFIG_HOME set to that .config folder.
    QSettings settings(QStringLiteral("%1/%2/%3.conf")
                           .arg(config, QCoreApplication::organizationName(), QCoreApplication::applicationName()),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("language"), GermanLanguage);
    settings.sync();
    // A write that fails shows only in the status after the sync, so the check stands behind it.
    require(settings.status() == QSettings::NoError, QStringLiteral("no settings folder in ") + folder);
    return {{QStringLiteral("HOME"), home.absolutePath()},
            {QStringLiteral("XDG_CONFIG_HOME"), config},
            {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share"))}};
}

void keepAsItsUser(const QString &path)
{
    if (QFileInfo(path).size() / BytesPerMegabyte <= VLXFileSizeConfigDialog::DefaultMegabytes)
        return;
    VLXDocument document;
    require(document.openDocument(path), QStringLiteral("cannot open ") + path);
    // The choice is made on the open document, so it takes the save that follows to reach the
    // file.
    document.setNoFileSizeWarning();
    require(document.saveDocument(QString()) == 0, QStringLiteral("cannot save ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
}

QString newestReportNumber(int reports, ReportState state)
{
    // Four is the least width, not a limit: 250 becomes 0250 and 12000 stays 12000.
    // displayNumber() then gives the number the form of a locked report or a draft.
    return VLXDocument::displayNumber(QStringLiteral("%1").arg(reports, 4, 10, QLatin1Char('0')),
                                      state == ReportState::Locked);
}

ProbedProgram::Run runWithFile(const QString &path, int reports, QMap<QString, QString> variables, ReportState state)
{
    // The probe waits for this number in the report list, so reports and state must be those the
    // file was made with.
    variables.insert(QLatin1String(WindowProbe::NewestVariable), newestReportNumber(reports, state));
    return ProbedProgram::run(QLatin1String(Diary), closedAtEnd(variables), {QFileInfo(path).absoluteFilePath()});
}

ProbedProgram::Run runOpeningFromMenu(const QString &path, int reports, ReportState state)
{
    // The file is the most recent one of the menu, as after the user's last session with it.
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentFileList")).toStringList();
    // Taking the path out before putting it in front leaves it in the list once, however often the
    // file was opened before.
    recent.removeAll(QFileInfo(path).absoluteFilePath());
    recent.prepend(QFileInfo(path).absoluteFilePath());
    settings.setValue(QStringLiteral("recentFileList"), recent);
    settings.sync();
    return ProbedProgram::run(QLatin1String(Diary),
                              closedAtEnd({{QLatin1String(WindowProbe::OpenVariable), path},
                                           {QLatin1String(WindowProbe::NewestVariable),
                                            newestReportNumber(reports, state)}}));
}

ProbedProgram::Run runWithoutFile()
{
    return ProbedProgram::run(QLatin1String(Diary), closedAtEnd({}));
}

void measureNewUserStart(const QString &homes, int repetitions, const QString &where)
{
    const QDir folder(homes);
    QVector<qint64> painted, boxShown, resumed, emptyTimes;
    for (int run = 0; run < repetitions; ++run) {
        QMap<QString, QString> newUser = newUserHome(folder.filePath(QStringLiteral("home-%1").arg(run)));
        newUser.insert(QLatin1String(WindowProbe::BoxVariable), QStringLiteral("1"));
        const ProbedProgram::Run first = ProbedProgram::run(QLatin1String(Diary), newUser);
        // Both clocks are needed for the differences below; a run without the box would give
        // meaningless times.
        require(first.box.shown > 0 && first.box.resumed > 0, QStringLiteral("the update checker showed no box"));
        painted << first.shown.nanoseconds();
        boxShown << first.box.shown - first.shown.start;
        // The wait between the painted box and its answer is left out. If the box is painted 900
        // ms after the start, answered at 950 and the window takes input at 980, the result is 900
        // + 30 = 930 ms.
        resumed << boxShown.last() + first.box.resumed - first.box.answered;
        // The baseline runs in the same round and also in a home not used before, so that both
        // programs meet the same conditions. Its times serve all three lines printed below.
        emptyTimes << ProbedProgram::run(QLatin1String(ProbedProgram::EmptyApp),
                                         newUserHome(folder.filePath(QStringLiteral("empty-home-%1").arg(run))))
                          .shown.nanoseconds();
    }
    const QString emptyApp = QStringLiteral("an empty Qt Widgets app with its home there");
    Benchmark::printTimes(QStringLiteral("first start of vlxdiary by a new user, offline, in a fresh home%1, until "
                                         "its window is painted (outside the clock: what it paints once the update "
                                         "checker's box has taken the focus)")
                              .arg(where),
                          painted, emptyApp, emptyTimes);
    Benchmark::printTimes(QStringLiteral("the same first start%1 until the update checker's offline box is painted")
                              .arg(where),
                          boxShown, emptyApp, emptyTimes);
    Benchmark::printTimes(QStringLiteral("the same first start%1 until the window takes input again once the box is "
                                         "answered (outside the clock: the time the answer took)")
                              .arg(where),
                          resumed, emptyApp, emptyTimes);
}

} // namespace bench
