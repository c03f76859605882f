#pragma once

#include <QString>

namespace tests {

// Points HOME, the XDG folders and TMPDIR into a fresh folder of the test's own, so that no test
// reads or writes the user's settings or files. Made before the application object exists.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    static QString root();
    static QString home();
    static QString configHome();
    static QString dataHome();
    static QString tempFolder();
    // The folder of the built programs (bin/ of the build tree).
    static QString binFolder();
    // The configuration folder the process was started with, which tests must leave alone.
    static QString originalConfigHome();
    // Whether the process runs on an X server rather than the offscreen platform.
    static bool hasRealDisplay();

private:
    static QString s_root;
    static QString s_originalConfigHome;
};

} // namespace tests
