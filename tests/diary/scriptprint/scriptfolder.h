#pragma once

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

class VLXScriptEnv;

// A temporary script folder that the hosts run their scripts from while it exists.
class ScriptFolder
{
public:
    ScriptFolder();
    ~ScriptFolder();

    QString path() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    // Writes the bytes as they are; scripts are Latin-1.
    void write(const QString &name, const QByteArray &bytes) const;
    // Writes a script that reports its own name as an uncaught exception, so the runs' error signal lists the
    // evaluated files in order.
    void writeMarker(const QString &name) const;
    // Copies the scripts the build ships.
    void copyShippedScripts() const;

private:
    QTemporaryDir m_folder;
};

// One error report of a host.
struct ScriptError {
    QString file;
    int line = -1;
    QString message;
};

// Records the error signal of a host.
class ScriptErrors
{
public:
    explicit ScriptErrors(VLXScriptEnv &env);

    QList<ScriptError> all() const;
    // The messages of the markers, in order; a missing file as "missing:<name>".
    QStringList evaluated() const;

private:
    QSignalSpy m_spy;
};
