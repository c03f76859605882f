/*
 * Emulates registry keys below HKEY_CURRENT_USER\Software\<Org>\<App> with QSettings. A handle is
 * a heap-allocated record of organization, application and group; createKey and openKey hand it
 * out, and closeKey deletes it. Value operations build a fresh QSettings from that record, so a
 * handle keeps no file open, and writes are synced before they return. Reads go through readValue,
 * after which each query converts whatever type the store delivers.
 */
#include "platform/registry/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextCodec>

#include <cstring>
#include <memory>

namespace platform::registry {

// The record behind an HKEY. The group is put together from non-empty parts, so it has no leading,
// trailing or doubled separator.
struct KeyHandle {
    QString organization;  // empty for the root
    QString application;
    QString group;         // sub-keys below the application, '/'-separated
};

namespace {

// Only its address matters: it marks the root, is compared as a pointer and must never be deleted.
KeyHandle currentUserRoot;

// Keys below HKEY_CURRENT_USER\Software\<Org>\<App>.
bool resolve(HKEY root, const QString &subKey, KeyHandle *out)
{
    if (!root)
        return false;
    // Either slash separates, and empty parts are dropped, so doubled or trailing separators do no
    // harm. The copy is needed because replace() changes the string in place.
    QStringList parts = QString(subKey).replace(QLatin1Char('/'), QLatin1Char('\\'))
                            .split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (root == HKEY_CURRENT_USER) {
        // At least Software, organization and application are required. Software\Org\App\View\Main
        // gives organization Org, application App and group View/Main; Software\Org is refused.
        if (parts.size() < 3 || parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) != 0)
            return false;
        out->organization = parts.at(1);
        out->application = parts.at(2);
        out->group = parts.mid(3).join(QLatin1Char('/'));
        return true;
    }
    *out = *root;
    // Below an open key the parts extend its group: View plus Main gives View/Main. An empty group
    // needs its own case, since splitting an empty string yields one empty part and thus a leading
    // slash.
    QStringList groups = root->group.isEmpty() ? QStringList() : root->group.split(QLatin1Char('/'));
    groups += parts;
    out->group = groups.join(QLatin1Char('/'));
    return true;
}

// With the group entered, value names and child lists are relative to the key.
std::unique_ptr<QSettings> settingsOf(const KeyHandle &key)
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                key.organization, key.application);
    if (!key.group.isEmpty())
        settings->beginGroup(key.group);
    return settings;
}

// Refusing the root also protects closeKey, which would otherwise delete a static object.
bool validKey(HKEY key)
{
    return key && key != HKEY_CURRENT_USER && !key->application.isEmpty();
}

bool keyExists(const KeyHandle &key)
{
    QSettings probe(QSettings::NativeFormat, QSettings::UserScope, key.organization, key.application);
    // QSettings accepts a file that does not exist and merely appears empty, so the file is
    // checked separately.
    if (!QFileInfo::exists(probe.fileName()))
        return false;
    if (key.group.isEmpty())
        return true;
    // The parent group is entered and the last part looked up in it: View/Main enters View and
    // seeks Main. Without a slash, cut is -1 and the whole group is the leaf.
    const int cut = key.group.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0)
        probe.beginGroup(key.group.left(cut));
    const QString leaf = key.group.mid(cut + 1);
    return probe.childGroups().contains(leaf) || probe.childKeys().contains(leaf);
}

// Win32 strings carry a terminating zero.
QByteArray encoded(const QString &text, Charset charset)
{
    if (charset == Charset::Ansi) {
        QByteArray bytes = QTextCodec::codecForName("Windows-1252")->fromUnicode(text);
        bytes.append('\0');
        return bytes;
    }
    // utf16() is zero-terminated, so one unit more than the length may be read: "ab" takes 6 bytes
    // here and 3 in the Ansi form.
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), (text.size() + 1) * 2);
    return bytes;
}

