#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

namespace tests {

// Puts a recording xdg-email first on the PATH while it lives: each run writes its arguments and copies the
// files after "--attach" into a folder of its own, and exits with exitCode. Without the program
// (hideProgram) the PATH holds only an empty folder.
class XdgEmailRecorder
{
public:
    struct Call {
        QStringList arguments;
        QString folder;   // holds the copied attachments
    };

    XdgEmailRecorder();
    ~XdgEmailRecorder();
    XdgEmailRecorder(const XdgEmailRecorder &) = delete;
    XdgEmailRecorder &operator=(const XdgEmailRecorder &) = delete;

    bool isValid() const;
    void setExitCode(int exitCode);
    void hideProgram();
    QVector<Call> calls() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_previousPath;
};

} // namespace tests
