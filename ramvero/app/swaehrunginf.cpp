/*
 * Compares currencies and moves them to and from an archive. The format has no field names or
 * lengths of its own, so Read must take the fields in exactly the order in which Write puts them.
 */
#include "ramvero/app/swaehrunginf.h"

#include "platform/mfc-core/carchive.h"
#include "ramvero/documents/archivedouble.h"
#include "ramvero/documents/fieldrange.h"

SWaehrungInf::SWaehrungInf(const CString &name, const CString &title, double faktor, int id, bool statik)
    : m_strName(name), m_strTitle(title), m_dFaktor(faktor), m_nID(id), m_bStatik(statik)
{
}

bool SWaehrungInf::IsEqual(const SWaehrungInf &other) const
{
    return m_strName == other.m_strName && m_strTitle == other.m_strTitle && m_dFaktor == other.m_dFaktor
        && m_nID == other.m_nID && m_bStatik == other.m_bStatik;
}

void SWaehrungInf::Write(CArchive &archive) const
{
    archive << m_strName << m_strTitle;
    ArchiveWriteDouble(archive, m_dFaktor);
    archive << qint32(m_nID) << qint32(m_bStatik ? 1 : 0);
}

void SWaehrungInf::Read(CArchive &archive)
{
    archive >> m_strName >> m_strTitle;
    ArchiveReadDouble(archive, m_dFaktor);
    FieldRange::Check("Faktor der Währung", m_dFaktor);
    qint32 id = 0;
    qint32 statik = 0;
    archive >> id >> statik;
    m_nID = id;
    // Write stores 1 or 0, but any positive number is read as fixed.
    m_bStatik = statik > 0;
}
