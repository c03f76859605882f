#pragma once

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
    // Waits for the copy; true when it was made, which is then the caller's.
    bool take();

private:
    QString m_workingCopy;
    std::future<bool> m_copied;
};
