#pragma once

#include <QMultiHash>
#include <QString>

namespace reporttests {

// The words of a PDF, each with the pages it stands on.
QMultiHash<QString, int> pagesOfWords(const QString &pdf);

// Staffing lines 1 to lines, written as count 100 + i, kind "Kolonne<iii>" and hours "<i>,25": the first line that
// is not printed once with its three cells on one page, described; empty when every line is.
QString staffingLineApart(const QMultiHash<QString, int> &pageOf, int lines);

} // namespace reporttests
