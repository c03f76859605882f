#include "diary/document/workingcopyinadvance.h"

#include "diary/document/helpers.h"

#include <QFile>
#include <QFileInfo>

std::unique_ptr<WorkingCopyInAdvance> WorkingCopyInAdvance::begin(const QString &path)
{
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    if (!QFileInfo(path).isFile() || QFileInfo::exists(workingCopy))
        return nullptr;
    return std::make_unique<WorkingCopyInAdvance>(path, workingCopy);
}

WorkingCopyInAdvance::WorkingCopyInAdvance(const QString &path, const QString &workingCopy)
    : m_workingCopy(workingCopy)
    , m_copied(std::async(std::launch::async, [path, workingCopy] {
        Copy copy;
        copy.result = ProjectFileCopy::make(path, workingCopy, &copy.connection, &copy.reason);
        return copy;
    }))
    , m_facts(std::async(std::launch::async, [path] {
        Facts facts;
        facts.stateBefore = ProjectFileState::of(path);
        facts.read = VLXDocument::readStoredFacts(path);
        facts.stateAfter = ProjectFileState::of(path);
        return facts;
    }))
{
}

WorkingCopyInAdvance::~WorkingCopyInAdvance()
{
    if (m_copied.valid() && m_copied.get().result == ProjectFileCopy::Copied)
        QFile::remove(m_workingCopy);
}

ProjectFileCopy::Result WorkingCopyInAdvance::take(std::unique_ptr<ProjectFileConnection> *connection,
                                                   VLXDocument::StoredFacts *facts, QString *reason)
{
    if (!m_copied.valid())
        return ProjectFileCopy::Failed;
    Copy copy = m_copied.get();
    const Facts read = m_facts.get();
    const ProjectFileState copied = copy.connection ? copy.connection->rememberedState() : ProjectFileState();
    const bool fileAsCopied = copied.isValid() && read.stateBefore == copied && read.stateAfter == copied;
    *facts = fileAsCopied ? read.read : VLXDocument::StoredFacts();
    *connection = std::move(copy.connection);
    *reason = copy.reason;
    return copy.result;
}
