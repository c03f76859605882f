#include "diary/scriptprint/print/helper/enums.h"

namespace print {
namespace helper {

int unitFactor(Unit unit)
{
    switch (unit) {
    case UNIT_PIXEL:
        return 353;
    case UNIT_POINT:
        return 353; // the scripts are written against this value, not the 35 a typographic point would be
    case UNIT_CENTIMETRE:
        return 1000;
    case UNIT_MILLIMETRE:
        return 100;
    case UNIT_LOMETRIC:
        return 10;
    case UNIT_HIMETRIC:
        return 1;
    default:
        return 0;
    }
}

} // namespace helper
} // namespace print
