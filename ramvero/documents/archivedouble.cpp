/*
 * Stores a double in an archive as fixed-point text and parses that text back when reading.
 */
#include "ramvero/documents/archivedouble.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/numbertext.h"

void ArchiveWriteDouble(CArchive &archive, double value)
{
    archive << NumberText::FormatFixed(value);
}

void ArchiveReadDouble(CArchive &archive, double &value)
{
    value = NumberText::Atof(archive.ReadString());
}
