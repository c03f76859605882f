#pragma once

#include "platform/gdi/wingdi.h"

// Base of the MFC drawing objects: owns one GDI handle and deletes it with itself.
class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject &) = delete;
    CGdiObject &operator=(const CGdiObject &) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }

    bool Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    bool DeleteObject();
    bool CreateStockObject(int index);

    // The object that owns the handle, or a wrapper the handle keeps while it lives.
    static CGdiObject *FromHandle(HGDIOBJ object);

    HGDIOBJ m_hObject = nullptr;

protected:
    // Takes a newly made handle; false (and the handle freed) when one is held already.
    bool TakeNew(HGDIOBJ object);
};
