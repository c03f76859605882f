#pragma once

#include "platform/mfc-core/cstring.h"

#include <exception>

// Base of the exceptions the document and file classes throw; the message is the text a program
// shows for them.
class CException : public std::exception
{
public:
    virtual CString GetErrorMessage() const = 0;
    const char *what() const noexcept override;

private:
    mutable CString m_what;
};
