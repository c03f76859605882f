/*
 * Stores and loads numbers, strings and objects as a byte stream over a CFile. The operators and
 * the string and object methods all end in Write() or Read(), which assert the archive's mode.
 * Numbers carry no type or field mark, so loading must follow the order and the types of storing
 * exactly. The archive does not own the file: it has to stay open as long as the archive is used,
 * and closing it is up to the caller.
 */
#include "platform/mfc-core/carchive.h"

#include "platform/mfc-core/carchiveexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-core/cobject.h"

#include <QString>
#include <QtEndian>

#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr quint16 newClassTag = 0xFFFF;
constexpr quint16 nullTag = 0x0000;
// Shares its place with the 16-bit string length, so a length of 0xFFFE must never be stored in
// that form.
constexpr quint16 wideStringMarker = 0xFFFE;
// Longest class name the header may carry.
constexpr quint16 maxClassNameLength = 64;

} // namespace

CArchive::CArchive(CFile *file, Mode mode)
    : m_file(file), m_mode(mode)
{
    Q_ASSERT(file && file->IsOpen());
}

void CArchive::Write(const void *buffer, qint64 count)
{
    Q_ASSERT(IsStoring());
    m_file->Write(buffer, count);
}

void CArchive::Read(void *buffer, qint64 count)
{
    Q_ASSERT(IsLoading());
    // Lets an empty string or name be read at the very end of the file.
    if (count <= 0)
        return;
    if (m_file->Read(buffer, count) != count)
        throw CArchiveException(CArchiveException::endOfFile);
}

qint64 CArchive::remaining() const
{
    return m_file->GetLength() - m_file->GetPosition();
}

// The width in the file is that of T, so changing an operator's type changes the format.
template <typename T>
void CArchive::writeLittleEndian(T value)
{
    const T stored = qToLittleEndian(value);
    Write(&stored, sizeof stored);
}

template <typename T>
T CArchive::readLittleEndian()
{
    T stored;
    Read(&stored, sizeof stored);
    return qFromLittleEndian(stored);
}

CArchive &CArchive::operator<<(qint32 value)
{
    writeLittleEndian(value);
    return *this;
}

CArchive &CArchive::operator<<(quint32 value)
{
    writeLittleEndian(value);
    return *this;
}

CArchive &CArchive::operator<<(quint16 value)
{
    writeLittleEndian(value);
    return *this;
}

CArchive &CArchive::operator<<(quint8 value)
{
    Write(&value, 1);
    return *this;
}

CArchive &CArchive::operator<<(double value)
{
    quint64 bits;
    // Copies the bit pattern, not the value, so that the byte order can be fixed on an integer;
    // 1.5 is stored as 0x3FF8000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    writeLittleEndian(bits);
    return *this;
}

CArchive &CArchive::operator>>(qint32 &value)
{
    value = readLittleEndian<qint32>();
    return *this;
}

CArchive &CArchive::operator>>(quint32 &value)
{
    value = readLittleEndian<quint32>();
    return *this;
}

CArchive &CArchive::operator>>(quint16 &value)
{
    value = readLittleEndian<quint16>();
    return *this;
}

CArchive &CArchive::operator>>(quint8 &value)
{
    Read(&value, 1);
    return *this;
}

CArchive &CArchive::operator>>(double &value)
{
    const quint64 bits = readLittleEndian<quint64>();
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

void CArchive::WriteString(const CString &text)
{
    if (!text.HoldsCp1252()) {
        writeWideString(text.ToQString());
        return;
    }
    const quint32 length = static_cast<quint32>(text.GetLength());
    writeStringLength(length);
    Write(text.GetString(), length);
}

// The length counts UTF-16 units, so a character outside the basic plane counts as two. A single
// Greek alpha (U+03B1) becomes FF FE FF 01 B1 03.
void CArchive::writeWideString(const QString &text)
{
    *this << quint8(0xFF) << wideStringMarker;
    writeStringLength(quint32(text.size()));
    QByteArray data(text.size() * 2, Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), data.data() + 2 * i);
    Write(data.constData(), data.size());
}

