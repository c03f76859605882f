#include "ramvero/documents/cdatabaukosten.h"

#include "ramvero/documents/recordfields.h"

IMPLEMENT_SERIAL(CDataBaukosten, CObject, 7)

void CDataBaukosten::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
}

bool CDataBaukosten::IsEqual(const CDataBaukosten &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataBaukosten::Copy(const CDataBaukosten &other)
{
    *this = other;
}
