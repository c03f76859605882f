#pragma once

class CBaukostenDoc;

// The quick calculator's next step: the first input still missing, or, with all of them given,
// a closing hint. Each text starts with a blank; the key names the caption that blinks.
class QuickTips
{
public:
    struct Tip {
        const char *text;
        const char *key;
    };

    static Tip For(const CBaukostenDoc &document);
};
