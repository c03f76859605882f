#pragma once

#include "platform/registry/registry.h"

#include <QString>

// One registry key of the calculators: operations on the open key return the Win32 status code;
// the one-shot operations create the key, do one step and close it again. Reading creates a
// missing key as a side effect, as creating it does.
class CRegKey
{
public:
    using HKEY = platform::registry::HKEY;
    using DWORD = platform::registry::DWORD;

    CRegKey() = default;
    virtual ~CRegKey();
    CRegKey(const CRegKey &) = delete;
    CRegKey &operator=(const CRegKey &) = delete;

    // Opens the key, creating it and missing parents; a key still open is closed first.
    long Create(HKEY parent, const QString &subKey);
    void Close();

    long SetDWORD(const QString &name, DWORD value);
    long SetString(const QString &name, const QString &text);
    // Each leaves the out value untouched when the value cannot be read.
    long QueryDWORD(const QString &name, DWORD &value);
    // Reads a text of any length.
    long ReadString(const QString &name, QString &text);

    static bool WriteKeyString(HKEY root, const QString &keyPath, const QString &name, const QString &text);
    static bool WriteKeyDWORD(HKEY root, const QString &keyPath, const QString &name, DWORD value);
    // 0 when the value cannot be read, as for a stored 0.
    static DWORD ReadKeyDWORD(HKEY root, const QString &keyPath, const QString &name);
    // Empty when the value cannot be read.
    static QString ReadKeyString(HKEY root, const QString &keyPath, const QString &name);

private:
    HKEY m_hKey = nullptr;
};
