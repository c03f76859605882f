#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What a working copy that a crashed diary left holds beyond its project file, in lines for the box the open shows:
// the reports changed, made or deleted, the project's other data, and the report whose typed fields came back.
class LeftChanges
{
    Q_DECLARE_TR_FUNCTIONS(LeftChanges)

public:
    // Compares the working copy the connection has open with the project file, attached to it for the while and
    // compared column by column where both have a column. typedEntry: the report whose unsubmitted fields the crash
    // journal put back, 0 for none.
    LeftChanges(const QSqlDatabase &connection, const QString &projectFile, int typedEntry);

    // Nothing came back.
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList &lines() const { return m_lines; }

private:
    QStringList m_lines;
};
