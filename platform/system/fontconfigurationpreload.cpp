#include "platform/system/fontconfigurationpreload.h"

#include "platform/system/threadplacement.h"

#include <fontconfig/fontconfig.h>

#include <future>

namespace platform::system {

namespace {

// Waited for at the latest when the process ends.
std::future<void> &reading()
{
    static std::future<void> read;
    return read;
}

} // namespace

void FontConfigurationPreload::start()
{
    if (reading().valid())
        return;
    // The library keeps the first configuration made as its current one, whichever thread made it.
    reading() = std::async(std::launch::async, [starter = ThreadPlacement::processor()] {
        ThreadPlacement::leaveStartingProcessor(starter);
        FcInit();
    });
}

void FontConfigurationPreload::await()
{
    if (reading().valid())
        reading().wait();
}

} // namespace platform::system