bool isDecimal(const QString &text, DWORD *number)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    // The cast wraps values outside the DWORD range, so "-1" gives the highest DWORD. On failure
    // *number is left alone, which queryDword relies on.
    if (ok)
        *number = static_cast<DWORD>(value);
    return ok && !text.trimmed().isEmpty();
}

long readValue(HKEY key, const QString &name, QVariant *value)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    auto settings = settingsOf(*key);
    // Checked first, because value() alone returns an invalid QVariant for a missing name instead
    // of a status.
    if (!settings->contains(name))
        return ERROR_FILE_NOT_FOUND;
    *value = settings->value(name);
    return ERROR_SUCCESS;
}

long writeValue(HKEY key, const QString &name, const QVariant &value)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    auto settings = settingsOf(*key);
    settings->setValue(name, value);
    // QSettings delays its writes; syncing now lets status() report a file that cannot be written.
    settings->sync();
    return settings->status() == QSettings::NoError ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

} // namespace

HKEY const HKEY_CURRENT_USER = &currentUserRoot;

long Registry::createKey(HKEY root, const QString &subKey, HKEY *result)
{
    KeyHandle key;
    if (!root)
        return ERROR_INVALID_HANDLE;
    if (!resolve(root, subKey, &key))
        return ERROR_BAD_PATHNAME;
    // The application key is its file; an empty file makes the key exist.
    QSettings probe(QSettings::NativeFormat, QSettings::UserScope, key.organization, key.application);
    const QString fileName = probe.fileName();
    if (!QFileInfo::exists(fileName)) {
        // QFile does not create missing folders, so they are made before it opens the file.
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        // Append keeps the contents if another process creates the file after the check; WriteOnly
        // alone would empty it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return ERROR_ACCESS_DENIED;
    }
    *result = new KeyHandle(key);
    return ERROR_SUCCESS;
}

long Registry::openKey(HKEY root, const QString &subKey, HKEY *result)
{
    KeyHandle key;
    if (!root)
        return ERROR_INVALID_HANDLE;
    if (!resolve(root, subKey, &key))
        return ERROR_FILE_NOT_FOUND;
    // Unlike createKey, this creates nothing, and *result is untouched on failure.
    if (!keyExists(key))
        return ERROR_FILE_NOT_FOUND;
    *result = new KeyHandle(key);
    return ERROR_SUCCESS;
}

long Registry::closeKey(HKEY key)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    // The handle dangles from here on, so the caller must drop its copy.
    delete key;
    return ERROR_SUCCESS;
}

long Registry::setString(HKEY key, const QString &name, const QString &value)
{
    return writeValue(key, name, value);
}

long Registry::setDword(HKEY key, const QString &name, DWORD value)
{
    return writeValue(key, name, static_cast<qulonglong>(value));
}

long Registry::setBinary(HKEY key, const QString &name, const QByteArray &value)
{
    return writeValue(key, name, value);
}

long Registry::deleteValue(HKEY key, const QString &name)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    auto settings = settingsOf(*key);
    // Removing a missing name would pass silently, so it is reported here.
    if (!settings->contains(name))
        return ERROR_FILE_NOT_FOUND;
    settings->remove(name);
    settings->sync();
    return ERROR_SUCCESS;
}

long Registry::queryType(HKEY key, const QString &name, ValueType *type)
{
    QVariant value;
    const long status = readValue(key, name, &value);
    if (status != ERROR_SUCCESS)
        return status;
    switch (value.userType()) {
    case QMetaType::QByteArray:
        *type = REG_BINARY;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *type = REG_DWORD;
        break;
    default:
        *type = REG_SZ;
    }
    return ERROR_SUCCESS;
}

