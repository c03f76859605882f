#pragma once

class QSettings;
class QString;

// Arrays in the settings as QSettings keeps them: "<name>/size" and the entries "<name>/<n>/<key>". Their
// sizes also come from files made by others (settings exchange files, the suggestion texts of the Dropbox
// app folder), so a reader takes a size only as far as entries are there.

// Entries beyond this are left out of any list read from the settings.
constexpr int MaxSettingsArrayEntries = 10000;

// Begins reading the array name below the current group, as QSettings::beginReadArray does, and returns how
// many entries to read: the stored size, but no more than the highest entry present and
// MaxSettingsArrayEntries. End with QSettings::endArray().
int beginReadPresentArray(QSettings &settings, const QString &name);
