/*
 * Gives script tests a temporary folder and reads back what the scripts reported. The folder is a
 * static setting of VLXScriptEnv, so two ScriptFolder objects at once would overwrite each other's
 * path. ScriptErrors has to exist before the run, as its spy records just the signals sent after
 * it was made.
 */
#include "tests/diary/scriptprint/scriptfolder.h"

#include "diary/scriptprint/vlxscriptenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

ScriptFolder::ScriptFolder()
{
    VLXScriptEnv::setScriptFolder(m_folder.path());
}

ScriptFolder::~ScriptFolder()
{
    // The body runs before m_folder is destroyed, so the setting changes while the folder still
    // exists.
    VLXScriptEnv::setScriptFolder(QString());
}

void ScriptFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile file(filePath(name));
    // A failed check leaves just this helper; the calling test runs on with the failure recorded.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void ScriptFolder::writeMarker(const QString &name) const
{
    write(name, "throw \"" + name.toLatin1() + "\";\n");
}

void ScriptFolder::copyShippedScripts() const
{
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/../Scripts"));
    const QStringList names = shipped.entryList({QStringLiteral("*.js")}, QDir::Files);
    QVERIFY(names.contains(QStringLiteral("common.js")));
    for (const QString &name : names) {
        if (name != QStringLiteral("fontcreate.js"))
            QVERIFY(QFile::copy(shipped.filePath(name), filePath(name)));
    }
}

ScriptErrors::ScriptErrors(VLXScriptEnv &env)
    : m_spy(&env, &VLXScriptEnv::scriptErrorOccured)
{
}

QList<ScriptError> ScriptErrors::all() const
{
    QList<ScriptError> errors;
    for (const QList<QVariant> &arguments : m_spy)
        errors.append({arguments.at(0).toString(), arguments.at(1).toInt(), arguments.at(2).toString()});
    return errors;
}

QStringList ScriptErrors::evaluated() const
{
    QStringList names;
    for (const ScriptError &error : all()) {
        // A message such as "a.js\n\nmore" gives "a.js", the text a marker threw.
        if (error.line == 0)
            names << QStringLiteral("missing:") + QFileInfo(error.file).fileName();
        else
            names << error.message.section(QStringLiteral("\n\n"), 0, 0);
    }
    return names;
}
