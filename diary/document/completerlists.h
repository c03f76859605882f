#pragma once

#include <QString>
#include <QStringList>

// Input-suggestion lists live in the settings, one group per user-interface language.

// Set by every write of a suggestion list; the exchange of suggestion texts reads and clears it.
extern bool completerListsModified;

// The setting "language", or the system locale's language number while it is unset.
int languageNumber();

// "completer_<language number>", the settings group of the current language's lists.
QString completerGroupName();

// Writes one list: regIdx and the array "values" (key "centry") under category/field of the current
// language's group, field "simple" when empty. Entries of an older, longer list beyond the new count stay.
void writeCompleterList(int listIndex, const QString &category, const QString &field, const QStringList &values);
