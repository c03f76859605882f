#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <type_traits>

// A byte string in the Windows ANSI code page 1252, as the calculators keep their texts: lengths,
// positions and comparisons count bytes. Text from the source (UTF-8 literals) and from Qt
// (widgets, the settings file) is converted when it becomes a CString; file paths never do.
// Text the code page cannot hold (Greek, say) keeps its characters beside the bytes, which show
// '?' for them: copies, concatenation and trimming keep them, other byte edits drop them.
class CString
{
public:
    class FormatArg;

    CString() = default;
    // UTF-8 text, typically a literal of the source.
    CString(const char *utf8);
    explicit CString(char ch, int repeat = 1);
    explicit CString(const QString &text);

    // Bytes taken as they are, already in code page 1252.
    static CString FromCp1252(const QByteArray &bytes);
    static CString FromCp1252(const char *bytes, int length);

    int GetLength() const { return m_bytes.size(); }
    bool IsEmpty() const { return m_bytes.isEmpty(); }
    void Empty();
    // Whether the bytes hold every character of the text.
    bool HoldsCp1252() const { return m_unicode.isNull(); }

    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    // The bytes with a terminating zero, for C library calls.
    const char *GetString() const { return m_bytes.constData(); }
    const QByteArray &Bytes() const { return m_bytes; }
    QString ToQString() const;

    CString &operator=(const char *utf8);
    CString &operator+=(const CString &other);
    CString &operator+=(char ch);

    // Byte order of unsigned bytes (_mbscmp in a single-byte code page): < 0, 0 or > 0.
    int Compare(const CString &other) const;

    // Positions are byte indexes; -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const CString &sub, int start = 0) const;
    int ReverseFind(char ch) const;

    // Out-of-range arguments are clamped, as MFC does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Replace(char from, char to);
    int Replace(const CString &from, const CString &to);
    int Insert(int index, const CString &text);
    int Delete(int index, int count = 1);

    // White space of the C locale: blank, tab, line feed, vertical tab, form feed, carriage return.
    CString &Trim();
    CString &TrimLeft();
    CString &TrimRight();

    // printf-style formatting in the C locale whatever the process locale is (a decimal point,
    // never a comma). Arguments are numbers, CStrings and UTF-8 texts; %s takes the two text kinds.
    template <typename... Args>
    void Format(const char *format, const Args &...args)
    {
        FormatArgs(format, {FormatArg(args)...});
    }

private:
    void FormatArgs(const char *format, std::initializer_list<FormatArg> args);
    void Assign(const QString &text);
    // After an edit of the bytes alone.
    void Narrow() { m_unicode.clear(); }

    QByteArray m_bytes;
    // The text where the bytes cannot hold it, else null.
    QString m_unicode;
};

// One argument of CString::Format, converted from the caller's type.
class CString::FormatArg
{
public:
    enum class Kind { Signed, Unsigned, Floating, Text, Pointer };

    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Signed), m_signed(value) {}
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Unsigned), m_unsigned(value) {}
    template <typename T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    FormatArg(T value) : m_kind(Kind::Floating), m_floating(static_cast<double>(value)) {}
    FormatArg(const CString &text) : m_kind(Kind::Text), m_text(text) {}
    FormatArg(const char *utf8) : m_kind(Kind::Text), m_text(utf8) {}
    FormatArg(const void *pointer) : m_kind(Kind::Pointer), m_pointer(pointer) {}

    Kind kind() const { return m_kind; }
    long long asSigned() const;
    unsigned long long asUnsigned() const;
    double asDouble() const;
    const CString &text() const { return m_text; }
    const void *pointer() const { return m_pointer; }

private:
    Kind m_kind;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_floating = 0;
    CString m_text;
    const void *m_pointer = nullptr;
};

bool operator==(const CString &a, const CString &b);
bool operator!=(const CString &a, const CString &b);
bool operator<(const CString &a, const CString &b);
bool operator>(const CString &a, const CString &b);
bool operator<=(const CString &a, const CString &b);
bool operator>=(const CString &a, const CString &b);
CString operator+(const CString &a, const CString &b);
CString operator+(const CString &a, char ch);
CString operator+(char ch, const CString &a);
