#pragma once

#include <QtGlobal>

#include <string>

class CObject;

// What the archive needs to know of a serialisable class: its name and schema, how to create an
// instance and what it derives from. Serialisable classes register themselves by name
// (IMPLEMENT_SERIAL), so that a file can name the class it holds.
struct CRuntimeClass {
    const char *m_lpszClassName;
    quint16 m_wSchema;
    CObject *(*m_pfnCreateObject)();
    const CRuntimeClass *m_pBaseClass;

    CObject *CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass *base) const;

    // The registered class of that name, or none.
    static const CRuntimeClass *FromName(const std::string &className);
    static void Register(const CRuntimeClass *runtimeClass);
};

// Registers a class at load time; made by IMPLEMENT_SERIAL.
struct CRuntimeClassRegistration {
    explicit CRuntimeClassRegistration(const CRuntimeClass *runtimeClass) { CRuntimeClass::Register(runtimeClass); }
};
