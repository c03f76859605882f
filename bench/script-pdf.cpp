// bench-script-pdf: about 100 A4 pages of running text laid out and painted by the print engine into a PDF, as
// the print scripts' flowed texts are, against a bare QPdfWriter/QPainter loop that breaks the same paragraphs
// into lines with QTextLayout and draws them page by page in the same run. The measure is the page rate.

#include "bench/benchmark.h"
#include "diary/scriptprint/print/adapter/printqtadapter.h"
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/printmanager.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextStream>

#include <cstdlib>

namespace {

const int Repetitions = 5;
const int TargetPages = 100;
// The text frame in hundredths of a millimetre: 20 mm margins left, right and top, 20 mm at the bottom.
const QRect Frame(2000, 2000, 17000, 25700);
const int PageWidth = 21000;
const int PageHeight = 29700;

[[noreturn]] void fail(const QString &what)
{
    QTextStream(stderr) << "bench-script-pdf: " << what << '\n';
    std::exit(1);
}

void require(bool condition, const QString &what)
{
    if (!condition)
        fail(what);
}

QStringList paragraphs(int count)
{
    const QStringList sentences = {
        QStringLiteral("Die Schalung der Decke über dem Erdgeschoss wurde gestellt und vom Polier abgenommen."),
        QStringLiteral("Bewehrung nach Plan 14b verlegt, Abstandhalter an den Randbalken ergänzt."),
        QStringLiteral("Betonage am Vormittag bei trockenem Wetter, Temperatur um 12 Grad."),
        QStringLiteral("Der Elektriker hat die Leerrohre in der Decke vor dem Betonieren geprüft."),
        QStringLiteral("Mängel an der Abdichtung des Kellers sind zu beheben, Frist bis Ende der Woche."),
    };
    QStringList made;
    for (int i = 0; i < count; ++i) {
        QStringList paragraph{QStringLiteral("%1.").arg(i + 1)};
        for (int sentence = 0; sentence < 3 + i % 4; ++sentence)
            paragraph << sentences.at((i + sentence) % sentences.size());
        made << paragraph.join(QLatin1Char(' '));
    }
    return made;
}

// The engine as a print script uses it: one flowed text per paragraph through a layout that repeats its page.
// The number of pages written.
int printEngine(const QString &target, const QStringList &texts)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(true);

    print::adapter::PrintQTAdapter adapter(printer);
    print::PrintManager manager(adapter);
    manager.createFont(QStringLiteral("f"), QStringLiteral("Arial"), print::helper::Scale(print::helper::UNIT_LOMETRIC, 40),
                       false, false);
    manager.createColor(QStringLiteral("schwarz"), Qt::black);
    manager.createLayout(QStringLiteral("A"), QStringLiteral("A"), QString(), QStringLiteral("text"))
        ->createElement(QStringLiteral("text"), QString(),
                        print::helper::Position(print::helper::UNIT_HIMETRIC, Frame.left(), Frame.top() + Frame.height(),
                                                Frame.left() + Frame.width(), Frame.top()));
    print::output::LayoutOutput *flow = manager.createOutputLayout(QStringLiteral("A"));
    for (const QString &text : texts)
        flow->addItem(print::output::flow::createText(QStringLiteral("f"), QStringLiteral("schwarz"), text));
    require(manager.prepare(), QStringLiteral("engine: prepare failed"));
    const unsigned pages = manager.pageCount();
    for (unsigned n = 0; n < pages; ++n) {
        if (n > 0)
            printer.newPage();
        require(manager.renderPage(n), QStringLiteral("engine: page not rendered"));
    }
    return int(pages);
}

// The baseline: the same font, frame and paragraphs, lines broken by QTextLayout and drawn one by one.
int printBare(const QString &target, const QStringList &texts)
{
    QPdfWriter writer(target);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.setWindow(0, 0, PageWidth, PageHeight);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(352);
    painter.setFont(font);
    int pages = 1;
    qreal y = Frame.top();
    for (const QString &text : texts) {
        QTextLayout layout(text, font, &writer);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(Frame.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            if (y + line.height() >= Frame.top() + Frame.height()) {
                writer.newPage();
                ++pages;
                y = Frame.top();
            }
            line.draw(&painter, QPointF(Frame.left(), y - line.y()));
            y += line.height();
        }
    }
    require(painter.end(), QStringLiteral("baseline PDF not written"));
    return pages;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    require(folder.isValid(), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    const QString family = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (family != QLatin1String("Liberation Sans"))
        QTextStream(stderr) << "bench-script-pdf: \"Arial\" is " << family << " here (fonts-liberation2 missing)\n";

    const QString enginePath = folder.filePath(QStringLiteral("engine.pdf"));
    const QString barePath = folder.filePath(QStringLiteral("bare.pdf"));
    // As many paragraphs as fill about 100 pages.
    int count = 200;
    int pages = 0;
    for (int step = 0; step < 3; ++step) {
        pages = printEngine(enginePath, paragraphs(count));
        count = count * TargetPages / qMax(1, pages);
    }
    const QStringList texts = paragraphs(count);
    pages = printEngine(enginePath, texts);
    const int barePages = printBare(barePath, texts);
    QTextStream(stdout) << "bench-script-pdf: " << count << " paragraphs, " << pages << " pages (bare loop "
                        << barePages << ")\n";

    QVector<qint64> engineTimes, bareTimes;
    for (int run = 0; run < Repetitions; ++run) {
        engineTimes << Benchmark::nanoseconds(
            [&] { require(printEngine(enginePath, texts) == pages, QStringLiteral("page count changed")); });
        // Timed per page of its own, so both rates count the pages each wrote.
        bareTimes << Benchmark::nanoseconds([&] { printBare(barePath, texts); }) * pages / barePages;
    }
    Benchmark::printRates(QStringLiteral("flowed text to PDF"), pages, engineTimes, QStringLiteral("bare QPdfWriter"),
                          bareTimes);
    return 0;
}
