#include "diary/editor/vlxspellcheckerhighlighter.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellchecker.h"

#include <QElapsedTimer>
#include <QTextDocument>

namespace {

// New words a block asks the dictionary about at once, a few milliseconds' work.
constexpr int InlineChecks = 300;
// The work done between two looks at the window's input.
constexpr int SliceMilliseconds = 20;

bool isLetterDigitOrUnderscore(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isWordCharacter(QChar c)
{
    return isLetterDigitOrUnderscore(c) || c == QLatin1Char(',') || c == QLatin1Char('^');
}

// Parts are runs of letters, digits, underscores, commas and carets; a backslash always starts a new part. A word
// is a part of two characters or more that begins and ends with a letter, digit or underscore: a whole word as a
// pattern's word boundaries find it. Finds the next word from *start on: its start in *start and its length;
// false when there is none.
bool nextWord(const QString &text, int *start, int *length)
{
    int at = *start;
    while (at < text.size()) {
        while (at < text.size() && !isWordCharacter(text.at(at)) && text.at(at) != QLatin1Char('\\'))
            ++at;
        const int begin = at;
        if (at < text.size() && text.at(at) == QLatin1Char('\\'))
            ++at;
        while (at < text.size() && isWordCharacter(text.at(at)))
            ++at;
        if (at - begin > 1 && isLetterDigitOrUnderscore(text.at(begin)) && isLetterDigitOrUnderscore(text.at(at - 1))) {
            *start = begin;
            *length = at - begin;
            return true;
        }
    }
    return false;
}

// The checker's answer about the word at start, which asks the dictionary while *asksLeft allows (always when
// null). A word asked about before costs no copy of the text.
std::optional<bool> spelling(const QString &text, int start, int length, int *asksLeft)
{
    QString word;
    word.setRawData(text.constData() + start, length);
    const std::optional<bool> known = spellChecker->knownSpelling(word);
    if (known || (asksLeft && *asksLeft == 0))
        return known;
    if (asksLeft)
        --*asksLeft;
    return spellChecker->spell(text.mid(start, length));
}

} // namespace

VLXSpellCheckerHighlighter::VLXSpellCheckerHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &VLXSpellCheckerHighlighter::goOn);
}

void VLXSpellCheckerHighlighter::highlightBlock(const QString &text)
{
    if (!spellChecker || !spellChecker->isActive())
        return;
    int start = 0;
    int length = 0;
    // A dictionary not loaded yet is loaded beside the editor, which marks the words once it is there.
    if (!nextWord(text, &start, &length)
        || !spellChecker->whenLoaded(this, [this] { checkAndMark(0, document()->characterCount()); }))
        return;

    QTextCharFormat mark;
    mark.setUnderlineColor(Qt::red);
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    int asksLeft = InlineChecks;
    bool wordsWait = false;
    do {
        const std::optional<bool> correct = spelling(text, start, length, &asksLeft);
        if (!correct)
            wordsWait = true;
        else if (!*correct)
            setFormat(start, length, mark);
        start += length;
    } while (nextWord(text, &start, &length));
    if (wordsWait)
        checkAndMark(currentBlock().position(), currentBlock().position());
}

void VLXSpellCheckerHighlighter::checkAndMark(int from, int until)
{
    m_checkFrom = m_checkFrom < 0 ? from : qMin(m_checkFrom, from);
    m_markFrom = m_markFrom < 0 ? from : qMin(m_markFrom, from);
    m_until = qMax(m_until, until);
    m_nextSlice.start();
}

void VLXSpellCheckerHighlighter::goOn()
{
    if (spellChecker && spellChecker->isActive()) {
        if (!spellChecker->whenLoaded(this, [this] { m_nextSlice.start(); }))
            return;
        QElapsedTimer slice;
        slice.start();
        if (!checkWords(slice) || !markBlocks(slice))
            return;
    }
    m_checkFrom = -1;
    m_markFrom = -1;
    m_until = -1;
}

bool VLXSpellCheckerHighlighter::checkWords(const QElapsedTimer &slice)
{
    while (m_checkFrom >= 0) {
        const QTextBlock block = document()->findBlock(m_checkFrom);
        if (!block.isValid() || block.position() > m_until) {
            m_checkFrom = -1;
            break;
        }
        const QString text = block.text();
        int start = m_checkFrom - block.position();
        for (int length = 0; nextWord(text, &start, &length); start += length) {
            spelling(text, start, length, nullptr);
            if (slice.elapsed() >= SliceMilliseconds) {
                m_checkFrom = block.position() + start + length;
                m_nextSlice.start();
                return false;
            }
        }
        const QTextBlock next = block.next();
        m_checkFrom = next.isValid() ? next.position() : -1;
    }
    return true;
}

bool VLXSpellCheckerHighlighter::markBlocks(const QElapsedTimer &slice)
{
    // Marking a block again lays it out again: at least one block a slice.
    QTextBlock block = document()->findBlock(qMax(0, m_markFrom));
    for (bool first = true; block.isValid() && block.position() <= m_until; block = block.next(), first = false) {
        m_markFrom = block.position();
        if (!first && slice.elapsed() >= SliceMilliseconds) {
            m_nextSlice.start();
            return false;
        }
        rehighlightBlock(block);
        // Words the block could not check at once are checked in the next slices, which then mark from here.
        if (m_checkFrom >= 0)
            return false;
    }
    return true;
}
