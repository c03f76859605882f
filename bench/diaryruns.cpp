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
    variables.insert(QLatin1String(WindowProbe::CloseVariable), QStringLiteral("1"));
    return variables;
}

} // namespace

namespace bench {

void setUpDiaryUser()
{
    setDiaryApplicationNames();
    QSettings().setValue(QStringLiteral("language"), GermanLanguage);
    QSettings().sync();
}

QMap<QString, QString> newUserHome(const QString &folder)
{
    const QDir home(folder);
    const QString config = home.filePath(QStringLiteral(".config"));
    QSettings settings(QStringLiteral("%1/%2/%3.conf")
                           .arg(config, QCoreApplication::organizationName(), QCoreApplication::applicationName()),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("language"), GermanLanguage);
    settings.sync();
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
    document.setNoFileSizeWarning();
    require(document.saveDocument(QString()) == 0, QStringLiteral("cannot save ") + path);
    require(document.closeDocument(), QStringLiteral("cannot close ") + path);
}

QString newestReportNumber(int reports, ReportState state)
{
    return VLXDocument::displayNumber(QStringLiteral("%1").arg(reports, 4, 10, QLatin1Char('0')),
                                      state == ReportState::Locked);
}

ProbedProgram::Run runWithFile(const QString &path, int reports, QMap<QString, QString> variables, ReportState state)
{
    variables.insert(QLatin1String(WindowProbe::NewestVariable), newestReportNumber(reports, state));
    return ProbedProgram::run(QLatin1String(Diary), closedAtEnd(variables), {QFileInfo(path).absoluteFilePath()});
}

ProbedProgram::Run runOpeningFromMenu(const QString &path, int reports, ReportState state)
{
    // The file is the most recent one of the menu, as after the user's last session with it.
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentFileList")).toStringList();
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

} // namespace bench
