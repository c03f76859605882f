#pragma once

#include "bench/generatedproject.h"
#include "bench/probedprogram.h"

#include <QMap>
#include <QString>

// The diary run as its user runs it: the program of the build tree on the X display, watched by the window probe,
// ended by closing its window, so that each run finds what the one before kept (settings, recent files, the
// backups of its saves) and nothing of it runs on beside the next measure.
namespace bench {

// Once the application object exists: the diary's settings store, which the runs inherit, with the user's
// language, German, whose dictionary lies in the build tree.
void setUpDiaryUser();

// The home folder of a new user at folder, as the installation leaves it: the diary's settings hold only the
// language chosen. The variables that give a program that home and its settings and data folders inside.
QMap<QString, QString> newUserHome(const QString &folder);

// The file as its user keeps it once met at its first open: above the size from which the program warns at each
// open (its default), the warning ticked away for this file, as the warning's box offers. Below, as it is.
void keepAsItsUser(const QString &path);

// The number the report list shows for the newest of that many generated reports.
QString newestReportNumber(int reports, ReportState state = ReportState::Locked);

// `vlxdiary <path>`, as from a file manager, until the report list shows the newest report; variables add the
// steps after it (WindowProbe::SearchVariable etc.).
ProbedProgram::Run runWithFile(const QString &path, int reports, QMap<QString, QString> variables = {},
                               ReportState state = ReportState::Locked);

// The diary started without a file, opening path through its recent-file menu once its start has settled.
ProbedProgram::Run runOpeningFromMenu(const QString &path, int reports, ReportState state = ReportState::Locked);

// The diary started without a file.
ProbedProgram::Run runWithoutFile();

// The first start of the diary by a new user, offline, against an empty Qt Widgets app, each run in a fresh home
// inside homes, the app's too, the diary from an installation whose update checker has no mark of a user who
// turned its offline message off, so that it shows its box. Prints three lines, where naming the place of the homes
// (" on a slow share"): until the diary's window is painted (what it paints once the box has taken the focus
// outside the clock); until the box is painted; until the window takes input again once the box is answered (its
// OK clicked as soon as it is painted; the time the answer took outside the clock).
void measureNewUserStart(const QString &homes, int repetitions, const QString &where = QString());

} // namespace bench
