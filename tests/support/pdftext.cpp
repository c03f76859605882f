/*
 * Runs poppler's command-line tools on a PDF and turns what they print into text, numbers, boxes
 * and images that a test can check. The readers start their tool through run(), wait for it to end
 * and parse its standard output, so nothing is kept between calls and they may be called in any
 * order. A tool that fails shows as an empty, negative, invalid or null result. The overlap check
 * works on the boxes from words(), and overlapSummary() parses the lines that check wrote.
 */
#include "tests/support/pdftext.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace tests {

namespace {

// Blocks until the program ends, for 60 seconds at most; one still running then is killed as
// `process` is destroyed. A program that cannot be started makes waitForFinished() return false,
// so a missing tool counts as a failed one. Output is returned even on failure, so callers have to
// look at `ok` first.
QByteArray run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
          && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

// pdftotext's text of the PDF in the layout mode given.
QString pdfToText(const QString &pdfPath, const QString &mode)
{
    bool ok = false;
    // The closing "-" sends the text to standard output, where run() collects it, instead of to a
    // file beside the PDF.
    const QByteArray output = run(QStringLiteral("pdftotext"),
                                  {mode, QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")},
                                  &ok);
    return ok ? QString::fromUtf8(output) : QString();
}

} // namespace

QString PdfText::text(const QString &pdfPath)
{
    return pdfToText(pdfPath, QStringLiteral("-layout"));
}

QString PdfText::drawnText(const QString &pdfPath)
{
    return pdfToText(pdfPath, QStringLiteral("-raw"));
}

int PdfText::pageCount(const QString &pdfPath)
{
    bool ok = false;
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfPath}, &ok));
    if (!ok)
        return -1;
    // pdfinfo prints many lines, so ^ has to match at the start of each: "Pages:   12" gives 12.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QVector<int> PdfText::imagesPerPage(const QString &pdfPath)
{
    const int pages = pageCount(pdfPath);
    bool ok = false;
    const QString list = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}, &ok));
    // The page count is checked before it sizes the vector, as pageCount() returns -1 on failure.
    if (!ok || pages < 0)
        return {};
    QVector<int> counts(pages, 0);
    // Two heading lines, then one line per image starting with its page number; soft masks are no images.
    const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        // The columns are padded with blanks; simplified() leaves one between them, so that the
        // field numbers hold. A line "2 0 image ..." adds one to counts[1].
        const QStringList fields = lines.at(i).simplified().split(QLatin1Char(' '));
        // Text that is no number becomes 0, which the range check below drops.
        const int page = fields.value(0).toInt();
        if (page >= 1 && page <= pages && fields.value(2) == QLatin1String("image"))
            ++counts[page - 1];
    }
    return counts;
}

