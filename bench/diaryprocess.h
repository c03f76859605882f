#pragma once

#include <functional>

namespace bench {

// Runs the diary's start-up and event loop in this process as its main() does, the boxes answered on the
// console and the update checker stood in for by a program that ends at once; atStart is called before the
// start-up, to schedule what the process measures. Registers no resources: the caller's main() does.
int runDiary(int argc, char **argv, const std::function<void()> &atStart);

} // namespace bench
