#pragma once

#include <QSettings>
#include <QString>

class QIODevice;

// A settings format that keeps the keys as nested XML elements under the root "Settings", one element per
// key part. Names go through a mapping both ways: a number n is the element "value_n", blanks are "_", and
// the two Spanish parts "Nº índice" and "Equipo, máquina" have names of their own. Values come back as text.

// Reads the whole file into map; false on malformed XML (the keys before the error stay in map) with the
// parser's message in xmlSettingsReadError.
bool readXmlSettingsFile(QIODevice &device, QSettings::SettingsMap &map);
// Writes map as one tree, four blanks of indentation per level; always true.
bool writeXmlSettingsFile(QIODevice &device, const QSettings::SettingsMap &map);

// The error of the last read: "<message> at line <n>", empty when it succeeded.
extern QString xmlSettingsReadError;

// The format registered under the extension "xml" with case-sensitive keys; registered on the first call
// only, since a process has room for sixteen custom formats.
QSettings::Format xmlSettingsFormat();
