#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace tests {

// Walks the focus chain of a shown window as a person working by keys does: presses Tab, through the window
// system's way into the program, until the focus comes back to where it started, then Backtab the same way round.
// It does so in the window as shown and once more for every other page of each tab widget, and in the states the
// caller adds. It reports:
// - every enabled input (field, box, button, slider, list or table that takes the focus by Tab), and every control
//   the caller names clickable, that Tab or Backtab never reached;
// - every control that Tab or Backtab does not leave (a text edit taking it as a character, a table going round
//   its cells), after which the walk goes on from the next control;
// - every focused control that is not in view: hidden by a parent that does not scroll it into view, or lying
//   off the screen's available area; for a table its current cell, for a text of several lines its cursor;
// - every dialog, box and popup that a key opened (they are closed again: dialogs rejected, popups closed);
// - every input whose value, or whose table's contents, one whole round changed, and whether the caller's data
//   changed;
// - the first key after which the caller's check says the document is marked changed.
class KeyboardWalker
{
public:
    struct Findings {
        QStringList unreached;
        QStringList trapped;
        QStringList outOfView;
        QStringList opened;
        QStringList changed;
        QStringList marked;

        // Every finding, each line starting with its kind.
        QStringList all() const;
        bool isClean() const { return all().isEmpty(); }
    };

    explicit KeyboardWalker(QWidget *window);

    // A text of the data behind the window (a file's rows, say), taken before and after the walk.
    void setDataSnapshot(std::function<QString()> snapshot);
    // Whether the document counts as changed; asked before the walk and after every key.
    void setMarkCheck(std::function<bool()> isMarked);
    // A further state of the window to walk, which enter brings about (a page of a tab strip the walker does not
    // know, say). The window is walked in it after the states it finds itself.
    void addState(const QString &name, std::function<void()> enter);
    // Which controls take a click that opens something although they are no input (a picture that opens a dialog,
    // say): each shown and enabled one is expected to be reached as an input is.
    void setClickableCheck(std::function<bool(const QWidget *)> isClickable);
    // At most this many keys per direction and state before the walk counts as not coming round; 3000 by default.
    void setKeyLimit(int keys);

    // Walks every state; the window must be shown. Afterwards every tab widget shows its page of before.
    Findings walk();
    // Writes each finding into the test's log; true when there is none.
    static bool report(const Findings &findings);
    // The widget as a finding names it: its class, object name and text, and its nearest named parent.
    static QString describe(const QWidget *widget);

private:
    struct State {
        QString name;
        std::function<void()> enter;
    };
    class Walk;

    QPointer<QWidget> m_window;
    std::function<QString()> m_dataSnapshot;
    std::function<bool()> m_isMarked;
    std::function<bool(const QWidget *)> m_isClickable;
    QVector<State> m_addedStates;
    int m_keyLimit = 3000;
};

} // namespace tests
