#pragma once

#include <QString>

namespace bench {

// The baseline of the search benchmarks: the statement that finds the reports with a LIKE hit for text in the
// columns the diary's search reads (company references joined), one row per report with its count of hits.
QString likeQuery(const QString &text);
// Runs the statement on the file with the sqlite3 command line; the number of rows it printed.
int runSqlite(const QString &path, const QString &query);

} // namespace bench
