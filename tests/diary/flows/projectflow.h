#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

class VLXMainWindow;

namespace tests {
class ModalHands;
}

namespace diaryflow {

// The frame of a flow on a project of its own: the diary runs, a new document is saved as Haus.wl2 in a
// folder of the flow's own, the steps follow, and at the end no box may have come that the steps did not
// expect. The file is then read back from project().
class ProjectFlow
{
public:
    using Steps = std::function<void(VLXMainWindow *window, tests::ModalHands &hands)>;
    // Whether the flow saves the project once more after its steps.
    enum Ending { SavedAtTheEnd, AsTheStepsLeaveIt };

    // Runs the diary once; steps that fail end the flow.
    void run(const Steps &steps, Ending ending = SavedAtTheEnd);

    QString folder() const { return m_folder.path(); }
    QString project() const { return m_folder.filePath(QStringLiteral("Haus.wl2")); }

private:
    QTemporaryDir m_folder;
};

} // namespace diaryflow
