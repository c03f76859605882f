/*
 * Keeps a bounded list of file paths, newest first, and turns its entries into short menu texts.
 * ReadList fills it from the profile and WriteList puts it back, so changes made by Add and Remove
 * last only if WriteList follows.
 */
#include "platform/mfc-ui/crecentfilelist.h"

#include "platform/mfc-ui/cwinapp.h"

#include <QFileInfo>

namespace {

constexpr int displayLength = 30;

// Leaves out whole folders after the first one until the path fits, as Windows shortens
// paths in menus: "/home/.../Projekte/Haus.rbk".
QString abbreviated(const QString &path)
{
    // For example "/home/user/Documents/Projekte/Haus.rbk" has 38 characters. The loop tries 42
    // with all folders kept, then 37 without "user", then 27 without "Documents", and returns
    // "/home/.../Projekte/Haus.rbk".
    if (path.size() <= displayLength)
        return path;
    QStringList parts = path.split(QLatin1Char('/'));
    const QString fileName = parts.takeLast();
    if (parts.size() < 2)
        return fileName;
    // A path starting with a slash splits into an empty first part, so the root becomes "/home";
    // with a drive letter it becomes "C:/Users".
    const QString drive = parts.takeFirst();
    const QString root = drive + QLatin1Char('/') + parts.takeFirst();
    while (!parts.isEmpty()) {
        const QString candidate = root + QStringLiteral("/.../") + parts.join(QLatin1Char('/')) + QLatin1Char('/')
                                  + fileName;
        if (candidate.size() <= displayLength)
            return candidate;
        parts.removeFirst();
    }
    const QString shortest = root + QStringLiteral("/.../") + fileName;
    return shortest.size() <= displayLength ? shortest : fileName;
}

} // namespace

CRecentFileList::CRecentFileList(const QString &section, const QString &entryFormat, int size)
    : m_section(section), m_entryFormat(entryFormat), m_size(size)
{
}

void CRecentFileList::Add(const QString &path)
{
    // Made absolute so that a relative and a full path to one file count as the same entry;
    // removing it before the prepend moves a known file to the front.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_size)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

void CRecentFileList::ReadList(CWinApp *app)
{
    m_files.clear();
    for (int i = 0; i < m_size; ++i) {
        // The stored numbers start at 1. Empty values are skipped, so later files move up into the
        // gap.
        const QString path = app->GetProfileString(m_section, m_entryFormat.arg(i + 1));
        if (!path.isEmpty())
            m_files.append(path);
    }
}

void CRecentFileList::WriteList(CWinApp *app) const
{
    // Clears the section first; otherwise a list that has become shorter would leave its old last
    // entries behind.
    app->DeleteProfileSection(m_section);
    for (int i = 0; i < m_files.size(); ++i)
        app->WriteProfileString(m_section, m_entryFormat.arg(i + 1), m_files.at(i));
}

QString CRecentFileList::GetDisplayName(int index) const
{
    // The path goes in last, so a "%1" within a file name is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(abbreviated(m_files.value(index)));
}
