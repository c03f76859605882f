#pragma once

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cstring.h"
#include "ramvero/documents/archivedouble.h"

#include <array>
#include <tuple>
#include <type_traits>

// Serialises the fields of an input record, given as a tuple of references in disk order:
// numbers as "%f" text, integers as int32, texts as archive strings; arrays element by element
// and nested rows through their own Fields().
class RecordFields
{
public:
    template <typename... Fields>
    static void Serialize(CArchive &archive, std::tuple<Fields &...> fields)
    {
        std::apply([&archive](auto &...field) { (SerializeField(archive, field), ...); }, fields);
    }

private:
    static void SerializeField(CArchive &archive, double &value)
    {
        if (archive.IsStoring())
            ArchiveWriteDouble(archive, value);
        else
            ArchiveReadDouble(archive, value);
    }

    static void SerializeField(CArchive &archive, int &value)
    {
        static_assert(std::is_same_v<int, qint32>, "records store 32-bit integers");
        if (archive.IsStoring())
            archive << value;
        else
            archive >> value;
    }

    static void SerializeField(CArchive &archive, CString &text)
    {
        if (archive.IsStoring())
            archive << text;
        else
            archive >> text;
    }

    template <typename T, std::size_t N>
    static void SerializeField(CArchive &archive, std::array<T, N> &values)
    {
        for (T &value : values)
            SerializeField(archive, value);
    }

    template <typename Row, typename = decltype(std::declval<Row &>().Fields())>
    static void SerializeField(CArchive &archive, Row &row)
    {
        Serialize(archive, row.Fields());
    }
};
