#pragma once

#include "platform/mfc-core/cstring.h"

#include <optional>
#include <vector>

class CBaukostenDoc;

// The prices and factors of the detail calculator, this program's own estimates: per element a
// price per unit of its quantity, and per option row a factor of that price. The page factor is
// the product of the row factors; the unit price is the price times the page factor, the region
// and the currency.
class DetailPricing
{
public:
    enum class Kind {
        Slider,              // the position in per cent
        Check,               // a fixed factor while ticked
        CheckWithArea,       // while ticked, the extra area at its own price per m²
        CheckWithReduction,  // while ticked, the pit shrinks by the cellar height reduction in cm
    };

    struct Option {
        Kind kind;
        int CBaukostenDoc::*input;  // the slider's position or the check box
        CString CBaukostenDoc::*factorText;  // none for the fittings slider, which has no factor text
        double factor = 1;                   // Check
        int CBaukostenDoc::*extra = nullptr; // CheckWithArea: m²; CheckWithReduction: cm
        double extraPrice = 0;               // CheckWithArea: euros per m², negative for a saving
        int low = 0;                         // Slider: its positions, both ends included
        int high = 0;
    };

    struct SliderRange {
        int low;
        int high;
    };

    struct Element {
        int CBaukostenDoc::*quantity;
        const char *unit;  // as the unit price text names it
        double price;      // euros per unit, net, before region and currency
        CString CBaukostenDoc::*priceText;
        CString CBaukostenDoc::*totalText;
        CString CBaukostenDoc::*pageFactorText;  // none for the fittings
        double CBaukostenDoc::*cost;
        std::vector<Option> options;
    };

    // The pit depth that a cellar height reduction is a share of.
    static constexpr double pitDepthCm = 300;
    // Non-building prices per m², before the quality slider, region and currency.
    static constexpr double outdoorPrice = 45.0;
    static constexpr double furnishingPrice = 80.0;
    // Their quality sliders.
    static constexpr SliderRange outdoorQuality{72, 144};
    static constexpr SliderRange furnishingQuality{32, 320};

    // Baugrube, Gründung, Außenwände, Innenwände, Decken, Dächer, Technik and the fittings
    // ("Einbauten / Sonstiges", priced per m² BGF like Technik).
    static const std::vector<Element> &Elements();

    // The range of the slider that sets position, an element's option row or a quality of the non-building
    // costs; none for a member that no slider sets. The pages give their sliders these ranges.
    static std::optional<SliderRange> SliderRangeOf(int CBaukostenDoc::*position);

    // The factor of one option row as the document holds it; never below 0.
    static double RowFactor(const CBaukostenDoc &doc, const Element &element, const Option &option);
    // The product of the element's row factors.
    static double PageFactor(const CBaukostenDoc &doc, const Element &element);
    // A factor as its text shows it, in whole per cent however large: "112%".
    static CString FactorText(double factor);
};
