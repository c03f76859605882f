#pragma once

class QSqlDatabase;

// Bounds every statement of a connection to a project file: one that works on for MaxMilliseconds without handing
// out a row ends as interrupted. A file someone sent may make a query of the diary endless (a recursive view, a
// table of billions of generated rows); the diary's own statements hand out their rows far sooner on any real
// project. Waiting for the disk does not count.
class StatementBound
{
public:
    static constexpr int MaxMilliseconds = 2000;

    static void install(const QSqlDatabase &database);
};
