#include "platform/files/filegenerations.h"

#include <QFile>

namespace platform::files {

void FileGenerations::shift(const NameOf &nameOf, int newest, int oldest)
{
    QFile::remove(nameOf(oldest));
    for (int generation = oldest - 1; generation >= newest; --generation)
        QFile::rename(nameOf(generation), nameOf(generation + 1));
}

} // namespace platform::files
