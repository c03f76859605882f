#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The Windows registry of the current user, kept in QSettings INI files:
// HKEY_CURRENT_USER\Software\<Org>\<App>[\<sub>...] is $XDG_CONFIG_HOME/<Org>/<App>.conf,
// sub-keys are groups. Every call returns a Win32 status code.
namespace platform::registry {

using DWORD = quint32;
struct KeyHandle;
using HKEY = KeyHandle *;

extern HKEY const HKEY_CURRENT_USER;

enum Status : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_BAD_PATHNAME = 161,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
};

enum ValueType : DWORD { REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

// How string values are counted in bytes: the wide (UTF-16) or the ANSI (Windows-1252) calls.
enum class Charset { Wide, Ansi };

class Registry
{
public:
    // Opens the key, creating it and its parents when missing (RegCreateKeyEx).
    static long createKey(HKEY root, const QString &subKey, HKEY *result);
    // Opens an existing key only (RegOpenKeyEx).
    static long openKey(HKEY root, const QString &subKey, HKEY *result);
    static long closeKey(HKEY key);

    static long setString(HKEY key, const QString &name, const QString &value);
    static long setDword(HKEY key, const QString &name, DWORD value);
    static long setBinary(HKEY key, const QString &name, const QByteArray &value);
    static long deleteValue(HKEY key, const QString &name);

    // Reads at most `bufferBytes` bytes, terminating zero included; ERROR_MORE_DATA beyond.
    // bufferBytes < 0 reads a string of any length.
    static long queryString(HKEY key, const QString &name, Charset charset, int bufferBytes, QString *value);
    // Reads at most 4 bytes; a decimal text (as QSettings writes integers) reads as its number.
    static long queryDword(HKEY key, const QString &name, DWORD *value);
    // Reads the raw bytes; `size` is the buffer size in, the bytes read out.
    static long queryBinary(HKEY key, const QString &name, char *buffer, DWORD *size);
    static long queryType(HKEY key, const QString &name, ValueType *type);

    static long enumSubKey(HKEY key, DWORD index, QString *name);
    static long enumValueName(HKEY key, DWORD index, QString *name);
};

} // namespace platform::registry
