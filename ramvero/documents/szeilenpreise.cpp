/*
 * Stores the four row prices as plain doubles, row A first. Read checks each price on arrival and
 * throws with its row's name, leaving the rows before it already replaced.
 */
#include "ramvero/documents/szeilenpreise.h"

#include "platform/mfc-core/carchive.h"
#include "ramvero/documents/fieldrange.h"

void SZeilenPreise::Write(CArchive &archive) const
{
    for (double price : m_dPreis)
        archive << price;
}

void SZeilenPreise::Read(CArchive &archive)
{
    const char *const fields[] = {"Baupreis der Nutzung A", "Baupreis der Nutzung B", "Baupreis der Nutzung C",
                                  "Baupreis der Nutzung D"};
    for (std::size_t row = 0; row < m_dPreis.size(); ++row) {
        archive >> m_dPreis[row];
        FieldRange::Check(fields[row], m_dPreis[row]);
    }
}
