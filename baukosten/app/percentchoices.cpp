/*
 * Holds the fixed choices as display text with decimal comma and percent sign, in rising order
 * from zero.
 */
#include "baukosten/app/percentchoices.h"

QStringList PercentChoices::Makler()
{
    return {"0,0 %", "2,0 %", "2,5 %", "3,0 %", "3,5 %", "4,0 %", "4,5 %", "5,0 %", "5,5 %", "6,0 %", "6,5 %"};
}

QStringList PercentChoices::Notar()
{
    return {"0,0 %", "0,2 %", "0,4 %", "0,6 %", "0,8 %", "1,0 %", "1,2 %", "1,4 %", "1,5 %", "1,6 %", "1,8 %", "2,0 %"};
}
