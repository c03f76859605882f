#pragma once

#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

// QTEST_MAIN with an isolated HOME, XDG folders and TMPDIR, set before the application exists.
#define WL_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        tests::TestEnvironment environment;                                                        \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject testObject;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }

// A test of user flows: a real window on an X display, which tests/support/with-display provides. Without one it
// fails with a message rather than pass on the offscreen platform, where no dialog takes the focus.
#define WL_FLOW_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        tests::TestEnvironment environment;                                                        \
        if (!tests::TestEnvironment::hasRealDisplay()) {                                           \
            fputs("This flow test needs an X display: run it through ctest (Xvfb) or "             \
                  "tests/support/with-display.\n", stderr);                                        \
            return 1;                                                                              \
        }                                                                                          \
        QApplication app(argc, argv);                                                              \
        TestObject testObject;                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&testObject, argc, argv);                                              \
    }
