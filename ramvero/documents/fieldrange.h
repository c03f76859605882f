#pragma once

#include "platform/mfc-core/cstring.h"

#include <vector>

// What a number of a document file can be: what a number field holds (CNumEdit::Holds), below 0
// too, as the forms and the option lists make such values. A file holding another number is a
// damaged one.
class FieldRange
{
public:
    // A number of a file, named as the form names its field.
    struct Named {
        const char *field;
        double *value;
    };
    // The value as a message shows it: whole numbers with full stops between groups, others in
    // the C library's short form.
    static CString Shown(double value);
    // Throws CArchiveException naming the first number that is not held.
    static void Check(const std::vector<Named> &numbers);
    static void Check(const char *field, double value);
};
