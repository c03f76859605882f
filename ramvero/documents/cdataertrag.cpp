#include "ramvero/documents/cdataertrag.h"

#include "ramvero/documents/recordfields.h"

void CDataErtrag::Serialize(CArchive &archive)
{
    RecordFields::Serialize(archive, FieldsOf(*this));
}

bool CDataErtrag::IsEqual(const CDataErtrag &other) const
{
    return FieldsOf(*this) == FieldsOf(other);
}

void CDataErtrag::Copy(const CDataErtrag &other)
{
    *this = other;
}
