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
    for (double &price : m_dPreis) {
        archive >> price;
        FieldRange::Check(FieldRange::Amount(price));
    }
}
