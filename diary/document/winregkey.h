#pragma once

#include "platform/registry/registry.h"

#include <QString>
#include <QStringList>

// One open key of the registry, for the few values the diary reads or writes there directly instead of
// through QSettings; on Linux the key is the settings file of QSettings. The operations on an open key return
// the registry's status (0 on success); the static ones create the key, do one step and close it again.
class WinRegKey
{
public:
    using HKEY = platform::registry::HKEY;
    using DWORD = platform::registry::DWORD;

    WinRegKey() = default;
    virtual ~WinRegKey();
    WinRegKey(const WinRegKey &) = delete;
    WinRegKey &operator=(const WinRegKey &) = delete;

    // Opens the sub-key of root, creating it and missing parents.
    long create(HKEY root, const QString &path);
    void close();

    long setDwordValue(const QString &name, DWORD value);
    // Stored as a zero-terminated UTF-16 text: (length + 1) * 2 bytes.
    long setStringValue(const QString &name, const QString &value);
    long setBinaryValue(const QString &name, const char *data, DWORD size);

    // Each leaves its output unchanged when the value cannot be read.
    long queryDwordValue(const QString &name, DWORD &value);
    // Texts of up to 199 characters; a longer one fails with the more-data status.
    long queryStringValue(const QString &name, QString &value);
    // size: the buffer size in, the bytes read out.
    long queryBinaryValue(const QString &name, char *buffer, DWORD &size);

    // 0 or "" when the value cannot be read.
    DWORD dwordValue(const QString &name);
    QString stringValue(const QString &name);

    static bool writeString(HKEY root, const QString &path, const QString &name, const QString &value);
    static bool writeDword(HKEY root, const QString &path, const QString &name, DWORD value);
    static DWORD readDword(HKEY root, const QString &path, const QString &name);
    static QString readString(HKEY root, const QString &path, const QString &name);
    // The names below the key, in the registry's order; the status of opening the key, the list unchanged
    // when it fails. A name that does not fit the 260-character buffer ends the listing.
    static long enumSubKeys(HKEY root, const QString &path, QStringList &names);
    static long enumValueNames(HKEY root, const QString &path, QStringList &names);

private:
    using Enumerator = long (*)(HKEY key, DWORD index, QString *name);
    static long enumNames(HKEY root, const QString &path, Enumerator next, QStringList &names);

    HKEY m_key = nullptr;
};
