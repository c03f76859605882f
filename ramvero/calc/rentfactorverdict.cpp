/*
 * Sorts a rent factor into one of five verdicts.
 */
#include "ramvero/calc/rentfactorverdict.h"

CString RentFactorVerdict(double rentFactor)
{
    if (rentFactor <= 6 || rentFactor > 25)
        return "nicht zu beurteilen. Prüfen Sie bitte die Eingabendaten.";
    // The tests run upwards and include their upper bound: 10 still gets this verdict, 11 the
    // next. Reordering them would change the result.
    if (rentFactor <= 10)
        return "sehr vielversprechend!";
    if (rentFactor <= 13)
        return "durchaus positiv zu bewerten. Nehmen Sie nun genauere Berechnungen vor.";
    if (rentFactor <= 16)
        return "nicht uninteressant und sollte auf Optimierungsmöglichkeiten überprüft werden.";
    return "nicht besonders aussichtsreich. Denken Sie über grundlegende Maßnahmen zur Optimierung nach.";
}
