#pragma once

#include "platform/mfc-core/cexception.h"

// The settings store could not be set up: a preset key cannot be created, or the defaults that
// an empty preset group needs cannot be read from rmv.ini.
class CSettingsException : public CException
{
public:
    enum Cause { presetKeyFailed, defaultsMissing };

    explicit CSettingsException(Cause cause) : m_cause(cause) {}

    Cause cause() const { return m_cause; }
    CString GetErrorMessage() const override;

private:
    Cause m_cause;
};
