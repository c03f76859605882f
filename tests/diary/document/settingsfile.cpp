/*
 * Gives tests a view of the stored settings apart from the live QSettings objects. The constructor
 * keeps the file's bytes and opens a copy in a temporary folder, and the lookups read that copy.
 * Later writes therefore do not show in an existing object, and a test makes a new one after each
 * change.
 */
#include "tests/diary/document/settingsfile.h"

#include "diary/document/completerlists.h"

#include <QFile>

SettingsFile::SettingsFile()
{
    const QString path = QSettings().fileName();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_contents = file.readAll();
    const QString copy = m_dir.filePath(QStringLiteral("settings.ini"));
    // Without a settings file the copy fails too; the lookups then find nothing and contents() is
    // empty.
    QFile::copy(path, copy);
    m_settings = std::make_unique<QSettings>(copy, QSettings::IniFormat);
}

QVariant SettingsFile::value(const QString &key) const
{
    return m_settings->value(key);
}

bool SettingsFile::contains(const QString &key) const
{
    return m_settings->contains(key);
}

QStringList SettingsFile::childGroups(const QString &group) const
{
    m_settings->beginGroup(group);
    const QStringList groups = m_settings->childGroups();
    m_settings->endGroup();
    return groups;
}

QStringList SettingsFile::values(const QString &listGroup) const
{
    QStringList entries;
    m_settings->beginGroup(listGroup);
    const int count = m_settings->beginReadArray(QStringLiteral("values"));
    for (int i = 0; i < count; ++i) {
        // Index 0 reads the key "values/1/centry", as QSettings numbers stored array entries from
        // 1.
        m_settings->setArrayIndex(i);
        entries << m_settings->value(QStringLiteral("centry")).toString();
    }
    m_settings->endArray();
    m_settings->endGroup();
    return entries;
}

QStringList SettingsFile::valuesBelow(const QString &group) const
{
    QStringList found;
    m_settings->beginGroup(group);
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys)
        found << m_settings->value(key).toString();
    m_settings->endGroup();
    return found;
}

QByteArray SettingsFile::contents() const
{
    return m_contents;
}

void startWithFreshGermanSettings()
{
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("language"), 42);
    // This flag lives in the process and not in the settings, so clearing them would leave it set
    // from an earlier case.
    completerListsModified = false;
}
