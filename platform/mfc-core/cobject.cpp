/*
 * Gives the root of the class tree its runtime class, where the chain of bases ends, and answers
 * kind queries.
 */
#include "platform/mfc-core/cobject.h"

const CRuntimeClass *CObject::GetThisClass()
{
    static const CRuntimeClass runtimeClass{"CObject", 0xFFFF, nullptr, nullptr};
    return &runtimeClass;
}

const CRuntimeClass *CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

void CObject::Serialize(CArchive &)
{
}

bool CObject::IsKindOf(const CRuntimeClass *runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}
