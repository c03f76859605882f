/*
 * Checks the text of one dialog field at a time and returns its value, or ends the data exchange.
 * The number checks differ only in the range, reading and message they hand to Checked, which
 * parses and compares. A value that fails ends in Refuse, which does not return, so a caller only
 * goes on with a value that passed.
 */
#include "ramvero/dialogs/fieldcheck.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/controls/cnumedit.h"

#include <limits>

bool FieldCheck::ReadNumber(const CString &text, Reading reading, double &value)
{
    return CNumEdit::ReadNumber(text, reading == Reading::Grouped, value);
}

bool FieldCheck::IsEmpty(CDataExchange *pDX, UINT id)
{
    CString text;
    pDX->PrepareEditCtrl(id)->GetWindowText(text);
    text.Trim();
    return text.IsEmpty();
}

double FieldCheck::Amount(CDataExchange *pDX, UINT id, const CString &name)
{
    // The upper limit is the largest double, so of the numbers from 0 up only infinity is refused.
    return Checked(pDX, id, Reading::Grouped, 0, std::numeric_limits<double>::max(), false,
                   "Bitte geben Sie bei \"" + name + "\" eine Zahl ab 0 ein.");
}

double FieldCheck::Percent(CDataExchange *pDX, UINT id, const CString &name)
{
    return Checked(pDX, id, Reading::Plain, 0, 100, false,
                   "Bitte geben Sie bei \"" + name + "\" einen Prozentsatz von 0 bis 100 ein.");
}

CString FieldCheck::Text(CDataExchange *pDX, UINT id, const CString &name)
{
    if (IsEmpty(pDX, id))
        Refuse(pDX, id, "Bitte geben Sie bei \"" + name + "\" einen Text ein.");
    CString text;
    pDX->PrepareEditCtrl(id)->GetWindowText(text);
    return text;
}

double FieldCheck::Positive(CDataExchange *pDX, UINT id, double maximum, const CString &message)
{
    return Checked(pDX, id, Reading::Plain, 0, maximum, true, message);
}

double FieldCheck::Checked(CDataExchange *pDX, UINT id, Reading reading, double minimum, double maximum,
                           bool aboveMinimum, const CString &message)
{
    CString text;
    pDX->PrepareEditCtrl(id)->GetWindowText(text);
    double value = 0;
    if (!ReadNumber(text, reading, value)) {
        // A text that is no number is named as such; an emptied field only gets the request.
        text.Trim();
        Refuse(pDX, id, text.IsEmpty() ? message : "\"" + text + "\" ist keine Zahl. " + message);
    }
    // Written as a negated acceptance so that a NaN, for which the comparisons are false, is
    // refused too. With aboveMinimum and a range of 0 to 10, 0 is refused and 10 passes.
    if (!(value <= maximum && (aboveMinimum ? value > minimum : value >= minimum)))
        Refuse(pDX, id, message);
    return value;
}

void FieldCheck::Refuse(CDataExchange *pDX, UINT id, const CString &message)
{
    ShowMessageDlgEx(message, MB_OK, MB_ICONEXCLAMATION, 0);
    // Fail puts the focus on the control prepared last, so the field is prepared again after the
    // box has closed.
    pDX->PrepareEditCtrl(id);
    pDX->Fail();
}
