#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Another program's write into a project file, in a process of its own (Python's sqlite3, which waits for no
// lock): it runs its statements, then holds what they did for a while, or until it is finished, before its last
// statement (a COMMIT, a ROLLBACK, or none) and ends.
class OtherProgramWrite
{
public:
    OtherProgramWrite(const QString &path, const QStringList &statements, int holdMilliseconds, const QString &last);
    // Waits for the end.
    ~OtherProgramWrite();
    OtherProgramWrite(const OtherProgramWrite &) = delete;
    OtherProgramWrite &operator=(const OtherProgramWrite &) = delete;

    // The statements ran; false with the process's error output otherwise.
    bool isHolding(QString *error);
    // Ends the hold and waits for the end: true when the last statement ran.
    bool finish();

private:
    QProcess m_process;
};
