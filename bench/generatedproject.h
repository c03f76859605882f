#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace bench {

// The state of the reports after the first: finished (locked), or drafts with the numbers the diary gives them,
// as a user leaves them who never finishes a report.
enum class ReportState { Locked, Drafts };

// Saves a project of that many reports at path: the first report made through the document with its rows
// (workforce with time recording, delays, defects, directives, measures, materials, plans, equipment), locked
// so that its companies are frozen, and a photo; the other reports are its rows again, written by SQL in the
// form the document writes them, since making 2.000 reports one by one would take minutes; then every report
// gets texts of its own (work, notes, weather, material, measure: different words and lengths, from a fixed
// seed, the word "Beton" in about a third of the reports); a photo with a picture of its own on every ninth
// report. The pictures are written into pictureFolder first.
void makeProject(const QString &path, int reports, const QString &pictureFolder,
                 ReportState state = ReportState::Locked);

// Makes a project of each size in folder (2.000 and then 8.000 reports unless told), each handed with its report
// count to measure and removed again; their pictures go into a folder inside.
void measureProjects(const QString &folder, const std::function<void(const QString &path, int reports)> &measure,
                     const QVector<int> &sizes = {2000, 8000}, ReportState state = ReportState::Locked);

} // namespace bench
