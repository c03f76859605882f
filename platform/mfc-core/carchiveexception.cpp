#include "platform/mfc-core/carchiveexception.h"

CString CArchiveException::GetErrorMessage() const
{
    return CString("Unerwartetes Dateiformat.");
}
