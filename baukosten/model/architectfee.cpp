/*
 * Turns the two choice texts into numbers and reads the fee from the HOAI 2013 table at the
 * eligible costs.
 */
#include "baukosten/model/architectfee.h"

#include "fees/eligiblecost.h"
#include "fees/hoaifeetable.h"
#include "fees/roundtounit.h"

#include <optional>

namespace {

struct Choice {
    const char *text;
    double value;
};

constexpr Choice zones[] = {{"HZ I", 1}, {"HZ II", 2}, {"HZ III", 3}, {"HZ IV", 4}, {"HZ V", 5}};
constexpr Choice rates[] = {{"Mindestsatz", 0}, {"Mittelsatz", 50}, {"Höchstsatz", 100}};

// The text must match an entry exactly; an empty result keeps an unknown text apart from
// "Mindestsatz", whose value is a valid 0.
template <size_t N>
std::optional<double> valueOf(const Choice (&choices)[N], const CString &text)
{
    for (const Choice &choice : choices) {
        if (text == CString(choice.text))
            return choice.value;
    }
    return std::nullopt;
}

} // namespace

double ArchitectFee::Euros(const CString &zone, const CString &rate, double construction, double services)
{
    const std::optional<double> zoneNumber = valueOf(zones, zone);
    const std::optional<double> ratePercent = valueOf(rates, rate);
    const HoaiFeeTable &table = HoaiFeeTable::Hoai2013();
    const double eligible = EligibleCost(construction, services);
    // Must come before the optionals are read below. "HZ III" with "Mittelsatz" asks the table for
    // zone 3 at 50 per cent.
    if (!zoneNumber || !ratePercent || !table.Covers(eligible))
        return 0;
    return RoundToUnit(table.Fee(*zoneNumber, *ratePercent, eligible));
}
