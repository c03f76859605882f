#pragma once

class QSettings;

// The input-suggestion lists of every language between the local settings (groups "completer_<code>")
// and an exchange file that holds one group per language ("German", "English", ...).
class CompleterExchange
{
public:
    // Replaces the file's keys by the local groups' keys; a language without local keys gets no group.
    static void exportTexts(QSettings &local, QSettings &file);

    // Merges the file into the local lists: a local list keeps its entries and their order and gains the
    // file's missing entries at its end; the other keys take the file's values. A language without any
    // local list takes the file's group whole. Nothing local is removed. A list of the file counts only as
    // far as its entries are there, and without empty entries; a merged list keeps within the settings' cap
    // (MaxSettingsArrayEntries).
    static void importTexts(QSettings &file, QSettings &local);
};