void CArchive::writeStringLength(quint32 length)
{
    // A form whose largest values announce another form must not hold them as lengths: 300 gives
    // FF 2C 01, while 65534 would read as the wide marker and gives FF FF FF FE FF 00 00.
    if (length < 0xFF) {
        *this << static_cast<quint8>(length);
    } else if (length < 0xFFFE) {
        *this << quint8(0xFF) << static_cast<quint16>(length);
    } else {
        *this << quint8(0xFF) << quint16(0xFFFF) << length;
    }
}

quint64 CArchive::readStringLength(bool *wide)
{
    *wide = false;
    quint8 byteLength;
    *this >> byteLength;
    if (byteLength < 0xFF)
        return byteLength;
    quint16 wordLength;
    *this >> wordLength;
    // After the marker the length starts over with its one-byte form, hence the second read of
    // byteLength.
    if (wordLength == wideStringMarker) {
        *wide = true;
        *this >> byteLength;
        if (byteLength < 0xFF)
            return byteLength;
        *this >> wordLength;
    }
    if (wordLength < 0xFFFF)
        return wordLength;
    quint32 dwordLength;
    *this >> dwordLength;
    // All ones again means that a wider number follows, here one of 64 bits.
    if (dwordLength < 0xFFFFFFFF)
        return dwordLength;
    return readLittleEndian<quint64>();
}

CString CArchive::ReadString()
{
    bool wide = false;
    const quint64 length = readStringLength(&wide);
    // Doubling can wrap: a length of 2^63 gives 0 bytes. That is why the check below tests length
    // as well as bytes.
    const quint64 bytes = wide ? length * 2 : length;
    // Checked before anything is allocated: a damaged prefix must not ask for gigabytes.
    if (length > quint64(remaining()) || bytes > quint64(remaining()) || bytes > quint64(INT_MAX))
        throw CArchiveException(CArchiveException::endOfFile);
    QByteArray data(static_cast<int>(bytes), Qt::Uninitialized);
    Read(data.data(), data.size());
    if (!wide)
        return CString::FromCp1252(data);
    QString text(static_cast<int>(length), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(data.constData() + 2 * i));
    return CString(text);
}

// Every object gets the full class header, even when the same class was written just before;
// ReadObject() accepts no shorter reference to an earlier class.
void CArchive::WriteObject(CObject &object)
{
    const CRuntimeClass *runtimeClass = object.GetRuntimeClass();
    const quint16 nameLength = static_cast<quint16>(std::strlen(runtimeClass->m_lpszClassName));
    *this << newClassTag << runtimeClass->m_wSchema << nameLength;
    Write(runtimeClass->m_lpszClassName, nameLength);
    object.Serialize(*this);
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass *required)
{
    quint16 tag;
    *this >> tag;
    if (tag == nullTag)
        throw CArchiveException(CArchiveException::nullObject);
    if (tag != newClassTag)
        throw CArchiveException(CArchiveException::badClass);
    quint16 schema;
    quint16 nameLength;
    *this >> schema >> nameLength;
    // Bounds the name before memory is taken for it.
    if (nameLength > maxClassNameLength)
        throw CArchiveException(CArchiveException::badClass);
    QByteArray name(nameLength, Qt::Uninitialized);
    Read(name.data(), nameLength);
    const CRuntimeClass *runtimeClass = CRuntimeClass::FromName(name.toStdString());
    // The ReadObject<T>() template casts without a check of its own and relies on the
    // IsDerivedFrom() test here.
    if (!runtimeClass || !runtimeClass->m_pfnCreateObject || !runtimeClass->IsDerivedFrom(required))
        throw CArchiveException(CArchiveException::badClass);
    // Tested first, so that the inequality below can only mean an older schema.
    if (schema > runtimeClass->m_wSchema)
        throw CArchiveException(CArchiveException::newerSchema);
    if (schema != runtimeClass->m_wSchema)
        throw CArchiveException(CArchiveException::badSchema);
    // Owned before Serialize() runs, so an exception from a damaged file frees the half-read
    // object.
    std::unique_ptr<CObject> object(runtimeClass->CreateObject());
    object->Serialize(*this);
    return object;
}
