#pragma once

#include <functional>

namespace platform::files {

// Files a command writes that the user need not wait for, such as the automatic settings backup of a save or
// settings: handed over while the command runs, written in the order handed over, and all of them before the
// program ends. A crash before costs only these files.
class DeferredSideFiles
{
public:
    // Written on the thread that hands it over, once its event loop has gone round again: for a write through
    // objects of that thread.
    static void add(const std::function<void()> &write);

    // Written at once on a worker thread, after the others handed over this way: for a write that needs no object
    // of the thread handing it over, which goes on meanwhile. A slow disk then holds no input.
    static void addOnWorker(const std::function<void()> &write);

    // Writes every file handed over now, and waits for those on the worker.
    static void settle();

    // While one lives, the files handed over to add() wait, such as those a program's start hands over while its
    // own steps go on: once the last goes, they are written as if handed over then.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };
};

} // namespace platform::files
