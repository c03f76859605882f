#pragma once

#include <QString>

class VLXDocument;

// Project files as a crash or a broken disk leaves them, and what they hold.
namespace projectfiles {

// The file opens and passes "PRAGMA integrity_check".
bool isSound(const QString &path);
// The number of reports in the file; -1 when it cannot be read.
int reportsIn(const QString &path);
// The same of the open document.
int openReports();
// A new report, stored in the working copy.
void addReport(VLXDocument &document);
// A picture's worth of bytes in the working copy, so that copying the file takes more than one write.
void addPicture(int bytes);
// Overwrites the page of the file with zeros, as a broken disk or an interrupted copy leaves it; false
// when the file cannot be written.
bool zeroPage(const QString &path, int page);
// The number of pages of the file.
int pageCount(const QString &path);
// A running process of this computer as the boxes name the diary holding a file: "user auf dem Rechner host
// (Prozess pid) seit dem date um time Uhr".
QString holderText(qint64 pid);

} // namespace projectfiles
