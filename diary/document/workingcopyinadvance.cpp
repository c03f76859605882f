#include "diary/document/workingcopyinadvance.h"

#include "diary/document/helpers.h"
#include "platform/files/filecopy.h"

#include <QFile>
#include <QFileInfo>

using platform::files::FileCopy;

std::unique_ptr<WorkingCopyInAdvance> WorkingCopyInAdvance::begin(const QString &path)
{
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    if (!QFileInfo(path).isFile() || QFileInfo::exists(workingCopy))
        return nullptr;
    return std::make_unique<WorkingCopyInAdvance>(path, workingCopy);
}

WorkingCopyInAdvance::WorkingCopyInAdvance(const QString &path, const QString &workingCopy)
    : m_workingCopy(workingCopy)
    , m_copied(std::async(std::launch::async, [path, workingCopy] { return FileCopy::copy(path, workingCopy); }))
{
}

WorkingCopyInAdvance::~WorkingCopyInAdvance()
{
    if (m_copied.valid() && m_copied.get())
        QFile::remove(m_workingCopy);
}

bool WorkingCopyInAdvance::take()
{
    return m_copied.valid() && m_copied.get();
}
