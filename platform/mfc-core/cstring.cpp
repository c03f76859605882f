/*
 * Stores text as code page 1252 bytes and, where that loses characters, the full text in m_unicode
 * beside them. Assign decides by a round trip whether the second copy is needed; a null m_unicode
 * means the bytes are complete. Joining and trimming update both copies, while other edits change
 * the bytes and call Narrow, without which ToQString would go on returning the old text. Format
 * wraps its arguments in FormatArg objects, splits the format text at each '%' and lets snprintf
 * print one conversion at a time under the "C" locale.
 */
#include "platform/mfc-core/cstring.h"

#include "platform/mfc-core/classiclocale.h"

#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QTextCodec *cp1252()
{
    static QTextCodec *const codec = QTextCodec::codecForName("windows-1252");
    return codec;
}

bool isAscii(const char *text, int length)
{
    return std::all_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QByteArray toCp1252(const QString &text)
{
    return cp1252()->fromUnicode(text);
}

bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isCSpace(QChar c)
{
    // The range check comes first because the cast keeps only the low byte: U+0120 would shrink to
    // 0x20 and pass for a blank.
    return c.unicode() < 0x80 && isCSpace(char(c.unicode()));
}

// One "%..." conversion of a format text, split into its parts.
struct Conversion {
    QByteArray flags;
    QByteArray width;
    QByteArray precision;  // with its leading '.'
    char type = 0;
};

// Takes the argument behind a '*' and moves the caller's `next` past it; with assertions off, a
// missing argument counts as 0.
int takeInt(const CString::FormatArg *&next, const CString::FormatArg *end)
{
    Q_ASSERT_X(next != end, "CString::Format", "too few arguments");
    return next != end ? static_cast<int>((next++)->asSigned()) : 0;
}

// Parses the conversion after a '%' at `pos`; returns the position after it, or -1 when the
// text ends inside it.
int parseConversion(const QByteArray &format, int pos, Conversion *conversion,
                    const CString::FormatArg *&next, const CString::FormatArg *end)
{
    const int size = format.size();
    // strchr also matches the terminating zero of its list, so a zero byte has to be ruled out
    // separately.
    while (pos < size && std::strchr("-+ #0'", format.at(pos)) && format.at(pos) != '\0')
        conversion->flags += format.at(pos++);
    if (pos < size && format.at(pos) == '*') {
        // A negative width comes out as text such as "-8", whose minus sign snprintf reads as the
        // left-align flag, as C wants for '*'.
        conversion->width = QByteArray::number(takeInt(next, end));
        ++pos;
    } else {
        while (pos < size && format.at(pos) >= '0' && format.at(pos) <= '9')
            conversion->width += format.at(pos++);
    }
    if (pos < size && format.at(pos) == '.') {
        ++pos;
        if (pos < size && format.at(pos) == '*') {
            const int precision = takeInt(next, end);
            // A negative precision counts as none given, as in C.
            if (precision >= 0)
                conversion->precision = '.' + QByteArray::number(precision);
            ++pos;
        } else {
            conversion->precision = ".";
            while (pos < size && format.at(pos) >= '0' && format.at(pos) <= '9')
                conversion->precision += format.at(pos++);
        }
    }
    // Length modifiers say nothing here: every argument arrives at its full width.
    while (pos < size && std::strchr("hlLqjztI", format.at(pos)) && format.at(pos) != '\0') {
        // Skips the digits of I64 and I32 as well, so that "%I64d" arrives at 'd' and not at '6'.
        if (format.at(pos) == 'I' && (format.mid(pos + 1, 2) == "64" || format.mid(pos + 1, 2) == "32"))
            pos += 2;
        ++pos;
    }
    if (pos >= size)
        return -1;
    conversion->type = format.at(pos);
    return pos + 1;
}

// Prints in two passes, the first only to measure. T must be the type the spec asks for, since
// snprintf cannot check it at run time; formatOne sees to that with its casts and the "ll" it
// adds.
template <typename T>
QByteArray printed(const QByteArray &spec, T value)
{
    const int length = std::snprintf(nullptr, 0, spec.constData(), value);
    if (length <= 0)
        return QByteArray();
    QByteArray out(length, Qt::Uninitialized);
    std::snprintf(out.data(), static_cast<size_t>(length) + 1, spec.constData(), value);
    return out;
}

// Rebuilds the conversion without the caller's length modifier and prints one argument; a null
// `arg` prints as zero, an empty text or a null pointer.
QByteArray formatOne(const Conversion &c, const CString::FormatArg *arg)
{
    using Kind = CString::FormatArg::Kind;
    const QByteArray head = '%' + c.flags + c.width + c.precision;
    switch (c.type) {
    case 'd':
    case 'i':
        return printed(head + "ll" + c.type, arg ? arg->asSigned() : 0LL);
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        return printed(head + "ll" + c.type, arg ? arg->asUnsigned() : 0ULL);
    case 'c':
        return printed(head + 'c', arg ? static_cast<int>(arg->asSigned()) : 0);
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        return printed(head + c.type, arg ? arg->asDouble() : 0.0);
    case 's':
        Q_ASSERT_X(!arg || arg->kind() == Kind::Text, "CString::Format", "%s needs a text");
        return printed(head + 's', arg && arg->kind() == Kind::Text ? arg->text().GetString() : "");
    case 'p':
        return printed(head + 'p', arg ? arg->pointer() : static_cast<const void *>(nullptr));
    default:
        Q_ASSERT_X(false, "CString::Format", "unsupported conversion");
        return QByteArray();
    }
}

} // namespace

