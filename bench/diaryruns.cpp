#include "bench/diaryruns.h"

#include "bench/benchmark.h"
#include "bench/probe/windowprobe.h"
#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/document/diaryapplicationnames.h"
#include "diary/document/vlxdocument.h"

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

QString newestReportNumber(int reports)
{
    return QStringLiteral("%1").arg(reports, 4, 10, QLatin1Char('0'));
}

ProbedProgram::Run runWithFile(const QString &path, int reports, QMap<QString, QString> variables)
{
    variables.insert(QLatin1String(WindowProbe::NewestVariable), newestReportNumber(reports));
    return ProbedProgram::run(QLatin1String(Diary), closedAtEnd(variables), {QFileInfo(path).absoluteFilePath()});
}

ProbedProgram::Run runOpeningFromMenu(const QString &path, int reports)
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
                                           {QLatin1String(WindowProbe::NewestVariable), newestReportNumber(reports)}}));
}

ProbedProgram::Run runWithoutFile()
{
    return ProbedProgram::run(QLatin1String(Diary), closedAtEnd({}));
}

} // namespace bench
