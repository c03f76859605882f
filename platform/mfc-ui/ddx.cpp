/*
 * Moves values between a window's controls and its member variables, the direction set by
 * m_bSaveAndValidate. Text goes through one pair of helpers, setText for loading and textOf for
 * saving, and both reach the control through PrepareEditCtrl. Whole-number overloads differ just
 * in signedness, limits and prompt, and share exchangeWhole. On a save, numbers are parsed
 * strictly into a local and reach the member after passing the checks, so rejected input shows its
 * message and calls Fail first.
 */
#include "platform/mfc-ui/ddx.h"

#include "platform/mfc-core/classiclocale.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cdataexchange.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/resources.h"

#include <QAbstractButton>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Skips spaces and tabs alone and stops at the terminator, so an empty or blank text yields a
// pointer to '\0'.
const char *skipBlanks(const char *text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    return text;
}

// TooLarge is kept apart from None so that the user sees the allowed range instead of the "not a
// number" prompt. The parsed value is not written in that case, so callers must test the result
// before the number.
enum class Whole { Number, TooLarge, None };

// A whole number with optional blanks around it and nothing else; "0" is the only way to zero.
// One of more digits than a long long holds is too large.
Whole parseWhole(const CString &text, bool isSigned, long long *value)
{
    const char *start = skipBlanks(text.GetString());
    // strtoull accepts a minus sign and wraps the value, so "-1" would otherwise come back as a
    // huge number.
    if (!isSigned && *start == '-')
        return Whole::None;
    char *end = nullptr;
    errno = 0;
    // An unsigned value above LLONG_MAX turns negative in the cast: 18446744073709551615 becomes
    // -1, which the caller's minimum of 0 then rejects as out of range.
    const long long number = isSigned ? std::strtoll(start, &end, 10)
                                      : static_cast<long long>(std::strtoull(start, &end, 10));
    // strtoll also returns 0 when it finds no digits, so a zero counts only if the text starts
    // with '0'. Empty text, "abc" and "-0" all end here.
    if (number == 0 && *start != '0')
        return Whole::None;
    // Anything but blanks after the digits rejects the whole text: "12 " passes, "12a" and "1 2"
    // do not.
    if (*skipBlanks(end) != '\0')
        return Whole::None;
    if (errno == ERANGE)
        return Whole::TooLarge;
    *value = number;
    return Whole::Number;
}

// Follows the same rules as parseWhole, but passes an explicit locale so that the process's
// current one has no influence. Zero must start with '0', so "0.0" is accepted and ".0" is not,
// while ".5" is fine because it is not zero.
bool parseReal(const CString &text, double *value)
{
    const char *start = skipBlanks(text.GetString());
    char *end = nullptr;
    const double number = strtod_l(start, &end, ClassicLocale::handle());
    if (number == 0.0 && *start != '0')
        return false;
    if (*skipBlanks(end) != '\0')
        return false;
    *value = number;
    return true;
}

// Writes only when the text differs, so a repeated load with unchanged values makes no
// SetWindowText call.
void setText(CDataExchange *pDX, UINT id, const CString &text)
{
    CWnd *control = pDX->PrepareEditCtrl(id);
    CString current;
    control->GetWindowText(current);
    if (current != text)
        control->SetWindowText(text);
}

CString textOf(CDataExchange *pDX, UINT id)
{
    CString text;
    pDX->PrepareEditCtrl(id)->GetWindowText(text);
    return text;
}

// The limits are those of T, held in a long long, so the range is checked before the narrowing
// cast. The code after each Fail relies on it not returning; otherwise the member would be
// overwritten with a rejected number.
template <typename T>
void exchangeWhole(CDataExchange *pDX, UINT id, T &value, bool isSigned, long long minimum, long long maximum,
                   UINT prompt)
{
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        if (isSigned)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
        setText(pDX, id, text);
        return;
    }
    long long number = 0;
    const Whole whole = parseWhole(textOf(pDX, id), isSigned, &number);
    if (whole == Whole::None) {
        AfxMessageBox(prompt);
        pDX->Fail();
    }
    // A whole number the type cannot hold is named as such, with the range it can.
    if (whole == Whole::TooLarge || number < minimum || number > maximum) {
        AfxMessageBox(CString(Resources::QtString(AFX_IDP_PARSE_INT_RANGE).arg(minimum).arg(maximum)));
        pDX->Fail();
    }
    value = static_cast<T>(number);
}

} // namespace

