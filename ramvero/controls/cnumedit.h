#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cedit.h"

// An edit field that holds a number: it keeps the number as "%f" text with a point and shows it
// rounded to whole units (halves upward) with a full stop between groups of three digits. What
// the user types is read the German way: full stops are dropped and the first comma becomes the
// decimal point. A unit hint (SetText) is a grey cue shown while the field is empty; what the user
// types replaces it and is kept as typed. An empty field reads 0. Numbers are written and read in
// the C locale whatever the process locale is. A typed text that is no number, or one the
// document files cannot hold (Holds), is kept as typed but gives the field no value: the field's
// value stays unusable until its text holds one. Typing past the limit says so at once, in a box
// naming the field and its range.
class CNumEdit : public CEdit
{
    Q_OBJECT

public:
    CNumEdit();

    // A value the field shows already, as typed, keeps its text.
    void SetValue(double value);
    // The unit hint; the field's value stays.
    void SetText(const CString &text);
    // No value: the field is empty and shows its unit hint.
    void ClearValue();
    double GetValue() const;

    const CString &GetValueText() const { return m_strValue; }
    bool IsNumeric() const { return m_bNumeric; }

    // The field's name in the boxes about its text, as its caption on the form names it.
    void SetFieldName(const CString &name) { m_strFieldName = name; }
    // Whether the shown text holds the field's value; false for a typed text that is no number
    // or is too large.
    bool HoldsTypedText() const { return m_bHeld; }
    // The box about a text that holds no value: the field, what is wrong and the range it takes.
    void ShowRefusal() const;

    // The display of a number: 1234567.5 gives "1.234.568", -2.5 gives "-2".
    static CString FormatWhole(double value);

    // The first size of a number that no field and no document file holds: up to it the
    // calculations hold amounts to the unit and the files' "%f" text keeps them exactly.
    static constexpr double limit = 1e15;
    // A finite number below the limit in size, below 0 too.
    static bool Holds(double value);
    // The refusal of a number that is not held.
    static const char *const tooLargeMessage;
    // The number in a text, blanks around it allowed: German with full stops between groups and a
    // decimal comma when `grouped`, else with a decimal comma or point and no groups. False for
    // any other text, an empty one too.
    static bool ReadNumber(const CString &text, bool grouped, double &value);

protected:
    void PreSubclassWindow() override;

private:
    void OnChange();
    void UpdateDisplay();
    // The text in the C library's form: blanks around it gone, and read the German way when
    // `grouped` (full stops dropped), the first comma as the decimal point.
    static CString Normalized(const CString &text, bool grouped);

    CString m_strValue;
    CString m_strFieldName;
    bool m_bNumeric = false;
    bool m_bUpdating = false;
    bool m_bHeld = true;
};
