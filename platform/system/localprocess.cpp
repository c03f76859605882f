#include "platform/system/localprocess.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>

namespace platform::system {

namespace {

// The fields of the process's stat after its name, which is in parentheses and may hold spaces: the state first.
QList<QByteArray> statFieldsOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

} // namespace

bool LocalProcess::runs(qint64 pid)
{
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    const QList<QByteArray> fields = statFieldsOf(pid);
    const QByteArray state = fields.value(0);
    return state != "Z" && state != "X";
}

qint64 LocalProcess::startOf(qint64 pid)
{
    const QList<QByteArray> fields = statFieldsOf(pid);
    return fields.size() > 19 ? fields.at(19).toLongLong() : 0;
}

} // namespace platform::system
