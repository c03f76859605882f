#pragma once

#include <QStringList>

// The percentages the broker and notary lists offer, on the quick page and on the page of the
// non-building costs alike.
class PercentChoices
{
public:
    static QStringList Makler();
    static QStringList Notar();
};
