/*
 * Builds the message from a fixed sentence; badValue adds a second line with the stored field and
 * value.
 */
#include "platform/mfc-core/carchiveexception.h"

CString CArchiveException::GetErrorMessage() const
{
    CString message("Unerwartetes Dateiformat.");
    if (m_cause == badValue)
        message += "\nDas Feld \"" + m_strField + "\" enthält den Wert " + m_strValue
                   + ", mit dem nicht gerechnet werden kann.";
    return message;
}
