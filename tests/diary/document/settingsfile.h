#pragma once

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The diary's settings as they lie on disk: a copy of the settings file, read as INI, so that nothing the
// process still holds in memory answers.
class SettingsFile
{
public:
    SettingsFile();

    QVariant value(const QString &key) const;
    bool contains(const QString &key) const;
    QStringList childGroups(const QString &group) const;
    // The entries of the array "values" of a list group, as many as its stored size says.
    QStringList values(const QString &listGroup) const;
    // Every value below the group, whatever its key.
    QStringList valuesBelow(const QString &group) const;
    // The file's bytes.
    QByteArray contents() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_contents;
    std::unique_ptr<QSettings> m_settings;
};

// Empty settings but for the language German (42), and no suggestion list written yet.
void startWithFreshGermanSettings();