long Registry::queryString(HKEY key, const QString &name, Charset charset, int bufferBytes, QString *value)
{
    QVariant stored;
    const long status = readValue(key, name, &stored);
    if (status != ERROR_SUCCESS)
        return status;
    // Latin-1 turns each stored byte into the character of the same number, so no byte is lost.
    QString text = stored.userType() == QMetaType::QByteArray
        ? QString::fromLatin1(stored.toByteArray()) : stored.toString();
    // The size includes the terminating zero: "abc" needs 4 bytes in Ansi and 8 in wide form. The
    // whole text is measured, before the cut at an embedded zero; a negative size skips the test.
    if (bufferBytes >= 0 && encoded(text, charset).size() > bufferBytes)
        return ERROR_MORE_DATA;
    const int zero = text.indexOf(QChar(0));
    *value = zero >= 0 ? text.left(zero) : text;
    return ERROR_SUCCESS;
}

long Registry::queryDword(HKEY key, const QString &name, DWORD *value)
{
    QVariant stored;
    const long status = readValue(key, name, &stored);
    if (status != ERROR_SUCCESS)
        return status;
    // Must start at zero, as a value shorter than four bytes overwrites only part of it.
    DWORD number = 0;
    if (stored.userType() == QMetaType::QByteArray) {
        const QByteArray bytes = stored.toByteArray();
        if (bytes.size() > 4)
            return ERROR_MORE_DATA;
        std::memcpy(&number, bytes.constData(), static_cast<size_t>(bytes.size()));
    } else if (!isDecimal(stored.toString(), &number)) {
        // Any other text comes back as its raw bytes, as the registry hands them out.
        const QByteArray bytes = encoded(stored.toString(), Charset::Ansi);
        // The terminating zero counts: "abc" just fits with 4 bytes, while "abcd" needs 5 and is
        // refused.
        if (bytes.size() > 4)
            return ERROR_MORE_DATA;
        std::memcpy(&number, bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    *value = number;
    return ERROR_SUCCESS;
}

long Registry::queryBinary(HKEY key, const QString &name, char *buffer, DWORD *size)
{
    QVariant stored;
    const long status = readValue(key, name, &stored);
    if (status != ERROR_SUCCESS)
        return status;
    QByteArray bytes;
    DWORD number = 0;
    // Bytes are returned as stored, a decimal text as the four bytes of its number, and other text
    // as UTF-16 with its terminator. So "7" gives 4 bytes, but "ab" gives 6.
    if (stored.userType() == QMetaType::QByteArray)
        bytes = stored.toByteArray();
    else if (isDecimal(stored.toString(), &number))
        bytes = QByteArray(reinterpret_cast<const char *>(&number), 4);
    else
        bytes = encoded(stored.toString(), Charset::Wide);
    // *size is the buffer's capacity on entry and the length of the data on return. If the buffer
    // is too small, it stays untouched and the caller learns the size needed.
    if (static_cast<DWORD>(bytes.size()) > *size) {
        *size = static_cast<DWORD>(bytes.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, bytes.constData(), static_cast<size_t>(bytes.size()));
    *size = static_cast<DWORD>(bytes.size());
    return ERROR_SUCCESS;
}

long Registry::enumSubKey(HKEY key, DWORD index, QString *name)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    // The list is read anew at each call, so adding or removing sub-keys during an enumeration can
    // shift the indexes.
    const QStringList groups = settingsOf(*key)->childGroups();
    if (index >= static_cast<DWORD>(groups.size()))
        return ERROR_NO_MORE_ITEMS;
    *name = groups.at(static_cast<int>(index));
    return ERROR_SUCCESS;
}

long Registry::enumValueName(HKEY key, DWORD index, QString *name)
{
    if (!validKey(key))
        return ERROR_INVALID_HANDLE;
    const QStringList keys = settingsOf(*key)->childKeys();
    // Callers count up from 0 until this status ends the loop; values in sub-keys are not listed.
    if (index >= static_cast<DWORD>(keys.size()))
        return ERROR_NO_MORE_ITEMS;
    *name = keys.at(static_cast<int>(index));
    return ERROR_SUCCESS;
}

} // namespace platform::registry
