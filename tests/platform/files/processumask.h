#pragma once

#include <QString>

#include <sys/types.h>

namespace tests {

// The process's umask set to a value while it lives.
class ProcessUmask
{
public:
    explicit ProcessUmask(mode_t mask);
    ~ProcessUmask();
    ProcessUmask(const ProcessUmask &) = delete;
    ProcessUmask &operator=(const ProcessUmask &) = delete;

    // The permission bits of a file (as ls shows them, 0644 say); 0 when it is missing.
    static mode_t permissionsOf(const QString &path);
    // The column "umask" of a _data() table with the usual umask 022 and the private 077.
    static void addUmaskRows();

private:
    mode_t m_previous;
};

} // namespace tests
