#pragma once

namespace platform::shell {

// The side of a child that its starter held (Shell::startHeldChild): it shows its windows only once the starter
// let it go, so that they come over the starter's painted windows rather than under them.
class HeldStart
{
public:
    // Set to "1" for a held child, whose standard input reaches its end once the starter lets it go.
    static constexpr char Variable[] = "WERKLOG_HELD_START";

    // Waits until the starter lets this program go or has ended; at once when it was not held. Later children
    // of this program are not held by it.
    static void waitForRelease();
};

} // namespace platform::shell
