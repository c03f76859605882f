// bench-spelling-marks: the spelling marks of one long paragraph, each size against a baseline measured in the
// same run.
//
// - A paragraph of 50,000 and of 200,000 characters without a line break put into the report's spell-checking
//   text edit, with the German dictionary, until every misspelt word is marked, against a bare QTextEdit of the
//   same size laying the same text out: marks whose time grows with the text keep the same ratio at both sizes.
// - The longest the event loop waited meanwhile, against the bare edit's one wait.

#include "bench/benchmark.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

namespace {

const int Repetitions = 3;

using bench::require;

// Sentences of known words, each with a misspelt word of its own: as many marks as sentences.
QString paragraph(int length, int *misspelt)
{
    QString text;
    *misspelt = 0;
    for (int i = 0; text.size() < length; ++i, ++*misspelt) {
        QString word = QStringLiteral("Schalunng");
        for (int rest = i; rest > 0; rest /= 26)
            word += QChar('a' + rest % 26);
        text += QStringLiteral("Die Mauer der Halle wurde geprüft, die %1 ist dicht und der Boden folgt morgen. ")
                    .arg(word);
    }
    return text;
}

int marks(const QTextEdit &edit)
{
    int found = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            found += range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline ? 1 : 0;
    }
    return found;
}

// The time from putting text in until done() holds, and the longest wait of the event loop meanwhile.
QPair<qint64, qint64> untilDone(QTextEdit &edit, const QString &text, const std::function<bool()> &done)
{
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestWait = qMax(longestWait, sinceTick.restart()); });
    const qint64 start = Benchmark::clockNanoseconds();
    sinceTick.start();
    ticks.start();
    edit.setPlainText(text);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 time = Benchmark::clockNanoseconds() - start;
    QCoreApplication::processEvents();
    return {time, qMax(longestWait, sinceTick.elapsed()) * 1000000};
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    require(Benchmark::isolateIn(folder), QStringLiteral("no temporary folder"));
    QApplication application(argc, argv);
    const QString dictionary = QCoreApplication::applicationDirPath() + QStringLiteral("/../Dictionaries/vlx_DE");

    for (const int length : {50000, 200000}) {
        int misspelt = 0;
        const QString text = paragraph(length, &misspelt);
        QVector<qint64> markTimes, markWaits, bareTimes, bareWaits;
        for (int run = 0; run < Repetitions; ++run) {
            // A checker of its own each run: it remembers its answers.
            VLXSpellChecker checker{QString()};
            require(checker.init(dictionary), QStringLiteral("no dictionary at ") + dictionary);
            require(!checker.spell(QStringLiteral("Schalunng")), QStringLiteral("the dictionary takes anything"));
            for (const char *word : {"Die", "Mauer", "der", "Halle", "wurde", "die", "ist", "dicht", "und", "Boden",
                                     "folgt", "morgen"})
                require(checker.spell(QString::fromLatin1(word)), QStringLiteral("the dictionary refuses ") + word);
            spellChecker = &checker;
            VLXSpellCheckerCompleterTextEdit edit;
            edit.resize(600, 300);
            edit.show();
            const auto marked = untilDone(edit, text, [&] { return marks(edit) == misspelt; });
            markTimes << marked.first;
            markWaits << marked.second;
            spellChecker = nullptr;

            QTextEdit bare;
            bare.resize(600, 300);
            bare.show();
            const auto laidOut = untilDone(bare, text, [] { return true; });
            bareTimes << laidOut.first;
            bareWaits << laidOut.second;
        }
        const QString size = QLocale(QLocale::English).toString(length);
        Benchmark::printTimes(QStringLiteral("spelling marks of a %1-character paragraph").arg(size), markTimes,
                              QStringLiteral("a bare text edit laying it out"), bareTimes);
        Benchmark::printTimes(QStringLiteral("longest wait of the window meanwhile (%1)").arg(size), markWaits,
                              QStringLiteral("the bare edit's"), bareWaits);
    }
    return 0;
}
