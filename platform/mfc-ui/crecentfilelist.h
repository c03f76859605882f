#pragma once

#include <QString>
#include <QStringList>

class CWinApp;

// The most recently used files, newest first, kept in the program's profile under one section
// with the values File1 to FileN.
class CRecentFileList
{
public:
    CRecentFileList(const QString &section, const QString &entryFormat, int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return m_files.size(); }
    QString operator[](int index) const { return m_files.value(index); }
    const QStringList &Files() const { return m_files; }

    void Add(const QString &path);
    void Remove(int index);
    void ReadList(CWinApp *app);
    void WriteList(CWinApp *app) const;

    // The menu text of entry `index`: "&1 " and the path, shortened in the middle to about
    // 30 characters.
    QString GetDisplayName(int index) const;

private:
    QString m_section;
    QString m_entryFormat;
    int m_size;
    QStringList m_files;
};
