/*
 * Stores the message in the exception, so the pointer what() returns outlives the call.
 */
#include "platform/mfc-core/cexception.h"

const char *CException::what() const noexcept
{
    m_what = GetErrorMessage();
    return m_what.GetString();
}
