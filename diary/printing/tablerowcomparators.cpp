/*
 * Orders table rows by date or by company, with the other of the two deciding ties. Each row is
 * first reduced to a key of parsed date and lower-cased company, and lessBySortKeys compares two
 * such keys; the four row comparators only build the keys and choose criterion and direction.
 */
#include "diary/printing/tablerowcomparators.h"

namespace {

// Returns a negative, zero or positive number. If only a is unreadable the result is 0 - 1 = -1,
// so it comes first; two unreadable dates are equal and leave the decision to the company.
int compareDates(const TableRowSortKey &a, const TableRowSortKey &b)
{
    if (!a.date.isValid() || !b.date.isValid())
        return int(a.date.isValid()) - int(b.date.isValid());
    return a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
}

int compareCompanies(const TableRowSortKey &a, const TableRowSortKey &b)
{
    return QString::compare(a.company, b.company, Qt::CaseSensitive);
}

} // namespace

TableRowSortKey tableRowSortKey(const TableRow &row)
{
    return {CWlTablePrintout::dateFromText(row.value(CWlTablePrintout::dateCell)),
            row.value(CWlTablePrintout::companyCell).toLower()};
}

// Rows equal in both criteria give false in either order, as a sort requires of a less-than
// function. Descending tests for > 0 instead of negating the ascending result, which would make
// equal rows each less than the other.
bool lessBySortKeys(const TableRowSortKey &a, const TableRowSortKey &b, bool byDate, bool ascending)
{
    // The second criterion always ascends.
    if (byDate) {
        const int dates = compareDates(a, b);
        return dates != 0 ? (ascending ? dates < 0 : dates > 0) : compareCompanies(a, b) < 0;
    }
    const int companies = compareCompanies(a, b);
    return companies != 0 ? (ascending ? companies < 0 : companies > 0) : compareDates(a, b) < 0;
}

bool compareDateAsc(const TableRow &a, const TableRow &b)
{
    return lessBySortKeys(tableRowSortKey(a), tableRowSortKey(b), true, true);
}

// Reversing the date order also moves rows with an unreadable date to the end.
bool compareDateDesc(const TableRow &a, const TableRow &b)
{
    return lessBySortKeys(tableRowSortKey(a), tableRowSortKey(b), true, false);
}

bool compareCompanyAsc(const TableRow &a, const TableRow &b)
{
    return lessBySortKeys(tableRowSortKey(a), tableRowSortKey(b), false, true);
}

bool compareCompanyDesc(const TableRow &a, const TableRow &b)
{
    return lessBySortKeys(tableRowSortKey(a), tableRowSortKey(b), false, false);
}