void DDX_Control(CDataExchange *pDX, UINT id, CWnd &control)
{
    // Exchanges run repeatedly; a member that already sits in a parent under this id has taken its
    // control over, so there is nothing left to do.
    if (control.GetSafeHwnd()->parentWidget() && control.GetDlgCtrlID() == id)
        return;
    CWnd *window = pDX->PrepareCtrl(id);
    if (window != &control)
        control.SubclassWindow(window->GetSafeHwnd());
}

void DDX_Text(CDataExchange *pDX, UINT id, CString &value)
{
    if (pDX->m_bSaveAndValidate)
        value = textOf(pDX, id);
    else
        setText(pDX, id, value);
}

void DDX_Text(CDataExchange *pDX, UINT id, int &value)
{
    exchangeWhole(pDX, id, value, true, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange *pDX, UINT id, UINT &value)
{
    exchangeWhole(pDX, id, value, false, 0, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange *pDX, UINT id, long &value)
{
    // The calculators' long is 32 bits wide.
    exchangeWhole(pDX, id, value, true, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}

void DDX_Text(CDataExchange *pDX, UINT id, double &value)
{
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // Fifteen significant digits keep 0.1 as "0.1" rather than 0.10000000000000001. Values
        // needing more digits are rounded, so saving 1/3 back gives a slightly different double.
        text.Format("%.15g", value);
        setText(pDX, id, text);
        return;
    }
    double number = 0;
    if (!parseReal(textOf(pDX, id), &number)) {
        AfxMessageBox(AFX_IDP_PARSE_REAL);
        pDX->Fail();
    }
    value = number;
}

// A plain Qt button knows two states here, so any value other than BST_CHECKED loads as unchecked.
// A control that is neither kind leaves the member untouched.
void DDX_Check(CDataExchange *pDX, UINT id, int &value)
{
    CWnd *control = pDX->PrepareCtrl(id);
    if (auto *button = dynamic_cast<CButton *>(control)) {
        if (pDX->m_bSaveAndValidate)
            value = button->GetCheck();
        else
            button->SetCheck(value);
    } else if (auto *plain = qobject_cast<QAbstractButton *>(control->GetSafeHwnd())) {
        if (pDX->m_bSaveAndValidate)
            value = plain->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        else
            plain->setChecked(value == BST_CHECKED);
    }
}

void DDX_Radio(CDataExchange *pDX, UINT id, int &value)
{
    CWnd *first = pDX->PrepareCtrl(id);
    const QVector<CWnd *> controls = pDX->m_pDlgWnd->GetControls();
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // Walks the controls in creation order, starting at the group's first one. With a radio
    // button, a label and a checked radio button, the label does not advance the index and the
    // saved value is 1.
    for (int i = int(controls.indexOf(first)); i < controls.size(); ++i) {
        CWnd *control = controls.at(i);
        // Tested before the button type, so a label with WS_GROUP ends the group too. The first
        // control is exempt because it may carry the style itself.
        if (control != first && control->GetStyle() & WS_GROUP)
            break;
        auto *button = dynamic_cast<CButton *>(control);
        const UINT type = button ? button->GetButtonStyle() : 0;
        if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (button->GetCheck() != BST_UNCHECKED)
                value = index;
        } else {
            // Each radio button is set, not just the chosen one, so -1 or an index past the group
            // clears them all.
            button->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

void DDX_Slider(CDataExchange *pDX, UINT id, int &value)
{
    auto *slider = dynamic_cast<CSliderCtrl *>(pDX->PrepareCtrl(id));
    if (!slider)
        return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}
