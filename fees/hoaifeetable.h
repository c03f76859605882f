#pragma once

#include <array>
#include <vector>

// A fee table for buildings: per eligible cost, the six bounds of the five fee zones (lower bound
// of zone I, the four bounds between neighbouring zones, upper bound of zone V).
class HoaiFeeTable
{
public:
    struct Range {
        double lower = 0;
        double upper = 0;
    };

    // HOAI 2013, in euros (currency id 2).
    static const HoaiFeeTable &Hoai2013();
    // The older table, in the units of currency id 1.
    static const HoaiFeeTable &Older();

    // The fee range of a zone at an eligible cost, interpolated in a straight line between the two
    // neighbouring rows; costs outside the table are taken at its first or last row. A zone other
    // than exactly 1, 2, 3, 4 or 5 has no range: both bounds are 0.
    Range RangeAt(double zone, double eligibleCost) const;
    // The fee of a zone at a rate within its range: 0 is the lower bound, 100 the upper one. The
    // rate is not limited: outside 0 to 100 it extrapolates beyond the zone.
    double Fee(double zone, double rate, double eligibleCost) const;
    // Whether the table covers an eligible cost; outside it the fee is agreed freely.
    bool Covers(double eligibleCost) const;

private:
    struct Row {
        double eligibleCost;
        std::array<double, 6> bounds;
    };

    explicit HoaiFeeTable(std::vector<Row> rows);

    static bool IsZone(double zone);

    static double Interpolate(const Row &low, const Row &high, int column, double eligibleCost);

    std::vector<Row> m_rows;
};
