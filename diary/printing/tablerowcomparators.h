#pragma once

#include "diary/printing/cwltableprintout.h"

// Less-than functions of the table printouts' rows over the cells CWlTablePrintout::dateCell and companyCell.
// Dates are read back from their short form, an unreadable one first; companies compare lower-cased.
bool compareDateAsc(const TableRow &a, const TableRow &b);
bool compareDateDesc(const TableRow &a, const TableRow &b);
bool compareCompanyAsc(const TableRow &a, const TableRow &b);
bool compareCompanyDesc(const TableRow &a, const TableRow &b);
