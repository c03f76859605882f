#include "tests/support/pdftext.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace tests {

namespace {

QByteArray run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
          && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

} // namespace

QString PdfText::text(const QString &pdfPath)
{
    bool ok = false;
    const QByteArray output = run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                   pdfPath, QStringLiteral("-")}, &ok);
    return ok ? QString::fromUtf8(output) : QString();
}

int PdfText::pageCount(const QString &pdfPath)
{
    bool ok = false;
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdfPath}, &ok));
    if (!ok)
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QVector<int> PdfText::imagesPerPage(const QString &pdfPath)
{
    const int pages = pageCount(pdfPath);
    bool ok = false;
    const QString list = QString::fromUtf8(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath}, &ok));
    if (!ok || pages < 0)
        return {};
    QVector<int> counts(pages, 0);
    // Two heading lines, then one line per image starting with its page number; soft masks are no images.
    const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).simplified().split(QLatin1Char(' '));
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
    int page = 0;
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
            words.append({page, xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
    return words;
}

} // namespace tests
