#pragma once

#include "diary/document/projectfileconnection.h"
#include "diary/document/projectfilecopy.h"
#include "diary/document/projectfilestate.h"
#include "diary/document/vlxdocument.h"

#include <QString>

#include <future>
#include <memory>

// The working copy of a project file, copied on a thread of its own while the document before is still being
// closed, and the facts the open needs of the file, read on another. Taken up by VLXDocument::openDocument; a
// copy nobody took is removed with this object.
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
    // Waits for the copy and the facts; once Copied, the copy is the caller's. The connection that held the file
    // over the copy, remembering it as copied, in connection, the reason of a failure in reason; the facts as
    // read, or none where another program wrote the file while they were read or before it was copied.
    ProjectFileCopy::Result take(std::unique_ptr<ProjectFileConnection> *connection, VLXDocument::StoredFacts *facts,
                                 QString *reason);

private:
    struct Copy {
        ProjectFileCopy::Result result = ProjectFileCopy::Failed;
        std::unique_ptr<ProjectFileConnection> connection;
        QString reason;
    };
    // The facts with the file's state before and after their reading.
    struct Facts {
        ProjectFileState stateBefore;
        VLXDocument::StoredFacts read;
        ProjectFileState stateAfter;
    };

    QString m_workingCopy;
    std::future<Copy> m_copied;
    std::future<Facts> m_facts;
};
