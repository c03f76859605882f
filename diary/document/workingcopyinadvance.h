#pragma once

#include "diary/document/projectfilecopy.h"
#include "diary/document/projectfilestate.h"

#include <QString>

#include <future>
#include <memory>

// The working copy of a project file, copied on a thread of its own while the document before is still being
// closed. Taken up by VLXDocument::openDocument; a copy nobody took is removed with this object.
class WorkingCopyInAdvance
{
public:
    // Starts copying path to its working copy; null where the working copy exists already (the open takes
    // that up, or sets it aside) or path is no file.
    static std::unique_ptr<WorkingCopyInAdvance> begin(const QString &path);

    WorkingCopyInAdvance(const QString &path, const QString &workingCopy);
    ~WorkingCopyInAdvance();
    WorkingCopyInAdvance(const WorkingCopyInAdvance &) = delete;
    WorkingCopyInAdvance &operator=(const WorkingCopyInAdvance &) = delete;

    const QString &workingCopy() const { return m_workingCopy; }
    // Waits for the copy; once Copied, it is the caller's. The file's state as copied in state.
    ProjectFileCopy::Result take(ProjectFileState *state);

private:
    struct Copy {
        ProjectFileCopy::Result result = ProjectFileCopy::Failed;
        ProjectFileState state;
    };

    QString m_workingCopy;
    std::future<Copy> m_copied;
};
