#pragma once

#include "tests/support/testenvironment.h"

#include <QApplication>
#include <QTest>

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
