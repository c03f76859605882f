#pragma once

#include "platform/mfc-core/cexception.h"

// Ends an operation the user was already told about, such as a failed data exchange.
class CUserException : public CException
{
public:
    CString GetErrorMessage() const override { return CString(); }
};
