// baukosten-icon <folder> <name> <size>...: the estimator's picture as the desktop's icons.

#include "baukosten/app/baukostenresources.h"
#include "tools/programicons.h"

int main(int argc, char **argv)
{
    return ProgramIcons::write(argc, argv, &BaukostenResources::ProgramPicture);
}
