#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class QSettings;
class QTextStream;

// Settings exchange files (*.sxf): a fixed selection of the user settings as UTF-8 text, one item a line.

// The user-interface languages whose printout texts and suggestion lists travel, in file order.
const QVector<int> &settingsExchangeLanguageCodes();

// Every section of a settings exchange file, as the settings are now.
QByteArray settingsExchangeContent();

// Writes every section to path, replacing the file as a whole. False for an empty path and, with the system's
// reason, when the file cannot be written; the old file then stays as it was.
bool writeSettingsExchangeFile(const QString &path, QString *reason = nullptr);

// The group "printTexts_<languageCode>": name, version, "values", count and each entry's two texts;
// nothing when the group is empty. Read from settings, at their top level.
void writePrintTextsSettings(QTextStream &out, QSettings &settings, int languageCode);

// Every key below "completer_<languageCode>" with its type name and value: "int" for the lists' integer keys
// (sizes, "init", "tableID", "regIdx", "columnID"), "QString" closed by "$VLX$StringEnd" for the rest; nothing
// when the group is empty. Read from settings, at their top level.
void writeCompleterSettings(QTextStream &out, QSettings &settings, int languageCode);
