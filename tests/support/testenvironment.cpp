/*
 * Builds a private folder tree and redirects the process environment into it, so the object must
 * exist before other code reads those variables. The constructor fills two static strings that the
 * static getters read, and the destructor removes the tree again.
 */
#include "tests/support/testenvironment.h"

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <sys/stat.h>

namespace tests {

QString TestEnvironment::s_root;
QString TestEnvironment::s_originalConfigHome;

namespace {

QString makeFolder(const QString &root, const char *name, const char *variable)
{
    const QString path = root + QLatin1Char('/') + QLatin1String(name);
    // The mode is set explicitly because mkpath() leaves it to the umask, and a runtime folder
    // must be open to its owner alone.
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
    if (variable)
        qputenv(variable, QFile::encodeName(path));
    return path;
}

} // namespace

TestEnvironment::TestEnvironment()
{
    // Must come before makeFolder() overwrites both variables, or the original location would be
    // lost.
    s_originalConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (s_originalConfigHome.isEmpty())
        s_originalConfigHome = qEnvironmentVariable("HOME") + QLatin1String("/.config");
    QByteArray pattern = qgetenv("TMPDIR");
    if (pattern.isEmpty())
        pattern = "/tmp";
    pattern += "/wltest-XXXXXX";
    // mkdtemp() replaces the six X in place, so `pattern` holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        qFatal("cannot make the test folder");
    s_root = QFile::decodeName(pattern);
    makeFolder(s_root, "home", "HOME");
    makeFolder(s_root, "config", "XDG_CONFIG_HOME");
    makeFolder(s_root, "data", "XDG_DATA_HOME");
    makeFolder(s_root, "cache", "XDG_CACHE_HOME");
    makeFolder(s_root, "runtime", "XDG_RUNTIME_DIR");
    makeFolder(s_root, "tmp", "TMPDIR");
    // A platform chosen by the caller stays, which lets hasRealDisplay() find "xcb".
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

TestEnvironment::~TestEnvironment()
{
    if (qEnvironmentVariableIsEmpty("WL_KEEP_TEST_FOLDER"))
        QDir(s_root).removeRecursively();
}

QString TestEnvironment::root()
{
    return s_root;
}

QString TestEnvironment::home()
{
    return s_root + QLatin1String("/home");
}

QString TestEnvironment::configHome()
{
    return s_root + QLatin1String("/config");
}

QString TestEnvironment::dataHome()
{
    return s_root + QLatin1String("/data");
}

QString TestEnvironment::tempFolder()
{
    return s_root + QLatin1String("/tmp");
}

QString TestEnvironment::originalConfigHome()
{
    return s_originalConfigHome;
}

bool TestEnvironment::hasRealDisplay()
{
    return qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("DISPLAY");
}

QString TestEnvironment::binFolder()
{
    return qEnvironmentVariable("WL_BIN_DIR");
}

} // namespace tests
