/*
 * Keeps the registry of classes by name and follows the links to their bases.
 */
#include "platform/mfc-core/cruntimeclass.h"

#include <map>
#include <string>

namespace {

// A function-local static, so the map exists at the first registration, whatever order the source
// files' static objects are initialised in.
std::map<std::string, const CRuntimeClass *> &registry()
{
    static std::map<std::string, const CRuntimeClass *> classes;
    return classes;
}

} // namespace

CObject *CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass *base) const
{
    for (const CRuntimeClass *runtimeClass = this; runtimeClass; runtimeClass = runtimeClass->m_pBaseClass) {
        if (runtimeClass == base)
            return true;
    }
    return false;
}

const CRuntimeClass *CRuntimeClass::FromName(const std::string &className)
{
    const auto found = registry().find(className);
    return found != registry().end() ? found->second : nullptr;
}

void CRuntimeClass::Register(const CRuntimeClass *runtimeClass)
{
    // A later class of the same name replaces the earlier one.
    registry()[runtimeClass->m_lpszClassName] = runtimeClass;
}
