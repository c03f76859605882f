#pragma once

class CBaukostenDoc;

// The points of the thirteen options of the quick estimate. An option text is compared with the
// entries of its combo box as a whole and case-sensitively; any other text, the empty one
// included, scores the option's neutral points (200 for the geometry, which counts double,
// 100 for the others).
class OptionPoints
{
public:
    // 1400 when every option is neutral.
    static int Total(const CBaukostenDoc &document);
};