QSizeF PdfText::pageSize(const QString &pdfPath, int page)
{
    bool ok = false;
    const QString number = QString::number(page);
    // With -f and -l pdfinfo writes the page's number into the size line: "Page    1 size: 595.28
    // x 841.89 pts" gives 595.28 by 841.89.
    const QString info = QString::fromUtf8(
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdfPath}, &ok));
    if (!ok)
        return QSizeF();
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+) pts").arg(page),
                           QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QVector<PdfWord> PdfText::words(const QString &pdfPath)
{
    bool ok = false;
    const QByteArray output = run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                                   QStringLiteral("-")}, &ok);
    QVector<PdfWord> words;
    if (!ok)
        return words;
    QXmlStreamReader xml(output);
    // Counted up as each page element opens, so the words inside it get numbers from 1.
    int page = 0;
    // Malformed XML also ends the loop, and the words read so far are kept.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(a.value(QLatin1String("xMax")).toDouble(),
                                      a.value(QLatin1String("yMax")).toDouble());
            // The attributes were copied before this, because readElementText() moves the reader
            // on to the word's end tag.
            words.append({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

QStringList PdfText::overlappingWords(const QString &pdfPath)
{
    // Across, any real overlap counts, as words of one line stand apart by a blank; down, more than a quarter of
    // the lower box, since poppler's boxes reach from the font's ascent to its descent.
    constexpr double across = 0.5;
    constexpr double downShare = 0.25;
    const auto described = [](const PdfWord &word) {
        return QStringLiteral("\"%1\" (x %2..%3, y %4..%5)")
            .arg(word.text)
            .arg(word.box.left(), 0, 'f', 1)
            .arg(word.box.right(), 0, 'f', 1)
            .arg(word.box.top(), 0, 'f', 1)
            .arg(word.box.bottom(), 0, 'f', 1);
    };
    const QVector<PdfWord> all = words(pdfPath);
    QStringList overlaps;
    for (int i = 0; i < all.size(); ++i) {
        const PdfWord &first = all.at(i);
        // Words come page by page, so the first one of another page ends the inner loop; starting
        // at i + 1 tests each pair once.
        for (int j = i + 1; j < all.size() && all.at(j).page == first.page; ++j) {
            const PdfWord &second = all.at(j);
            const QRectF common = first.box.intersected(second.box);
            const double lower = qMin(first.box.height(), second.box.height());
            // Boxes apart from each other have an empty intersection and fail both tests. Boxes at
            // x 10..50 and 49.8..80 share 0.2 points and pass as neighbours; of two boxes 12
            // points high, more than 3 points must be shared.
            if (common.width() > across && common.height() > downShare * lower) {
                overlaps << QStringLiteral("page %1: %2 overlaps %3")
                                .arg(first.page)
                                .arg(described(first), described(second));
            }
        }
    }
    return overlaps;
}

QString PdfText::overlapSummary(const QStringList &overlaps)
{
    QStringList pages;
    for (const QString &overlap : overlaps) {
        // Relies on the start of the lines from overlappingWords(): "page 2: ..." is cut at the
        // colon to "page 2", then after the blank to "2".
        const QString page = overlap.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 1);
        if (!pages.contains(page))
            pages << page;
    }
    // At most four overlaps are quoted, which keeps the message short when a whole table is
    // misplaced.
    return QStringLiteral("%1 overlaps on pages %2, the first:\n%3")
        .arg(overlaps.size())
        .arg(pages.join(QStringLiteral(", ")), overlaps.mid(0, 4).join(QLatin1Char('\n')));
}

QImage PdfText::pageImage(const QString &pdfPath, int page, int dpi)
{
    bool ok = false;
    const QString number = QString::number(page);
    // Without an output name pdftoppm writes to standard output. The same number for -f and -l
    // makes that a single image, and -gray makes it the PGM that fromData() is told to expect.
    const QByteArray output = run(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-r"),
                                   QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-aa"),
                                   QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), pdfPath},
                                  &ok);
    return ok ? QImage::fromData(output, "PGM") : QImage();
}

QVector<PdfTextRun> PdfText::textRuns(const QString &pdfPath)
{
    bool ok = false;
    const QByteArray output = run(QStringLiteral("pdftohtml"),
                                  {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                                   QStringLiteral("-stdout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath},
                                  &ok);
    QVector<PdfTextRun> runs;
    if (!ok)
        return runs;
    // Font families by id. The map outlives the page, so a text may refer to a font declared on an
    // earlier one; an unknown id gives an empty name.
    QHash<QString, QString> fonts;
    QXmlStreamReader xml(output);
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            page = a.value(QLatin1String("number")).toInt();
        } else if (xml.name() == QLatin1String("fontspec")) {
            fonts.insert(a.value(QLatin1String("id")).toString(), a.value(QLatin1String("family")).toString());
        } else if (xml.name() == QLatin1String("text")) {
            PdfTextRun textRun;
            textRun.page = page;
            textRun.font = fonts.value(a.value(QLatin1String("font")).toString());
            // Bold shows in the font's name or, for a font pdftohtml takes for bold, as <b> around the text.
            while (!xml.atEnd()) {
                // Read token by token because a text may hold nested elements, whose characters
                // belong to the run too. "Sum <b>12</b>" becomes "Sum 12", and the one bold part
                // marks the whole run as bold.
                const QXmlStreamReader::TokenType token = xml.readNext();
                if (token == QXmlStreamReader::Characters)
                    textRun.text += xml.text();
                else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("b"))
                    textRun.bold = true;
                else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("text"))
                    break;
            }
            // Case is ignored, so a family with "SemiBold" in its name counts as bold as well.
            textRun.bold = textRun.bold || textRun.font.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
            runs.append(textRun);
        }
    }
    return runs;
}

} // namespace tests
