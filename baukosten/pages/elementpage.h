#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-core/wintypes.h"

#include <vector>

class CBaukostenDoc;

// What the page of one construction element holds: its quantity, its option rows (a slider
// between two end words, a check box, or a check box with an extra area), and the texts the
// detail recalculation fills. The page's template, data exchange, labels and change handlers all
// come from this one description.
struct ElementPage {
    enum class Input { Slider, Check, CheckWithArea };

    struct Option {
        UINT caption;
        const char *captionText;
        const char *topicCode;  // the caption's help topic is "Detail-<code>"
        Input input;
        UINT control;
        int CBaukostenDoc::*member;
        // Slider: the range in per cent, both ends included, and its end words.
        int low = 0;
        int high = 0;
        const char *lowWord = nullptr;
        const char *highWord = nullptr;
        // Check box with an extra area: the edit, its unit, and what the row asks for when the
        // box is ticked while the area is 0.
        UINT areaEdit = 0;
        const char *areaUnit = nullptr;
        int CBaukostenDoc::*area = nullptr;
        const char *areaRequest = nullptr;
        int areaMaximum = 0;  // an area above it is not plausible; 0 for no limit
        // The factor text of the row; none for the last row of Technik, which shows an amount.
        UINT factor = 0;
        CString CBaukostenDoc::*factorText = nullptr;
    };

    const char *title;
    UINT templateId;
    const char *code;  // help topics: "Detail-<code>" for the quantity caption, "Detail-<code>i" for the tab

    UINT quantityEdit;
    const char *quantityUnit;
    UINT quantityCaption;
    int CBaukostenDoc::*quantity;
    const char *tipKey;          // the detail tip names the page by it
    const char *quantityMissing; // told when an extra area is typed before the quantity

    UINT priceText;
    CString CBaukostenDoc::*price;
    UINT totalText;
    CString CBaukostenDoc::*total;
    UINT pageFactor;
    CString CBaukostenDoc::*pageFactorText;
    std::vector<Option> options;
    // Technik: the amount its last row shows instead of a factor.
    UINT amountText = 0;
    CString CBaukostenDoc::*amount = nullptr;

    static const ElementPage &Baugrube();
    static const ElementPage &Gruendung();
    static const ElementPage &Aussenwaende();
    static const ElementPage &Innenwaende();
    static const ElementPage &Decken();
    static const ElementPage &Daecher();
    static const ElementPage &Technik();
    // The seven in the order of the detail calculator's tabs.
    static std::vector<const ElementPage *> All();
};
