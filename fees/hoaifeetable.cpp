/*
 * Computes fees from two built-in tables by straight-line interpolation. Fee asks RangeAt for the
 * two bounds of a zone and picks a point between them by the rate; RangeAt finds the two rows
 * around the cost and has Interpolate work out each bound. The search needs at least two rows, in
 * strictly ascending order of cost. The tables are shared and offer only const methods once built.
 */
#include "fees/hoaifeetable.h"

#include <algorithm>
#include <utility>

const HoaiFeeTable &HoaiFeeTable::Hoai2013()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // A new row must keep the costs ascending, or the binary search in RangeAt picks wrong
    // neighbours.
    static const HoaiFeeTable table({
        {25000, {3120, 3657, 4339, 5412, 6094, 6631}},
        {35000, {4217, 4942, 5865, 7315, 8237, 8962}},
        {50000, {5804, 6801, 8071, 10066, 11336, 12333}},
        {75000, {8342, 9776, 11601, 14469, 16293, 17727}},
        {100000, {10790, 12644, 15005, 18713, 21074, 22928}},
        {150000, {15500, 18164, 21555, 26883, 30274, 32938}},
        {200000, {20037, 23480, 27863, 34751, 39134, 42578}},
        {300000, {28750, 33692, 39981, 49864, 56153, 61095}},
        {500000, {45232, 53006, 62900, 78449, 88343, 96118}},
        {750000, {64666, 75781, 89927, 112156, 126301, 137416}},
        {1000000, {83182, 97479, 115675, 144268, 162464, 176761}},
        {1500000, {119307, 139813, 165911, 206923, 233022, 253527}},
        {2000000, {153965, 180428, 214108, 267034, 300714, 327177}},
        {3000000, {220161, 258002, 306162, 381843, 430003, 467843}},
        {5000000, {343879, 402984, 478207, 596416, 671640, 730744}},
        {7500000, {493923, 578816, 686862, 856648, 964694, 1049587}},
        {10000000, {638277, 747981, 887604, 1107012, 1246635, 1356339}},
        {15000000, {915129, 1072416, 1272601, 1587176, 1787360, 1944648}},
        {20000000, {1180414, 1383298, 1641513, 2047281, 2305496, 2508380}},
        {25000000, {1436874, 1683837, 1998153, 2492079, 2806395, 3053358}},
    });
    return table;
}

const HoaiFeeTable &HoaiFeeTable::Older()
{
    static const HoaiFeeTable table({
        {50000, {3880, 4720, 5850, 7540, 8670, 9510}},
        {60000, {4650, 5650, 6990, 8990, 10330, 11330}},
        {70000, {5440, 6600, 8150, 10470, 12020, 13180}},
        {80000, {6200, 7520, 9290, 11930, 13700, 15020}},
        {90000, {6990, 8470, 10440, 13400, 15370, 16850}},
        {100000, {7760, 9390, 11550, 14810, 16970, 18600}},
        {200000, {15510, 18550, 22610, 28700, 32760, 35800}},
        {300000, {23270, 27490, 33120, 41570, 47200, 51420}},
        {400000, {31020, 36200, 43100, 53450, 60350, 65530}},
        {500000, {38770, 44720, 52650, 64540, 72470, 78420}},
        {600000, {44770, 51750, 61060, 75010, 84320, 91300}},
        {700000, {49790, 57930, 68790, 85070, 95930, 104070}},
        {800000, {54100, 63400, 75810, 94420, 106830, 116130}},
        {900000, {57720, 68200, 82160, 103120, 117080, 127560}},
        {1000000, {60630, 72260, 87770, 111030, 126540, 138170}},
        {2000000, {110340, 130760, 157990, 198840, 226070, 246490}},
        {3000000, {160090, 189300, 228240, 286660, 325600, 354810}},
        {4000000, {209760, 247750, 298400, 374380, 425030, 463020}},
        {5000000, {259440, 306230, 368610, 462180, 524560, 571340}},
        {6000000, {311320, 363970, 434160, 539450, 609640, 662290}},
        {7000000, {363210, 421710, 499720, 616730, 694740, 753240}},
        {8000000, {415100, 479460, 565280, 694000, 779820, 844180}},
        {9000000, {466980, 537200, 630830, 771280, 864910, 935130}},
        {10000000, {518870, 594950, 696390, 848560, 950000, 1026080}},
        {20000000, {1037740, 1179410, 1368300, 1651640, 1840530, 1982200}},
        {30000000, {1556610, 1753370, 2015720, 2409250, 2671600, 2868360}},
        {40000000, {2075480, 2316840, 2638660, 3121380, 3443200, 3684560}},
        {50000000, {2594350, 2882940, 3267720, 3844890, 4229670, 4518250}},
    });
    return table;
}

HoaiFeeTable::HoaiFeeTable(std::vector<Row> rows) : m_rows(std::move(rows))
{
}

bool HoaiFeeTable::IsZone(double zone)
{
    // The exact comparison turns away fractions such as 2.5 as well as NaN, so the cast to a
    // column in RangeAt loses nothing and column + 1 stays within the six bounds.
    return zone == 1 || zone == 2 || zone == 3 || zone == 4 || zone == 5;
}

HoaiFeeTable::Range HoaiFeeTable::RangeAt(double zone, double eligibleCost) const
{
    // Both bounds are 0 here, so Fee gives 0 for such a zone at any finite rate.
    if (!IsZone(zone))
        return {};
    // The clamp also keeps the search below from running past the end: the last row's cost always
    // reaches a clamped one.
    const double cost = std::clamp(eligibleCost, m_rows.front().eligibleCost, m_rows.back().eligibleCost);
    // The first row whose cost reaches the eligible cost closes the interval; at a row's own cost
    // both neighbouring intervals give the row's values.
    auto high = std::lower_bound(m_rows.begin(), m_rows.end(), cost,
                                 [](const Row &row, double value) { return row.eligibleCost < value; });
    // At or below the first row's cost the search stops at the first row, which has no
    // predecessor. One step on makes it the low row, and interpolating at its own cost gives its
    // values.
    if (high == m_rows.begin())
        ++high;
    const Row &low = *(high - 1);
    // Zone z runs from column z to column z + 1, counted from 1.
    const int column = static_cast<int>(zone) - 1;
    // Zone 3 at 60000 in the 2013 table lies between the rows 50000 and 75000: lower 8071 + 3530 *
    // 0.4 = 9483, upper 10066 + 4403 * 0.4 = 11827.2.
    return {Interpolate(low, *high, column, cost), Interpolate(low, *high, column + 1, cost)};
}

double HoaiFeeTable::Fee(double zone, double rate, double eligibleCost) const
{
    const Range range = RangeAt(zone, eligibleCost);
    // The rate is a percentage of the span: with 9483 and 11827.2, a rate of 50 gives 10655.1.
    return range.lower + (range.upper - range.lower) * rate / 100;
}

bool HoaiFeeTable::Covers(double eligibleCost) const
{
    // Both end rows count as covered. RangeAt and Fee don't ask this and still return a clamped
    // figure outside, so a caller that must tell the difference has to check here.
    return eligibleCost >= m_rows.front().eligibleCost && eligibleCost <= m_rows.back().eligibleCost;
}

double HoaiFeeTable::Interpolate(const Row &low, const Row &high, int column, double eligibleCost)
{
    const double from = low.bounds[column];
    const double to = high.bounds[column];
    // Divides by the distance between the rows' costs, so two rows must never share a cost.
    return from + (to - from) / (high.eligibleCost - low.eligibleCost) * (eligibleCost - low.eligibleCost);
}
