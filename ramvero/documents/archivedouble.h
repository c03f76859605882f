#pragma once

class CArchive;

// Numbers of the document files are stored as their printf "%f" text (six decimals, a decimal
// point) and read back with atof, both in the C locale.
void ArchiveWriteDouble(CArchive &archive, double value);
void ArchiveReadDouble(CArchive &archive, double &value);
