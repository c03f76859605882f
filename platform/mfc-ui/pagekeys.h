#pragma once

class QKeyEvent;
struct MSG;

// The keys that switch the pages of a tab strip or a property sheet wherever the focus is on it,
// as Windows has them: Ctrl+Tab and Ctrl+PageDown the next page, Ctrl+Shift+Tab and Ctrl+PageUp
// the one before. No control changes its value on them, so no page key changes an input.
class PageKeys
{
public:
    // +1 for the next page, -1 for the one before, 0 for any other key or message.
    static int Step(const QKeyEvent &key);
    static int Step(const MSG &message);
    // The page `step` pages away from `current`, round the ends.
    static int Neighbour(int current, int step, int count);
};
