/*
 * Writes a shell script named xdg-email into a temporary folder and puts its folder first on the
 * PATH. The script and this class share that folder: "exitcode" goes to the script, and numbered
 * folders below "calls" come back with the arguments and attachments of each run. The destructor
 * restores the former PATH, so recorders that overlap must end in reverse order.
 */
#include "tests/platform/mapi/xdgemailrecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tests {

namespace {

// The number of folders already there names the next one, giving 0, 1, 2 and so on, which calls()
// relies on. Arguments end in a null byte because a mail body may contain line feeds.
const char Script[] = R"sh(#!/bin/sh
log="$(dirname "$0")/../calls"
call="$log/$(find "$log" -mindepth 1 -maxdepth 1 | wc -l)"
mkdir -p "$call"
for argument in "$@"; do printf '%s\0' "$argument"; done > "$call/arguments"
previous=""
for argument in "$@"; do
  [ "$previous" = "--attach" ] && cp "$argument" "$call/"
  previous="$argument"
done
exit "$(cat "$(dirname "$0")/../exitcode")"
)sh";

} // namespace

XdgEmailRecorder::XdgEmailRecorder()
    : m_previousPath(qgetenv("PATH"))
{
    QDir folder(m_folder.path());
    folder.mkpath(QStringLiteral("bin"));
    folder.mkpath(QStringLiteral("calls"));
    folder.mkpath(QStringLiteral("empty"));
    QFile script(folder.filePath(QStringLiteral("bin/xdg-email")));
    if (script.open(QIODevice::WriteOnly)) {
        script.write(Script);
        script.close();
        // Without the execute permission the shell's PATH search would pass the script over and
        // isValid() would be false.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    setExitCode(0);
    // The former PATH stays behind the new folder because the script itself needs find, wc, cp and
    // cat.
    qputenv("PATH", QFile::encodeName(folder.filePath(QStringLiteral("bin"))) + ':' + m_previousPath);
}

XdgEmailRecorder::~XdgEmailRecorder()
{
    qputenv("PATH", m_previousPath);
}

bool XdgEmailRecorder::isValid() const
{
    return m_folder.isValid() && QFileInfo(m_folder.filePath(QStringLiteral("bin/xdg-email"))).isExecutable();
}

void XdgEmailRecorder::setExitCode(int exitCode)
{
    QFile file(m_folder.filePath(QStringLiteral("exitcode")));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(exitCode));
}

void XdgEmailRecorder::hideProgram()
{
    // Replaces the whole PATH, so an xdg-email installed on the machine isn't found either.
    qputenv("PATH", QFile::encodeName(m_folder.filePath(QStringLiteral("empty"))));
}

QVector<XdgEmailRecorder::Call> XdgEmailRecorder::calls() const
{
    QVector<Call> calls;
    const QDir log(m_folder.filePath(QStringLiteral("calls")));
    // Stops at the first missing number, which is right as long as the runs are numbered without
    // gaps.
    for (int i = 0; log.exists(QString::number(i)); ++i) {
        Call call;
        call.folder = log.filePath(QString::number(i));
        QFile file(call.folder + QStringLiteral("/arguments"));
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            // Each argument ends in a null byte.
            if (bytes.endsWith('\0')) {
                // Without this, split() would add an empty argument at the end: "a\0b\0" has to
                // give two arguments, not three. Arguments that really are empty are kept.
                bytes.chop(1);
                for (const QByteArray &argument : bytes.split('\0'))
                    call.arguments << QString::fromLocal8Bit(argument);
            }
        }
        calls << call;
    }
    return calls;
}

} // namespace tests
