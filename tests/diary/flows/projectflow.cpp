/*
 * Runs the steps on a project already saved under its path, so the closing save needs no file
 * dialog.
 */
#include "tests/diary/flows/projectflow.h"

#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"

#include <QTest>

namespace diaryflow {

void ProjectFlow::run(const Steps &steps, Ending ending)
{
    diaryflow::run([&](VLXMainWindow *window) {
        tests::ModalHands hands;
        saveProjectAs(window, hands, project());
        steps(window, hands);
        // A QVERIFY that fails in the steps leaves only the steps.
        if (QTest::currentTestFailed())
            return;
        if (ending == SavedAtTheEnd)
            chooseMenu(window, {"Datei", "Speichern"});
        // Comes last, so that a box from the closing save counts too.
        QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
    });
}

} // namespace diaryflow
