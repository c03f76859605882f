#include "ramvero/controls/cnumedit.h"

#include "platform/mfc-core/numbertext.h"

#include <cmath>

CNumEdit::CNumEdit()
{
    MapReflect(EN_CHANGE, [this] { OnChange(); });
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
}

void CNumEdit::OnChange()
{
    if (m_bUpdating)
        return;
    GetWindowText(m_strValue);
    if (m_bNumeric)
        m_strValue = ReadTyped(m_strValue);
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
