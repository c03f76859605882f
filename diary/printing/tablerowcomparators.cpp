#include "diary/printing/tablerowcomparators.h"

namespace {

int compareDates(const TableRow &a, const TableRow &b)
{
    const QDate first = CWlTablePrintout::dateFromText(a.value(CWlTablePrintout::dateCell));
    const QDate second = CWlTablePrintout::dateFromText(b.value(CWlTablePrintout::dateCell));
    if (!first.isValid() || !second.isValid())
        return int(first.isValid()) - int(second.isValid());
    return first < second ? -1 : (second < first ? 1 : 0);
}

int compareCompanies(const TableRow &a, const TableRow &b)
{
    return QString::compare(a.value(CWlTablePrintout::companyCell).toLower(),
                            b.value(CWlTablePrintout::companyCell).toLower(), Qt::CaseSensitive);
}

} // namespace

bool compareDateAsc(const TableRow &a, const TableRow &b)
{
    const int dates = compareDates(a, b);
    return dates != 0 ? dates < 0 : compareCompanies(a, b) < 0;
}

bool compareDateDesc(const TableRow &a, const TableRow &b)
{
    const int dates = compareDates(a, b);
    return dates != 0 ? dates > 0 : compareCompanies(a, b) < 0;
}

bool compareCompanyAsc(const TableRow &a, const TableRow &b)
{
    const int companies = compareCompanies(a, b);
    return companies != 0 ? companies < 0 : compareDates(a, b) < 0;
}

bool compareCompanyDesc(const TableRow &a, const TableRow &b)
{
    const int companies = compareCompanies(a, b);
    return companies != 0 ? companies > 0 : compareDates(a, b) < 0;
}
