/*
 * Ties a wrapper to one handle: Attach takes it, Detach lets it go, and deletion passes through
 * Detach first, so the object being freed no longer names this wrapper as its owner.
 */
#include "platform/gdi/cgdiobject.h"

#include "platform/gdi/gdiobjectdata.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

bool CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return false;
    m_hObject = object;
    // An owner already recorded stays, so a second wrapper on the same handle does not displace
    // the first.
    if (!object->owner())
        object->setOwner(this);
    return true;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    if (object && object->owner() == this)
        object->setOwner(nullptr);
    return object;
}

bool CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return false;
    return ::DeleteObject(Detach());
}

bool CGdiObject::CreateStockObject(int index)
{
    HGDIOBJ object = ::GetStockObject(index);
    return object && Attach(object);
}

CGdiObject *CGdiObject::FromHandle(HGDIOBJ object)
{
    return object ? object->wrapper() : nullptr;
}

bool CGdiObject::TakeNew(HGDIOBJ object)
{
    if (Attach(object))
        return true;
    ::DeleteObject(object);
    return false;
}
