#include "ramvero/documents/cdatahonorar.h"

#include "ramvero/documents/recordfields.h"

IMPLEMENT_SERIAL(CDataHonorar, CObject, 2)

void CDataHonorar::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
}

bool CDataHonorar::IsEqual(const CDataHonorar &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataHonorar::Copy(const CDataHonorar &other)
{
    *this = other;
}
