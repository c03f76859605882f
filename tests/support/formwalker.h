#pragma once

#include <QStringList>

class QWidget;

namespace tests {

// Walks a shown window and lists every text it paints that does not show whole: a label, button, check box, group
// title, header section, field value or combo box text drawn beyond the room its widget gives it (the painter's
// clip, the widget, the parents that hold it, a field or button lying over it) or shortened with "…", a label that
// paints only some of its words, and a closed combo box whose edit shows its text scrolled, not from its first
// character. Every page of each tab widget is walked. Cells of item views, which scroll, count only when shortened;
// the contents of text edits are left out; the tabs of a tab bar that scrolls have the room of their tab. A column
// of an item view (unless hidden or without width) counts when it is narrower than its header's text or lies out of
// view: scrolled out to the left, or beyond the view's edge without a scroll bar that reaches it.
class FormWalker
{
public:
    // One line per cut text or column of the shown window, naming the widget, the text and the room; empty when
    // every text shows whole.
    static QStringList cutTexts(QWidget *window);
    // Shows the window at its default size, then at its minimum size (the one it has set, else its layout's),
    // and lists the cut texts of both, each line starting with the size; the window is hidden again at its
    // default size afterwards.
    static QStringList cutTextsAtDefaultAndMinimumSize(QWidget *window);
    // Writes each cut text into the test's log; true when there is none.
    static bool reportCuts(const QStringList &cuts);
    // Turns the wheel over every combo box, spin box, slider and tab bar of the shown window (on every page of each
    // tab widget) that has not the keyboard focus, as a person moving the pointer over a form does; one line per
    // control whose value the wheel changed.
    static QStringList turnedByWheelWithoutFocus(QWidget *window);
    // Chooses the widest entry of every combo box of the window, as a program would (no activation), so that a walk
    // shows whether each box has room for it.
    static void showWidestEntries(QWidget *window);
};

} // namespace tests
