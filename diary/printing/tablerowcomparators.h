#pragma once

#include "diary/printing/cwltableprintout.h"

#include <QDate>

// Less-than functions of the table printouts' rows over the cells CWlTablePrintout::dateCell and companyCell.
// Dates are read back from their short form, an unreadable one first; companies compare lower-cased.
bool compareDateAsc(const TableRow &a, const TableRow &b);
bool compareDateDesc(const TableRow &a, const TableRow &b);
bool compareCompanyAsc(const TableRow &a, const TableRow &b);
bool compareCompanyDesc(const TableRow &a, const TableRow &b);

// What the functions above compare of a row, read once, so that a sort need not parse a date per comparison.
struct TableRowSortKey
{
    QDate date;
    QString company;
};

TableRowSortKey tableRowSortKey(const TableRow &row);
// The order of the function above chosen by `byDate` and `ascending`, over keys.
bool lessBySortKeys(const TableRowSortKey &a, const TableRowSortKey &b, bool byDate, bool ascending);
