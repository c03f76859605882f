/*
 * Lets objects tell their class at run time and lets a class be found by its name. DECLARE_SERIAL
 * and IMPLEMENT_SERIAL give a class a static descriptor linked to its base's, the virtual that
 * returns it, a factory, and a registration that runs during static initialisation. IsKindOf
 * climbs those links.
 */
#pragma once

#include "platform/mfc-core/cruntimeclass.h"

class CArchive;

// Root of the serialisable classes.
class CObject
{
public:
    virtual ~CObject() = default;

    static const CRuntimeClass *GetThisClass();
    // Overridden by DECLARE_SERIAL; a class without the macro reports its nearest base that has
    // it.
    virtual const CRuntimeClass *GetRuntimeClass() const;
    virtual void Serialize(CArchive &archive);

    // Starts from the virtual GetRuntimeClass, so an object held by a CObject pointer answers for
    // its own class, which counts as a kind of itself.
    bool IsKindOf(const CRuntimeClass *runtimeClass) const;

protected:
    // Protected, so that outside code can neither create nor copy a bare CObject.
    CObject() = default;
    CObject(const CObject &) = default;
    CObject &operator=(const CObject &) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// In the class body of a class that files store by name.
#define DECLARE_SERIAL(class_name)                                   \
public:                                                              \
    static const CRuntimeClass *GetThisClass();                      \
    const CRuntimeClass *GetRuntimeClass() const override;           \
    static CObject *CreateObject();

// In the class's source file: its name on disk is the class name, with the given schema.
#define IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                      \
    const CRuntimeClass *class_name::GetThisClass()                                                \
    {                                                                                              \
        static const CRuntimeClass runtimeClass{#class_name, schema, &class_name::CreateObject,    \
                                                RUNTIME_CLASS(base_class_name)};                   \
        return &runtimeClass;                                                                      \
    }                                                                                              \
    const CRuntimeClass *class_name::GetRuntimeClass() const { return GetThisClass(); }            \
    CObject *class_name::CreateObject() { return new class_name; }                                 \
    static const CRuntimeClassRegistration class_name##Registration(class_name::GetThisClass());
