/*
 * Reads a whole number out of an edit for a dialog's data exchange and writes it back. Loading and
 * saving share WholeNumberIn, so both judge a text by the same rule, and a refused text does not
 * reach the caller's variable.
 */
#include "baukosten/pages/ddx_wholenumber.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"
#include "platform/mfc-ui/resources.h"

#include <climits>

std::optional<int> WholeNumberIn(CString text)
{
    text.Trim();
    if (text.IsEmpty())
        return 0;
    bool ok = false;
    const int number = text.ToQString().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value, const CString &fieldName)
{
    CWnd *field = pDX->PrepareEditCtrl(id);
    if (auto *edit = dynamic_cast<CEdit *>(field))
        edit->SetShowsWholeText(true);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        field->GetWindowText(text);
        // Writing here would put a 0 into a field the user has just cleared. A text that is no
        // number is still replaced.
        if (value == 0 && WholeNumberIn(text) == 0)
            return;
        DDX_Text(pDX, id, value);
        return;
    }
    CString text;
    field->GetWindowText(text);
    const std::optional<int> number = WholeNumberIn(text);
    if (!number) {
        const QString range = Resources::QtString(AFX_IDP_PARSE_INT_RANGE).arg(INT_MIN).arg(INT_MAX);
        AfxMessageBox(CString(QStringLiteral("Das Feld \"%1\" nimmt diesen Text nicht auf.\n%2")
                                  .arg(fieldName.ToQString(), range)),
                      MB_ICONEXCLAMATION);
        // Fail must not return, since the optional read below is empty in this case.
        pDX->Fail();
    }
    value = *number;
}
