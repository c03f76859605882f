/*
 * Breaks text into lines and adds them to the page, consuming content as it goes so that the next
 * call continues with the rest. The first layout with a highlight text searches the whole content
 * once; afterwards the found ranges are shifted with each piece removed. A line may be split over
 * several free intervals beside items already placed, and each piece is drawn either whole or as
 * plain and highlighted runs.
 */
#include "diary/scriptprint/print/output/flow/flowtextitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/output/flow/flowband.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"

#include <algorithm>

namespace print {
namespace output {
namespace flow {

namespace {

// Only A-Z are folded, so the search sees the same positions as the content.
QString foldAsciiCapitals(QString text)
{
    for (QChar &c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return text;
}

// Other characters, such as an underscore or an accented letter, count as word borders.
bool isAsciiLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

} // namespace

// Needs a non-empty highlight text, which layout checks, as an empty one would match at every
// position.
void FlowTextItem::findRanges(const PrintManager &manager)
{
    const bool wholeWord = manager.highlightWholeWord();
    // A whole-word search stays case-sensitive whatever the case setting says.
    const bool fold = !manager.highlightCaseSensitive() && !wholeWord;
    const QString text = fold ? foldAsciiCapitals(content) : content;
    const QString needle = fold ? foldAsciiCapitals(manager.highlightText()) : manager.highlightText();

    std::vector<Range> found;
    // Going on at at + 1 also finds overlapping occurrences: "aa" in "aaa" gives 0-1 and 1-2,
    // merged below into 0-2. Ranges that merely adjoin, such as 0-1 and 2-3, stay separate.
    for (int at = text.indexOf(needle, 0, Qt::CaseSensitive); at >= 0;
         at = text.indexOf(needle, at + 1, Qt::CaseSensitive)) {
        const int end = at + needle.size();
        if (wholeWord && ((at > 0 && isAsciiLetterOrDigit(text.at(at - 1)))
                          || (end < text.size() && isAsciiLetterOrDigit(text.at(end)))))
            continue;
        found.emplace_back(at, end - 1);
    }
    for (const Range &range : found) {
        if (!ranges.empty() && range.first <= ranges.back().second)
            ranges.back().second = std::max(ranges.back().second, range.second);
        else
            ranges.push_back(range);
    }
}

bool FlowTextItem::layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool)
{
    // Searching again in a later frame would see only the remaining content and add its ranges a
    // second time.
    if (highlightable && !manager.highlightText().isEmpty() && !searched) {
        searched = true;
        findRanges(manager);
    }

    backend::BackendInterface &backend = manager.backend();
    helper::Scale height;
    if (!backend.lineHeight(manager, *this, height))
        return false;
    const int lineHeight = manager.convertUnit(height.value, height.unit);
    // A line must move the cursor, or a frame fully covered by placed items would be tried for ever.
    if (lineHeight <= 0)
        return false;

    const helper::Position &rect = frame.rect();
    // The bottom must stay strictly above the frame's: lines of 20 in a frame from 0 to 100 stop
    // after four, as 80 + 20 is not below 100.
    while (!content.isEmpty() && frame.cursor() + lineHeight < rect.bottom) {
        const int top = frame.cursor();
        FlowBand line(top, top + lineHeight);
        frame.occupiedIntervals(line);
        // Turns the occupied intervals into the free ones, which the loop then fills from the same
        // list.
        line.freeIntervals(rect.left, rect.right);
        for (const FlowBand::Interval &free : line.intervals) {
            if (content.isEmpty())
                break;
            int count = 0;
            if (!backend.fitText(manager, *this, content, helper::Scale(manager.deviceUnit(), free.second - free.first),
                                 count))
                return false;
            // Keeps the backend's count within the content. A count of 0 leaves the text for the
            // next interval or line.
            count = std::clamp(count, 0, content.size());
            if (highlightable && !ranges.empty()) {
                if (!drawRuns(page, manager, count, free.first, top, line.bottom))
                    return false;
            } else {
                addText(page, manager, free.first, top, free.second, line.bottom, color, content.left(count));
            }
            content.remove(0, count);
            // Keeps the ranges aligned with the shortened content: after 6 characters are removed,
            // 5-8 becomes -1 to 2, and its rest is highlighted at the start of the next piece.
            for (Range &range : ranges) {
                range.first -= count;
                range.second -= count;
            }
        }
        // Moves on even when no interval was free, which takes the text past items covering the
        // full width.
        frame.setCursor(top + lineHeight);
    }
    return content.isEmpty();
}

int FlowTextItem::startHeight(PrintManager &manager)
{
    helper::Scale height;
    // Finished text and an unknown line height count as no room, so the heading check looks on to
    // the next item.
    if (content.isEmpty() || !manager.backend().lineHeight(manager, *this, height))
        return 0;
    return manager.convertUnit(height.value, height.unit);
}

bool FlowTextItem::drawRuns(PageOutput &page, PrintManager &manager, int count, int x, int top, int bottom)
{
    backend::BackendInterface &backend = manager.backend();
    // Each run is measured and moves x to its right edge, where the next one begins; empty runs
    // are skipped without asking the backend.
    const auto run = [&](int from, int to, const QString &runColor) {
        if (from >= to)
            return true;
        const QString text = content.mid(from, to - from);
        helper::Scale width;
        if (!backend.textWidth(manager, *this, text, width))
            return false;
        const int right = x + manager.convertUnit(width.value, width.unit);
        addText(page, manager, x, top, right, bottom, runColor, text);
        x = right;
        return true;
    };

    int at = 0;
    // For the range -1 to 2 and a count of 10, characters 0 to 2 are highlighted and 3 to 9 drawn
    // plain by the final run. Ranges already consumed end below 0 and are skipped.
    for (const Range &range : ranges) {
        if (range.second < at)
            continue;
        if (range.first >= count)
            break;
        const int start = std::max(range.first, at);
        const int end = std::min(range.second + 1, count);
        if (!run(at, start, color) || !run(start, end, manager.highlightColor()))
            return false;
        at = end;
    }
    return run(at, count, color);
}

void FlowTextItem::addText(PageOutput &page, const PrintManager &manager, int left, int top, int right, int bottom,
                           const QString &textColor, const QString &text) const
{
    // Position takes left, bottom, right, top, so bottom comes before top here.
    page.createText(helper::Position(manager.deviceUnit(), left, bottom, right, top), font, textColor, align,
                    helper::VALIGN_TOP, text, false, true);
}

} // namespace flow
} // namespace output
} // namespace print
