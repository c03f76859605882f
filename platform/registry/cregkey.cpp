/*
 * Owns one registry handle: Create obtains it, the setters and queries pass it to Registry and
 * return the status, and Close or the destructor gives it back. The static helpers use a local key
 * that is closed on return.
 */
#include "platform/registry/cregkey.h"

using platform::registry::Charset;
using platform::registry::ERROR_SUCCESS;
using platform::registry::Registry;

CRegKey::~CRegKey()
{
    Close();
}

long CRegKey::Create(HKEY parent, const QString &subKey)
{
    // Closing first keeps the old handle from leaking. If creation then fails, m_hKey stays null.
    Close();
    return Registry::createKey(parent, subKey, &m_hKey);
}

void CRegKey::Close()
{
    if (m_hKey) {
        Registry::closeKey(m_hKey);
        // Reset so that a later Close, such as the destructor's, does not free the handle twice.
        m_hKey = nullptr;
    }
}

long CRegKey::SetDWORD(const QString &name, DWORD value)
{
    return Registry::setDword(m_hKey, name, value);
}

long CRegKey::SetString(const QString &name, const QString &text)
{
    return Registry::setString(m_hKey, name, text);
}

long CRegKey::QueryDWORD(const QString &name, DWORD &value)
{
    return Registry::queryDword(m_hKey, name, &value);
}

long CRegKey::ReadString(const QString &name, QString &text)
{
    // A size of -1 switches off the buffer check, the only place where queryString uses the
    // charset.
    return Registry::queryString(m_hKey, name, Charset::Ansi, -1, &text);
}

bool CRegKey::WriteKeyString(HKEY root, const QString &keyPath, const QString &name, const QString &text)
{
    CRegKey key;
    // The status needs no test: after a failure the handle is null, and the write reports an
    // invalid handle.
    key.Create(root, keyPath);
    return key.SetString(name, text) == ERROR_SUCCESS;
}

bool CRegKey::WriteKeyDWORD(HKEY root, const QString &keyPath, const QString &name, DWORD value)
{
    CRegKey key;
    key.Create(root, keyPath);
    return key.SetDWORD(name, value) == ERROR_SUCCESS;
}

CRegKey::DWORD CRegKey::ReadKeyDWORD(HKEY root, const QString &keyPath, const QString &name)
{
    CRegKey key;
    key.Create(root, keyPath);
    DWORD value = 0;
    return key.QueryDWORD(name, value) == ERROR_SUCCESS ? value : 0;
}

QString CRegKey::ReadKeyString(HKEY root, const QString &keyPath, const QString &name)
{
    CRegKey key;
    key.Create(root, keyPath);
    QString text;
    return key.ReadString(name, text) == ERROR_SUCCESS ? text : QString();
}
