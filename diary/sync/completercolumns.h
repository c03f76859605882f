#pragma once

#include <QStringList>

// The table columns whose input-suggestion lists are registered for a table model, by the model's category
// number: the editor register the lists belong to and the column names in table order.
class CompleterColumns
{
public:
    int registerIndex = 0;
    QStringList columns;   // empty for categories without suggestion lists

    static CompleterColumns ofCategory(int category);
};
