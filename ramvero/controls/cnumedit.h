#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cedit.h"

// An edit field that holds a number: it keeps the number as "%f" text with a point and shows it
// rounded to whole units (halves upward) with a full stop between groups of three digits. What
// the user types is read the German way: full stops are dropped and the first comma becomes the
// decimal point. A field given a text (SetText) holds no value: the text is a unit hint shown as
// a grey cue while the field is empty, and what the user types replaces it and is kept as typed.
// Numbers are written and read in the C locale whatever the process locale is.
class CNumEdit : public CEdit
{
    Q_OBJECT

public:
    CNumEdit();

    void SetValue(double value);
    void SetText(const CString &text);
    double GetValue() const;

    const CString &GetValueText() const { return m_strValue; }
    bool IsNumeric() const { return m_bNumeric; }

    // The display of a number: 1234567.5 gives "1.234.568", -2.5 gives "-2".
    static CString FormatWhole(double value);

protected:
    void PreSubclassWindow() override;

private:
    void OnChange();
    void UpdateDisplay();

    CString m_strValue;
    bool m_bNumeric = false;
    bool m_bUpdating = false;
};
