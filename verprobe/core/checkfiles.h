#pragma once

#include <QByteArray>
#include <QString>

// The checker's files, by name in the working folder it inherits; the files it writes go to the user's data folder
// where that folder cannot be written.
namespace verprobe {

extern const QString ConfigFile;          // "config.txt"
extern const QString VersionsFile;        // "versions.txt"
extern const QString KnownVersionsFile;   // "versions_known.txt"
extern const QString ErrorMarkFile;       // "msg1.txt": no error dialog in start-up mode
extern const QString UpToDateMarkFile;    // "msg2.txt": no up-to-date notice in start-up mode

// Where the checker keeps a file it writes (versions_known.txt and the marks).
QString WrittenFilePath(const QString &fileName);
// True when the file can be read and contains "no messages".
bool HasNoMessagesMark(const QString &markFile);
// Ticked: the file becomes the 11 bytes "no messages"; unticked: it is removed.
void SetNoMessagesMark(const QString &markFile, bool ticked);
// Replaces versions_known.txt with exactly these bytes.
void WriteKnownVersions(const QByteArray &bodyCopy);
void RemoveMarks();

} // namespace verprobe
