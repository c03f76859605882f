#pragma once

#include <QByteArray>
#include <QString>

// The checker's files, all by bare name in the working folder it inherits.
namespace verprobe {

extern const QString ConfigFile;          // "config.txt"
extern const QString VersionsFile;        // "versions.txt"
extern const QString KnownVersionsFile;   // "versions_known.txt"
extern const QString ErrorMarkFile;       // "msg1.txt": no error dialog in start-up mode
extern const QString UpToDateMarkFile;    // "msg2.txt": no up-to-date notice in start-up mode

// True when the file can be read and contains "no messages".
bool HasNoMessagesMark(const QString &markFile);
// Ticked: the file becomes the 11 bytes "no messages"; unticked: it is removed.
void SetNoMessagesMark(const QString &markFile, bool ticked);
// Replaces versions_known.txt with exactly these bytes.
void WriteKnownVersions(const QByteArray &bodyCopy);
void RemoveMarks();

} // namespace verprobe
