#pragma once

namespace platform::system {

// Reads the font configuration and its caches, some of them looked for in the user's home, on a thread of its
// own while the program starts: Qt's first text takes up what it read rather than reading it then, which in a
// home on a network share is a wait for each of the files.
class FontConfigurationPreload
{
public:
    // Starts the reading, once per process.
    static void start();
    // Waits for the reading started to end; returns at once where none was started. Called before the first text:
    // Qt coming first would read the configuration again beside it.
    static void await();
};

} // namespace platform::system