CString::CString(const char *utf8)
{
    if (!utf8)
        return;
    const int length = static_cast<int>(std::strlen(utf8));
    if (isAscii(utf8, length))
        m_bytes = QByteArray(utf8, length);
    else
        Assign(QString::fromUtf8(utf8, length));
}

CString::CString(char ch, int repeat)
    : m_bytes(std::max(repeat, 0), ch)
{
}

CString::CString(const QString &text)
{
    Assign(text);
}

// Encodes, decodes again and compares: "é" survives, so m_unicode becomes null, while a Greek
// alpha comes back as '?' and the original text is kept.
void CString::Assign(const QString &text)
{
    m_bytes = toCp1252(text);
    m_unicode = cp1252()->toUnicode(m_bytes) == text ? QString() : text;
}

void CString::Empty()
{
    m_bytes.clear();
    Narrow();
}

// Leaves m_unicode null, so the bytes count as the whole text; pieces cut out by Mid, Left and
// Right pass through here and lose any second copy.
CString CString::FromCp1252(const QByteArray &bytes)
{
    CString result;
    result.m_bytes = bytes;
    return result;
}

CString CString::FromCp1252(const char *bytes, int length)
{
    return FromCp1252(QByteArray(bytes, length));
}

char CString::GetAt(int index) const
{
    Q_ASSERT(index >= 0 && index < m_bytes.size());
    return m_bytes.at(index);
}

void CString::SetAt(int index, char ch)
{
    Q_ASSERT(index >= 0 && index < m_bytes.size());
    m_bytes[index] = ch;
    Narrow();
}

QString CString::ToQString() const
{
    if (!HoldsCp1252())
        return m_unicode;
    if (isAscii(m_bytes.constData(), m_bytes.size()))
        return QString::fromLatin1(m_bytes);
    return cp1252()->toUnicode(m_bytes);
}

CString &CString::operator=(const char *utf8)
{
    *this = CString(utf8);
    return *this;
}

CString &CString::operator+=(const CString &other)
{
    // Built before m_bytes grows, because ToQString reads the bytes when this side has no second
    // copy; the other order would add the new part twice.
    if (!HoldsCp1252() || !other.HoldsCp1252())
        m_unicode = ToQString() + other.ToQString();
    m_bytes += other.m_bytes;
    return *this;
}

