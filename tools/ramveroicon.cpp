// ramvero-icon <folder> <name> <size>...: the calculator's picture as the desktop's icons.

#include "ramvero/app/ramveroresources.h"
#include "tools/programicons.h"

int main(int argc, char **argv)
{
    return ProgramIcons::write(argc, argv, &RamveroResources::ProgramPicture);
}
