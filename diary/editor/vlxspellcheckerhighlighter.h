#pragma once

#include <QSyntaxHighlighter>
#include <QTimer>

class QElapsedTimer;

// Marks the words the process-wide spell checker rejects with a red wavy underline, while the checker exists and
// is active. A block is split into its words once and each word is marked where it stands, so the work grows with
// the text; the checker remembers its answers, so text marked again asks it only about new words. A block asks
// about a bound of new words at once: the rest is checked a slice at a time while the window goes on, and the
// blocks are marked again then. A dictionary loaded on demand is not waited for either.
class VLXSpellCheckerHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit VLXSpellCheckerHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    // The words of the blocks from the one at from to the one at until are checked a slice at a time, then those
    // blocks are marked again.
    void checkAndMark(int from, int until);
    // One slice of that work.
    void goOn();
    // Checks words from m_checkFrom on; false when the slice's time ran out first.
    bool checkWords(const QElapsedTimer &slice);
    // Marks the blocks from m_markFrom on; false when the slice's time ran out first or words wait again.
    bool markBlocks(const QElapsedTimer &slice);

    // Where checking and marking go on, -1 when nothing waits, and where they end.
    int m_checkFrom = -1;
    int m_markFrom = -1;
    int m_until = -1;
    QTimer m_nextSlice;
};
