/*
 * Maps a table model's category number to the suggestion lists of its columns. The whole mapping
 * is the constant table below; ofCategory() searches it from the top and copies the first row
 * whose category fits.
 */
#include "diary/sync/completercolumns.h"

namespace {

// Category 11 fills all six places; a row with a seventh name does not compile until this is
// raised.
const int MostColumns = 6;

struct CategoryColumns {
    int category;
    int registerIndex;
    const char *columns[MostColumns];   // the rest null
};

const CategoryColumns ColumnTable[] = {
    {0, 1, {"comment"}},
    {1, 2, {"description"}},
    {2, 2, {"description"}},
    {3, 2, {"description"}},
    {4, 0, {"description"}},
    {5, 0, {"comment"}},
    {6, 2, {"comment"}},
    {7, 2, {"comment"}},
    {8, 4, {"description"}},
    {9, 3, {"description"}},
    {10, 4, {"description", "location", "kks"}},
    {11, 5, {"workflow", "material", "unit", "note", "conditions", "process"}},
    {12, 6, {"comment", "deliveryindex", "deliverynumber"}},
    {19, 1, {"comment"}},
    {20, 3, {"description"}},
    {21, 2, {"description"}},
    {23, 1, {"person_type"}},
    {24, 7, {"operating_zone", "equipment", "comment", "downtime_reasons"}},
};

} // namespace

CompleterColumns CompleterColumns::ofCategory(int category)
{
    // A category without a row, such as 13, keeps the defaults. Index 0 is also a real value
    // (categories 4 and 5), so test columns for emptiness, not the index.
    CompleterColumns result;
    for (const CategoryColumns &entry : ColumnTable) {
        if (entry.category != category)
            continue;
        result.registerIndex = entry.registerIndex;
        for (const char *column : entry.columns) {
            if (column)
                result.columns << QLatin1String(column);
        }
        break;
    }
    return result;
}
