/*
 * Forwards value reads and writes to the registry through the one handle in m_key and hands its
 * status back unchanged. The operations on an open key pass m_key on unchecked, so a successful
 * create has to come first. The static helpers work on a local object whose destructor closes the
 * key, and both listings share one loop that differs only in the registry function it calls.
 */
#include "diary/document/winregkey.h"

using platform::registry::Charset;
using platform::registry::ERROR_SUCCESS;
using platform::registry::Registry;

namespace {

// The read buffer of a string value, terminating zero included.
const int StringBufferBytes = 400;
// The name buffer of a listing, in characters, terminating zero included.
const int NameBufferChars = 260;

} // namespace

WinRegKey::~WinRegKey()
{
    close();
}

long WinRegKey::create(HKEY root, const QString &path)
{
    // A key still open would be lost with its handle.
    close();
    return Registry::createKey(root, path, &m_key);
}

void WinRegKey::close()
{
    // Makes a close before any create, or a second one, do nothing; create and the destructor rely
    // on that.
    if (!m_key)
        return;
    Registry::closeKey(m_key);
    // Without this the destructor would close the same handle again after an explicit close.
    m_key = nullptr;
}

long WinRegKey::setDwordValue(const QString &name, DWORD value)
{
    return Registry::setDword(m_key, name, value);
}

long WinRegKey::setStringValue(const QString &name, const QString &value)
{
    return Registry::setString(m_key, name, value);
}

long WinRegKey::setBinaryValue(const QString &name, const char *data, DWORD size)
{
    // The explicit size keeps zero bytes inside the data; without it QByteArray would stop at the
    // first one.
    return Registry::setBinary(m_key, name, QByteArray(data, static_cast<int>(size)));
}

long WinRegKey::queryDwordValue(const QString &name, DWORD &value)
{
    return Registry::queryDword(m_key, name, &value);
}

long WinRegKey::queryStringValue(const QString &name, QString &value)
{
    return Registry::queryString(m_key, name, Charset::Wide, StringBufferBytes, &value);
}

long WinRegKey::queryBinaryValue(const QString &name, char *buffer, DWORD &size)
{
    return Registry::queryBinary(m_key, name, buffer, &size);
}

WinRegKey::DWORD WinRegKey::dwordValue(const QString &name)
{
    DWORD value = 0;
    // A stored 0 and a failed read look the same here; queryDwordValue tells them apart.
    return queryDwordValue(name, value) == ERROR_SUCCESS ? value : 0;
}

QString WinRegKey::stringValue(const QString &name)
{
    QString value;
    return queryStringValue(name, value) == ERROR_SUCCESS ? value : QStringLiteral("");
}

// The static operations go on after a failed create: the null key then fails the read or write.
bool WinRegKey::writeString(HKEY root, const QString &path, const QString &name, const QString &value)
{
    WinRegKey key;
    key.create(root, path);
    return key.setStringValue(name, value) == ERROR_SUCCESS;
}

bool WinRegKey::writeDword(HKEY root, const QString &path, const QString &name, DWORD value)
{
    WinRegKey key;
    key.create(root, path);
    return key.setDwordValue(name, value) == ERROR_SUCCESS;
}

WinRegKey::DWORD WinRegKey::readDword(HKEY root, const QString &path, const QString &name)
{
    WinRegKey key;
    // Reading goes through create as well, so asking for a value below a missing key makes that
    // key.
    key.create(root, path);
    return key.dwordValue(name);
}

QString WinRegKey::readString(HKEY root, const QString &path, const QString &name)
{
    WinRegKey key;
    key.create(root, path);
    return key.stringValue(name);
}

long WinRegKey::enumSubKeys(HKEY root, const QString &path, QStringList &names)
{
    return enumNames(root, path, &Registry::enumSubKey, names);
}

long WinRegKey::enumValueNames(HKEY root, const QString &path, QStringList &names)
{
    return enumNames(root, path, &Registry::enumValueName, names);
}

long WinRegKey::enumNames(HKEY root, const QString &path, Enumerator next, QStringList &names)
{
    WinRegKey key;
    const long status = key.create(root, path);
    if (status != ERROR_SUCCESS)
        return status;
    names.clear();
    QString name;
    // Any status but success ends the loop, the end of the list and an error alike, and the result
    // is still ERROR_SUCCESS. A name of 259 characters is the longest taken; one of 260 is dropped
    // together with those after it.
    for (DWORD index = 0; next(key.m_key, index, &name) == ERROR_SUCCESS && name.size() < NameBufferChars; ++index)
        names << name;
    return ERROR_SUCCESS;
}
