/*
 * Finds a field's upper limit by comparing its member pointer with the four land and development
 * amounts; any other member gets the smaller quantity limit.
 */
#include "baukosten/model/inputrange.h"

#include "baukosten/model/cbaukostendoc.h"

int InputRange::Largest(int CBaukostenDoc::*member)
{
    using D = CBaukostenDoc;
    for (int D::*amount : {&D::m_nGrundstueck, &D::m_nErschliessung, &D::m_nNonGrundstueck, &D::m_nNonErschliessung}) {
        if (member == amount)
            return largestAmount;
    }
    return largestQuantity;
}

bool InputRange::Holds(int CBaukostenDoc::*member, int value)
{
    return value >= 0 && value <= Largest(member);
}
