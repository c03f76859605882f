#include "ramvero/controls/cnumedit.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/mfc-ui/cwinapp.h"

#include <cmath>

CNumEdit::CNumEdit()
{
    MapReflect(EN_CHANGE, [this] { OnChange(); });
    SetShowsWholeText(true);
}

void CNumEdit::SetValue(double value)
{
    CString shown;
    GetWindowText(shown);
    const bool shownAlready = !shown.IsEmpty() && NumberText::Atof(ReadTyped(shown)) == value;
    m_strValue = NumberText::FormatFixed(value);
    m_bNumeric = true;
    if (!shownAlready)
        UpdateDisplay();
}

void CNumEdit::SetText(const CString &text)
{
    setPlaceholderText(text.ToQString());
}

void CNumEdit::ClearValue()
{
    m_strValue.Empty();
    m_bNumeric = false;
    UpdateDisplay();
}

double CNumEdit::GetValue() const
{
    return NumberText::Atof(m_strValue);
}

const char *const CNumEdit::tooLargeMessage =
    "Diese Zahl ist zu groß: Ein Zahlenfeld nimmt höchstens 15 Stellen vor dem Komma auf.";

bool CNumEdit::Holds(double value)
{
    // NaN fails the comparison.
    return std::fabs(value) < limit;
}

CString CNumEdit::FormatWhole(double value)
{
    // Halves round upward: the largest whole number not above the value plus 0.5.
    const double whole = std::floor(value + 0.5);
    CString digits;
    digits.Format("%.0f", whole == 0 ? 0.0 : whole);
    const int first = digits.GetLength() > 0 && digits[0] == '-' ? 1 : 0;
    for (int position = digits.GetLength() - 3; position > first; position -= 3)
        digits.Insert(position, CString("."));
    return digits;
}

void CNumEdit::UpdateDisplay()
{
    m_bUpdating = true;
    SetWindowText(m_bNumeric ? FormatWhole(GetValue()) : m_strValue);
    m_bUpdating = false;
    GetWindowText(m_strShown);
}

void CNumEdit::OnChange()
{
    if (m_bUpdating)
        return;
    CString typed;
    GetWindowText(typed);
    const CString value = m_bNumeric ? ReadTyped(typed) : typed;
    if (!Holds(NumberText::Atof(value))) {
        const int cursor = cursorPosition() - (typed.GetLength() - m_strShown.GetLength());
        m_bUpdating = true;
        SetWindowText(m_strShown);
        m_bUpdating = false;
        setCursorPosition(qMax(0, cursor));
        AfxMessageBox(CString(tooLargeMessage), MB_ICONEXCLAMATION);
        return;
    }
    m_strValue = value;
    m_strShown = typed;
}

CString CNumEdit::ReadTyped(const CString &typed)
{
    CString number = typed;
    number.Replace(CString("."), CString());
    const int comma = number.Find(',');
    if (comma >= 0)
        number.SetAt(comma, '.');
    return number;
}

void CNumEdit::PreSubclassWindow()
{
    if (m_strValue.IsEmpty())
        GetWindowText(m_strValue);
    UpdateDisplay();
}
