#pragma once

#include "platform/mfc-core/cexception.h"

// A document file that cannot be read: it ends early, names an unknown or unexpected class or
// schema (a newer one than the class's own too), holds no object, or holds a value no program writes. A value refused is named with its
// field in the message; every other cause shows the same message.
class CArchiveException : public CException
{
public:
    enum Cause { genericException, endOfFile, badClass, badSchema, nullObject, badString, badValue, newerSchema };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}
    // A value of the field that no program writes.
    CArchiveException(const CString &field, const CString &value)
        : m_cause(badValue), m_strField(field), m_strValue(value)
    {
    }

    Cause cause() const { return m_cause; }
    CString GetErrorMessage() const override;

private:
    Cause m_cause;
    CString m_strField;
    CString m_strValue;
};
