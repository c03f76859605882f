#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlDatabase;

// Whether the diary's tables in a file are tables. A file someone sent may hold a view, a virtual table or an
// index under the name of one of them, which every query of the diary would then run instead: such a file is no
// project of the diary. Only the catalogue is read, never the object itself.
class DiaryTableCheck
{
    Q_DECLARE_TR_FUNCTIONS(DiaryTableCheck)

public:
    // The first object that takes a diary table's name without being a table of rows, named for a box ("die
    // Sicht „company“"); empty when there is none or the catalogue cannot be read.
    static QString impostor(const QSqlDatabase &database);
    // Why a file holding the impostor is not opened, to follow "could not be opened: ".
    static QString refusal(const QString &impostor);
};
