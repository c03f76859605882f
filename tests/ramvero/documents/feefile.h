/*
 * Produces fee files for tests and reads saved ones back into their parts. A test can fill the
 * parts itself or start from withCosts, then call write; read returns a new set. Record, currency
 * and project texts follow each other in the archive, and both methods must keep to that order.
 */
#pragma once

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cfile.h"
#include "ramvero/app/swaehrunginf.h"
#include "ramvero/documents/cdatahonorar.h"
#include "ramvero/documents/sprojektangaben.h"

#include <QString>

// The parts of a fee file, written and read with the record classes.
struct FeeFile {
    CDataHonorar record;
    SWaehrungInf currency;
    SProjektAngaben project;
    // Set by read alone, so a set built in memory keeps false.
    bool endsAfterProject = false;  // read: nothing follows the project texts

    void write(const QString &path)
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive.WriteObject(record);
        currency.Write(archive);
        project.Write(archive);
        file.Close();
    }

    static FeeFile read(const QString &path)
    {
        CFile file(path, CFile::modeRead);
        CArchive archive(&file, CArchive::load);
        FeeFile parts;
        parts.record.Copy(*archive.ReadObject<CDataHonorar>());
        parts.currency.Read(archive);
        parts.project.Read(archive);
        parts.endsAfterProject = file.GetPosition() == file.GetLength();
        return parts;
    }

    // Building construction and installations with the zone, rate and phases of the example.
    static FeeFile withCosts(double building, double installations, const SWaehrungInf &currency)
    {
        // Builds the parts in memory only; the caller still has to call write to get a file.
        // Fields not assigned here keep their initial values.
        FeeFile file;
        file.record.m_dHonorarzone = 3;
        file.record.m_dHonorarsatz = 50;
        file.record.m_dKostenberechnungBauwerk = building;
        file.record.m_dKostenberechnungTechnik = installations;
        // The nine values add up to 100 (2 + 7 + 15 + 3 + 25 + 10 + 4 + 32 + 2), so changing one
        // alone shifts the total.
        file.record.m_dLeistungsphase = {2, 7, 15, 3, 25, 10, 4, 32, 2};
        file.record.m_dNebenkosten = 1000;
        file.currency = currency;
        file.project.m_strProjekt = "Schule";
        return file;
    }
};
