/*
 * Compares and stores the four project texts. Write and Read must keep the same order, because no
 * name is stored with a text to match it by.
 */
#include "ramvero/documents/sprojektangaben.h"

#include "platform/mfc-core/carchive.h"

bool SProjektAngaben::IsEqual(const SProjektAngaben &other) const
{
    return m_strProjekt == other.m_strProjekt && m_strStrasse == other.m_strStrasse && m_strOrt == other.m_strOrt
        && m_strDatum == other.m_strDatum;
}

void SProjektAngaben::Write(CArchive &archive) const
{
    archive << m_strProjekt << m_strStrasse << m_strOrt << m_strDatum;
}

void SProjektAngaben::Read(CArchive &archive)
{
    archive >> m_strProjekt >> m_strStrasse >> m_strOrt >> m_strDatum;
}
