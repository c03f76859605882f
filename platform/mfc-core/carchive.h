#pragma once

#include "platform/mfc-core/cstring.h"

#include <QtGlobal>

#include <memory>

class CFile;
class CObject;
struct CRuntimeClass;

// Binary serialisation over a CFile in the MFC archive format: little-endian numbers, strings with
// a length prefix, objects with a class header. Every read failure throws CArchiveException.
class CArchive
{
public:
    enum Mode { store, load };

    CArchive(CFile *file, Mode mode);
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CFile *GetFile() const { return m_file; }

    void Write(const void *buffer, qint64 count);
    // Reads exactly `count` bytes; fewer left in the file throws.
    void Read(void *buffer, qint64 count);

    CArchive &operator<<(qint32 value);
    CArchive &operator<<(quint32 value);
    CArchive &operator<<(quint16 value);
    CArchive &operator<<(quint8 value);
    CArchive &operator<<(double value);
    CArchive &operator>>(qint32 &value);
    CArchive &operator>>(quint32 &value);
    CArchive &operator>>(quint16 &value);
    CArchive &operator>>(quint8 &value);
    CArchive &operator>>(double &value);

    // Length prefix: one byte below 255; 0xFF and a uint16 below 0xFFFE; else 0xFF, 0xFFFF and a
    // uint32. Text that code page 1252 cannot hold goes in the wide form, which reading takes too:
    // 0xFF, 0xFFFE, then the length in UTF-16 units and the text in UTF-16, little-endian.
    void WriteString(const CString &text);
    CString ReadString();

    // Header: 0xFFFF, the class's schema, the length of its name and the name; then the object.
    void WriteObject(CObject &object);
    // The object of the class named in the file, which must be `required` or derive from it and
    // have the schema the file names.
    std::unique_ptr<CObject> ReadObject(const CRuntimeClass *required);
    template <class T>
    std::unique_ptr<T> ReadObject()
    {
        return std::unique_ptr<T>(static_cast<T *>(ReadObject(T::GetThisClass()).release()));
    }

private:
    void writeWideString(const QString &text);
    void writeStringLength(quint32 length);
    template <typename T>
    void writeLittleEndian(T value);
    template <typename T>
    T readLittleEndian();
    quint64 readStringLength(bool *wide);
    qint64 remaining() const;

    CFile *m_file;
    Mode m_mode;
};

inline CArchive &operator<<(CArchive &archive, const CString &text)
{
    archive.WriteString(text);
    return archive;
}

inline CArchive &operator>>(CArchive &archive, CString &text)
{
    text = archive.ReadString();
    return archive;
}
