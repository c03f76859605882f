/*
 * Keeps a number in two forms: m_strValue holds the exact text with a decimal point, the window a
 * rounded and grouped one. SetValue and ClearValue change the first and let UpdateDisplay write
 * the second; typing goes the other way, through OnChange, which parses the window text and takes
 * it over only if the field can hold it. m_bHeld records whether the two agree.
 */
#include "ramvero/controls/cnumedit.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/mfc-ui/cwinapp.h"

#include <QRegularExpression>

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
    double typed = 0;
    // After typing "12,5" a call with 12.5 leaves that text alone instead of turning it into "13".
    // A refused text never counts as shown, so it is overwritten and UpdateDisplay sets m_bHeld
    // again.
    const bool shownAlready = m_bHeld && ReadNumber(shown, true, typed) && typed == value;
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

CString CNumEdit::Normalized(const CString &text, bool grouped)
{
    CString number = text;
    number.Trim();
    // Full stops go before the comma is turned into one, or the decimal point would be lost as
    // well: "1.234,5" becomes "1234.5". A second comma stays and makes ReadNumber refuse the text.
    if (grouped)
        number.Replace(CString("."), CString());
    const int comma = number.Find(',');
    if (comma >= 0)
        number.SetAt(comma, '.');
    return number;
}

bool CNumEdit::ReadNumber(const CString &text, bool grouped, double &value)
{
    const CString number = Normalized(text, grouped);
    // Takes "5." and ".5" but neither a lone point nor an exponent such as "1e5".
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    if (!plainNumber.match(number.ToQString()).hasMatch())
        return false;
    value = NumberText::Atof(number);
    return true;
}

void CNumEdit::ShowRefusal() const
{
    CString typed;
    GetWindowText(typed);
    double value = 0;
    const CString wrong = ReadNumber(typed, true, value) ? CString("Diese Zahl ist zu groß.")
                                                         : "\"" + typed.Trim() + "\" ist keine Zahl.";
    const CString largest = FormatWhole(limit - 1);
    // ES_NUMBER lets the user type digits only, so the range then starts at 0.
    const CString smallest = (GetStyle() & ES_NUMBER) ? CString("0") : "-" + largest;
    AfxMessageBox("\"" + m_strFieldName + "\": " + wrong + " Geben Sie eine Zahl von " + smallest + " bis " + largest
                      + " ein.",
                  MB_ICONEXCLAMATION);
}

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
    // Skips the minus sign, so that "-123456" becomes "-123.456" and not "-.123.456".
    const int first = digits.GetLength() > 0 && digits[0] == '-' ? 1 : 0;
    for (int position = digits.GetLength() - 3; position > first; position -= 3)
        digits.Insert(position, CString("."));
    return digits;
}

void CNumEdit::UpdateDisplay()
{
    // Writing the window text raises EN_CHANGE. Without the flag OnChange would take the rounded
    // display for the value, and 12.5 would become 13.
    m_bUpdating = true;
    SetWindowText(m_bNumeric ? FormatWhole(GetValue()) : m_strValue);
    m_bUpdating = false;
    m_bHeld = true;
}

void CNumEdit::OnChange()
{
    if (m_bUpdating)
        return;
    CString typed;
    GetWindowText(typed);
    double value = 0;
    const bool empty = CString(typed).Trim().IsEmpty();
    const bool number = !empty && ReadNumber(typed, true, value);
    // The box appears only on the step from a held text to one too large; further digits bring no
    // second box.
    const bool wasHeld = m_bHeld;
    m_bHeld = empty || (number && Holds(value));
    if (m_bHeld) {
        m_strValue = Normalized(typed, true);
        m_bNumeric = !empty;
        return;
    }
    // Said at once when a number grows too large; a text that is no number may be on its way to one.
    if (number && wasHeld)
        ShowRefusal();
}

void CNumEdit::PreSubclassWindow()
{
    // A value set before the window was attached takes precedence over the control's own text.
    if (m_strValue.IsEmpty())
        GetWindowText(m_strValue);
    UpdateDisplay();
}