CString &CString::operator+=(char ch)
{
    return *this += CString(ch);
}

// Compares the common length first, then puts the shorter text first: "ab" precedes "abc". Equal
// bytes are not yet equal texts, since alpha and beta both encode as '?', so the characters decide
// then.
int CString::Compare(const CString &other) const
{
    const int common = std::min(m_bytes.size(), other.m_bytes.size());
    const int result = common > 0 ? std::memcmp(m_bytes.constData(), other.m_bytes.constData(), static_cast<size_t>(common)) : 0;
    if (result != 0)
        return result;
    if (m_bytes.size() != other.m_bytes.size())
        return m_bytes.size() < other.m_bytes.size() ? -1 : 1;
    return HoldsCp1252() && other.HoldsCp1252() ? 0 : ToQString().compare(other.ToQString());
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= m_bytes.size())
        return -1;
    return m_bytes.indexOf(ch, start);
}

int CString::Find(const CString &sub, int start) const
{
    if (start < 0 || start > m_bytes.size())
        return -1;
    return m_bytes.indexOf(sub.m_bytes, start);
}

int CString::ReverseFind(char ch) const
{
    return m_bytes.lastIndexOf(ch);
}

CString CString::Mid(int first) const
{
    return Mid(first, m_bytes.size());
}

CString CString::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= m_bytes.size())
        return CString();
    // `first` lies inside the text by now, so the remainder is positive: Mid(3, 100) of "abcde"
    // yields the 2 bytes "de".
    count = std::min(count, m_bytes.size() - first);
    return FromCp1252(m_bytes.mid(first, count));
}

CString CString::Left(int count) const
{
    return FromCp1252(m_bytes.left(std::max(count, 0)));
}

CString CString::Right(int count) const
{
    return FromCp1252(m_bytes.right(std::max(count, 0)));
}

int CString::Replace(char from, char to)
{
    const int count = static_cast<int>(m_bytes.count(from));
    if (count > 0 && from != to) {
        m_bytes.replace(from, to);
        Narrow();
    }
    return count;
}

int CString::Replace(const CString &from, const CString &to)
{
    // An empty search text would match everywhere without moving `pos` on.
    if (from.IsEmpty())
        return 0;
    QByteArray result;
    int count = 0;
    int pos = 0;
    // Searches the untouched original from behind the last hit, so inserted text is not searched
    // again: replacing "a" by "aa" in "aba" gives "aabaa" and returns 2.
    for (int hit = m_bytes.indexOf(from.m_bytes); hit >= 0; hit = m_bytes.indexOf(from.m_bytes, pos)) {
        result += m_bytes.mid(pos, hit - pos);
        result += to.m_bytes;
        pos = hit + from.m_bytes.size();
        ++count;
    }
    if (count > 0) {
        result += m_bytes.mid(pos);
        m_bytes = result;
        Narrow();
    }
    return count;
}

int CString::Insert(int index, const CString &text)
{
    index = std::clamp(index, 0, m_bytes.size());
    m_bytes.insert(index, text.m_bytes);
    Narrow();
    return m_bytes.size();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    // An index past the end makes the count negative, so nothing is removed: index 7 in 5 bytes
    // gives -2.
    count = std::min(std::max(count, 0), m_bytes.size() - index);
    if (count > 0) {
        m_bytes.remove(index, count);
        Narrow();
    }
    return m_bytes.size();
}

CString &CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString &CString::TrimLeft()
{
    int first = 0;
    while (first < m_bytes.size() && isCSpace(m_bytes.at(first)))
        ++first;
    m_bytes.remove(0, first);
    // Trims the second copy by the same ASCII white space, so both stay in step. It cannot run
    // empty, as it holds at least one character outside the code page.
    if (!HoldsCp1252()) {
        first = 0;
        while (first < m_unicode.size() && isCSpace(m_unicode.at(first)))
            ++first;
        m_unicode.remove(0, first);
    }
    return *this;
}

