/*
 * Checks that every staffing line in a PDF is printed once and in one piece, by looking up the
 * pages of its three words in a hash of all words.
 */
#include "tests/diary/report/staffinglines.h"

#include "tests/support/pdftext.h"

namespace reporttests {

QMultiHash<QString, int> pagesOfWords(const QString &pdf)
{
    QMultiHash<QString, int> pageOf;
    for (const tests::PdfWord &word : tests::PdfText::words(pdf))
        pageOf.insert(word.text, word.page);
    return pageOf;
}

QString staffingLineApart(const QMultiHash<QString, int> &pageOf, int lines)
{
    for (int i = 1; i <= lines; ++i) {
        // For i = 7 the three words are "Kolonne007", "107" and "7,25".
        const QString kind = QStringLiteral("Kolonne%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString count = QString::number(100 + i);
        const QString hours = QStringLiteral("%1,25").arg(i);
        if (pageOf.values(kind).size() != 1)
            return QStringLiteral("%1 printed %2 times").arg(kind).arg(pageOf.values(kind).size());
        // Whole page lists are compared, so a count or hours cell that is missing or printed twice
        // is reported too.
        if (pageOf.values(count) != pageOf.values(kind) || pageOf.values(hours) != pageOf.values(kind))
            return QStringLiteral("%1 on %2, %3 on %4, %5 on %6")
                .arg(count, QString::number(pageOf.value(count)), kind, QString::number(pageOf.value(kind)), hours,
                     QString::number(pageOf.value(hours)));
    }
    return QString();
}

} // namespace reporttests
