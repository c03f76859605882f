/*
 * Supplies one fixed message text, whatever the cause.
 */
#include "ramvero/app/csettingsexception.h"

CString CSettingsException::GetErrorMessage() const
{
    return CString("Fehler beim lesen von rmv.ini!");
}