CString &CString::TrimRight()
{
    int end = m_bytes.size();
    while (end > 0 && isCSpace(m_bytes.at(end - 1)))
        --end;
    m_bytes.truncate(end);
    if (!HoldsCp1252()) {
        end = m_unicode.size();
        while (end > 0 && isCSpace(m_unicode.at(end - 1)))
            --end;
        m_unicode.truncate(end);
    }
    return *this;
}

void CString::FormatArgs(const char *format, std::initializer_list<FormatArg> args)
{
    const QByteArray text = CString(format).m_bytes;
    const FormatArg *next = args.begin();
    const FormatArg *const end = args.end();
    QByteArray out;
    // Has to outlive every snprintf in the loop; it gives the thread its previous locale back on
    // return.
    ClassicLocale::Scope classic;
    int pos = 0;
    while (pos < text.size()) {
        const int percent = text.indexOf('%', pos);
        if (percent < 0) {
            out += text.mid(pos);
            break;
        }
        out += text.mid(pos, percent - pos);
        if (percent + 1 < text.size() && text.at(percent + 1) == '%') {
            out += '%';
            pos = percent + 2;
            continue;
        }
        Conversion conversion;
        const int after = parseConversion(text, percent + 1, &conversion, next, end);
        // A format that ends inside a conversion is copied as it stands: "100 %" keeps its '%'.
        if (after < 0) {
            out += text.mid(percent);
            break;
        }
        Q_ASSERT_X(next != end, "CString::Format", "too few arguments");
        // `next` has already passed a '*' argument, so the value comes after it: "%*d" with 5 and
        // 42 prints 42 after three blanks.
        out += formatOne(conversion, next != end ? next++ : nullptr);
        pos = after;
    }
    Q_ASSERT_X(next == end, "CString::Format", "too many arguments");
    // Assigned only now, and the arguments hold their own copies, so a text may be formatted into
    // itself.
    m_bytes = out;
    Narrow();
}

long long CString::FormatArg::asSigned() const
{
    switch (m_kind) {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return static_cast<long long>(m_unsigned);
    case Kind::Floating:
        return static_cast<long long>(m_floating);
    default:
        Q_ASSERT_X(false, "CString::Format", "a number conversion needs a number");
        return 0;
    }
}

unsigned long long CString::FormatArg::asUnsigned() const
{
    return m_kind == Kind::Unsigned ? m_unsigned : static_cast<unsigned long long>(asSigned());
}

double CString::FormatArg::asDouble() const
{
    switch (m_kind) {
    case Kind::Floating:
        return m_floating;
    case Kind::Signed:
        return static_cast<double>(m_signed);
    case Kind::Unsigned:
        return static_cast<double>(m_unsigned);
    default:
        Q_ASSERT_X(false, "CString::Format", "a number conversion needs a number");
        return 0;
    }
}

// All six comparisons go through Compare, so equality and order agree.
bool operator==(const CString &a, const CString &b)
{
    return a.Compare(b) == 0;
}

bool operator!=(const CString &a, const CString &b)
{
    return !(a == b);
}

bool operator<(const CString &a, const CString &b)
{
    return a.Compare(b) < 0;
}

bool operator>(const CString &a, const CString &b)
{
    return a.Compare(b) > 0;
}

bool operator<=(const CString &a, const CString &b)
{
    return a.Compare(b) <= 0;
}

bool operator>=(const CString &a, const CString &b)
{
    return a.Compare(b) >= 0;
}

CString operator+(const CString &a, const CString &b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString &a, char ch)
{
    CString result(a);
    result += ch;
    return result;
}

CString operator+(char ch, const CString &a)
{
    return CString(ch) + a;
}
