#pragma once

#include "platform/mfc-core/cexception.h"

// A document file that cannot be read: it ends early, names an unknown or unexpected class or
// schema, or holds no object. Every cause shows the same message.
class CArchiveException : public CException
{
public:
    enum Cause { genericException, endOfFile, badClass, badSchema, nullObject, badString };

    explicit CArchiveException(Cause cause) : m_cause(cause) {}

    Cause cause() const { return m_cause; }
    CString GetErrorMessage() const override;

private:
    Cause m_cause;
};
