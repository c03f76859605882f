#pragma once

#include <QByteArray>

// An SQLite file system for a connection that reads a file through once, as the check of its pages does: it reads
// the main file in large blocks and serves SQLite's page-sized reads from the last blocks read, so that a check on a
// network share costs a few large reads instead of one call per page. Everything else is the system's as it is.
class ReadAheadVfs
{
public:
    // The name for a connection's URI (vfs=...), over the system's file system with record locks or without.
    static QByteArray name(bool recordLocks);
};
