#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdataexchange.h"

// The checks of the option dialogs when their values are taken: a field that fails shows a box
// that names it, and a text that is no number as such, gets the focus, and the exchange stops
// before anything is stored.
class FieldCheck
{
public:
    // How the field's text is read: German with full stops between groups and a decimal comma
    // (the number fields), or with a decimal comma or point and no groups.
    enum class Reading { Grouped, Plain };

    // The number in a field's text, blanks around it allowed; false for any other text, an empty
    // one too: an emptied field is no value to be stored.
    static bool ReadNumber(const CString &text, Reading reading, double &value);

    // Whether the field holds nothing but blanks.
    static bool IsEmpty(CDataExchange *pDX, UINT id);
    // A price or amount of at least 0.
    static double Amount(CDataExchange *pDX, UINT id, const CString &name);
    // A percentage from 0 to 100.
    static double Percent(CDataExchange *pDX, UINT id, const CString &name);
    // A text that is not empty nor only blanks.
    static CString Text(CDataExchange *pDX, UINT id, const CString &name);
    // A number above 0 and at most `maximum`, with its own message.
    static double Positive(CDataExchange *pDX, UINT id, double maximum, const CString &message);

    // Shows the message, focuses the field and stops the exchange.
    [[noreturn]] static void Refuse(CDataExchange *pDX, UINT id, const CString &message);

private:
    static double Checked(CDataExchange *pDX, UINT id, Reading reading, double minimum, double maximum,
                          bool aboveMinimum, const CString &message);
};
