#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>

// Input-suggestion lists live in the settings, one group per user-interface language.

// Set by every write of a suggestion list; the exchange of suggestion texts reads and clears it.
extern bool completerListsModified;

// The setting "language", or firstStartLanguage() while it is unset; the overload reads it from settings, which
// must be at their top level.
int languageNumber();
int languageNumber(const QSettings &settings);
// The language before one is chosen: the system locale's when the program has it, else German.
int firstStartLanguage();

// "completer_<language number>", the settings group of the current language's lists, read from settings at
// their top level.
QString completerGroupName(const QSettings &settings);

// Writes one list: regIdx and the array "values" (key "centry") under category/field of the current
// language's group, field "simple" when empty. Entries of an older, longer list beyond the new count stay.
void writeCompleterList(int listIndex, const QString &category, const QString &field, const QStringList &values);

// Writes the array "values" (key "centry") with the entries as they are into the settings' current group; keys
// of a longer array written before stay.
void writeCompleterValues(QSettings &settings, const QStringList &values);

// Replaces the current language's lists by the factory lists and sets the top-level "init". With
// onlyIfMissing nothing happens while the language's group exists, even when all its lists are empty. The
// overload writes into settings, at their top level, which write them out when they sync.
void initCompleterDefaults(bool onlyIfMissing);
void initCompleterDefaults(QSettings &settings, bool onlyIfMissing);

// One stored list as the readers give it. Entries whose simplified text is empty are left out, and so are
// array keys beyond the stored count and entries beyond the last one present (beginReadPresentArray).
struct CompleterList {
    QString category;
    QString field;
    int tableId = -1;
    int columnId = -1;
    bool enabled = true;
    int regIdx = 0;
    QStringList values;
};

// The list category/field of the current language ("simple" for an empty field); regIdx is
// defaultListIndex when none is stored, tableId and columnId -1. The overload reads settings at their top level.
CompleterList readCompleterList(const QString &category, const QString &field, int defaultListIndex);
CompleterList readCompleterList(QSettings &settings, const QString &category, const QString &field,
                                int defaultListIndex);

// Writes list with its numbers into settings at their top level: tableID in its category, enabled, regIdx,
// columnID and the whole array "values" in its field. Entries of an older, longer list go.
void storeCompleterList(QSettings &settings, const CompleterList &list);

// Every list of the current language, categories and their lists in the order the settings give them.
QList<CompleterList> readCompleterLists();
