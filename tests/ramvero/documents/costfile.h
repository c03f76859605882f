/*
 * Builds a cost-estimate file from values set in a test, or takes a saved one apart so that its
 * parts can be compared. Both directions go through one archive in the same fixed order: record,
 * currency, project texts, prices. A change to the sequence in one method needs the same change in
 * the other.
 */
#pragma once

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cfile.h"
#include "ramvero/app/swaehrunginf.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/documents/sprojektangaben.h"
#include "ramvero/documents/szeilenpreise.h"

#include <QString>

// The parts of a cost-estimate file, written and read with the record classes.
struct CostFile {
    CDataBaukosten record;
    SWaehrungInf currency;
    SProjektAngaben project;
    SZeilenPreise prices;
    // Set by read alone; write ignores it.
    bool endsAfterPrices = false;  // read: nothing follows the four prices

    void write(const QString &path)
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive.WriteObject(record);
        currency.Write(archive);
        project.Write(archive);
        prices.Write(archive);
        file.Close();
    }

    static CostFile read(const QString &path)
    {
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        CostFile parts;
        // The archive hands back an object of its own by pointer, so its contents are copied into
        // the member.
        parts.record.Copy(*archive.ReadObject<CDataBaukosten>());
        parts.currency.Read(archive);
        parts.project.Read(archive);
        parts.prices.Read(archive);
        parts.endsAfterPrices = file.GetPosition() == file.GetLength();
        return parts;
    }
};
