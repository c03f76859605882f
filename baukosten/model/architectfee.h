#pragma once

#include "platform/mfc-core/cstring.h"

// The architect's fee of the non-building page: all work phases by the HOAI 2013 table, at the
// eligible costs of the detail building costs.
class ArchitectFee
{
public:
    // The fee in euros, rounded to a whole euro, for a zone "HZ I" to "HZ V" and a rate
    // "Mindestsatz", "Mittelsatz" or "Höchstsatz" (the lower bound, the middle, the upper bound of
    // the zone). Construction and services costs are in euros; the services are the technical
    // installations. A text outside these lists, or eligible costs outside the table (where the
    // fee is agreed freely), give no fee.
    static double Euros(const CString &zone, const CString &rate, double construction, double services);
};
