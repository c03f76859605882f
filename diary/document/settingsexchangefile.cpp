/*
 * Writes the settings as UTF-8 text, one item after another, for exchange through a file.
 * settingsExchangeContent() builds the whole text in memory in a fixed order: the leading
 * sections, the print texts and the suggestion lists of each language code, then the company
 * format. writeSettingsExchangeFile() hands the finished text to the file replacement. One
 * QSettings object passes through all writers, so each function that enters a group has to leave
 * it again before it returns.
 */
#include "diary/document/settingsexchangefile.h"

#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/settingsexchangesections.h"
#include "platform/files/filewrite.h"

#include <QDate>
#include <QSettings>
#include <QTextStream>

namespace {

// The INI store gives every value back as text: the integer keys of the suggestion lists are told by name, so
// that a reader can take the larger of two array sizes.
bool isIntegerListKey(const QString &key, const QString &text)
{
    static const QStringList integerKeys = {QStringLiteral("init"), QStringLiteral("tableID"),
                                            QStringLiteral("regIdx"), QStringLiteral("columnID"),
                                            QStringLiteral("size")};
    bool isNumber = false;
    text.toInt(&isNumber);
    // Both tests must hold. "list/1/tableID" with "12" is an integer, while "list/1/text" with
    // "12" stays a string, as does a "size" that is not a number.
    return isNumber && integerKeys.contains(key.section(QLatin1Char('/'), -1));
}

void line(QTextStream &out, const QString &text)
{
    out << text << '\n';
}

void textLine(QTextStream &out, const QSettings &settings, const QString &key)
{
    line(out, settings.value(key).toString());
}

// The line of one setting of a fixed section.
QString valueLine(const QSettings &settings, const SettingsExchangeValue &value)
{
    switch (value.kind) {
    case SettingsExchangeValue::Text:
        return settings.value(value.key, value.fallback).toString();
    case SettingsExchangeValue::Integer:
        return QString::number(settings.value(value.key, value.fallback).toInt());
    case SettingsExchangeValue::Boolean:
        return settings.value(value.key, false).toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case SettingsExchangeValue::Date:
        // A missing or invalid date gives an empty line, so the values after it keep their places.
        return settings.value(value.key).toDate().toString(Qt::ISODate);
    case SettingsExchangeValue::List: {
        QString entries;
        // Every entry is followed by a semicolon, the last one too: "a" and "b" give "a;b;", and
        // an empty list gives an empty line.
        for (const QString &entry : settings.value(value.key).toStringList())
            entries += entry + QLatin1Char(';');
        return entries;
    }
    case SettingsExchangeValue::Language:
        // The language in effect, also while none is stored: an empty line would read back as no language.
        return QString::number(languageNumber(settings));
    }
    return QString();
}

void writeSection(QTextStream &out, const QSettings &settings, const SettingsExchangeSection &section)
{
    line(out, section.token);
    // No key is written, so a value is known only by its place after the token. Changing the order
    // in a section changes the file format.
    for (const SettingsExchangeValue &value : section.values)
        line(out, valueLine(settings, value));
}

} // namespace

const QVector<int> &settingsExchangeLanguageCodes()
{
    // Both the print texts and the suggestion lists go through this list; settings stored under a
    // code that is not in it are not exported.
    static const QVector<int> codes = {42, 31, 111, 95, 53, 54, 55, 51, 43, 96, 36};
    return codes;
}

QByteArray settingsExchangeContent()
{
    QByteArray content;
    QTextStream out(&content, QIODevice::WriteOnly);
    // Set before the first write, since the stream would otherwise encode in the system's locale
    // and could lose characters.
    out.setCodec("UTF-8");
    // One settings object for all sections: each made anew would look for the settings files again.
    QSettings settings;

    for (const SettingsExchangeSection &section : settingsExchangeLeadingSections())
        writeSection(out, settings, section);

    line(out, QLatin1String(SettingsExchangeTokens::UserTexts));
    for (int code : settingsExchangeLanguageCodes())
        writePrintTextsSettings(out, settings, code);
    line(out, QLatin1String(SettingsExchangeTokens::UserTextsEnd));

    line(out, QLatin1String(SettingsExchangeTokens::CompleterTexts));
    for (int code : settingsExchangeLanguageCodes())
        writeCompleterSettings(out, settings, code);
    line(out, QLatin1String(SettingsExchangeTokens::CompleterTextsEnd));

    writeSection(out, settings, settingsExchangeCompanyFormatSection());

    // The stream buffers its output; without the flush the end of the text could be missing from
    // content.
    out.flush();
    return content;
}

bool writeSettingsExchangeFile(const QString &path, QString *reason)
{
    // An empty path returns false before any content is built, and reason is then left untouched.
    return !path.isEmpty() && platform::files::FileWrite::replace(path, settingsExchangeContent(), reason);
}

void writePrintTextsSettings(QTextStream &out, QSettings &settings, int languageCode)
{
    const QString group = QLatin1String(SettingsExchangeTokens::PrintTextsGroup) + QString::number(languageCode);
    settings.beginGroup(group);
    // A language without stored texts leaves no trace in the output. The group still has to be
    // closed, or the next language would be looked up inside it.
    if (settings.allKeys().isEmpty()) {
        settings.endGroup();
        return;
    }
    line(out, group);
    line(out, QString::number(settings.value(QStringLiteral("version"), -1).toInt()));
    line(out, QStringLiteral("values"));
    // The count written is the number of entries that follow, not the stored size: with a size of
    // 5 but entries only up to 3, it is 3.
    const int count = beginReadPresentArray(settings, QStringLiteral("values"));
    line(out, QString::number(count));
    for (int i = 0; i < count; ++i) {
        // The index starts at 0 but the stored groups at 1, so i = 0 reads "values/1/centry".
        settings.setArrayIndex(i);
        textLine(out, settings, QStringLiteral("centry"));
        // A text may contain line breaks and run over several lines, so a marker shows where it
        // ends.
        line(out, QLatin1String(SettingsExchangeTokens::StringEnd));
        textLine(out, settings, QStringLiteral("transEntry"));
        line(out, QLatin1String(SettingsExchangeTokens::StringEnd));
    }
    // The array was opened inside the group, so it is closed first.
    settings.endArray();
    settings.endGroup();
    line(out, QLatin1String(SettingsExchangeTokens::GroupEnd));
}

void writeCompleterSettings(QTextStream &out, QSettings &settings, int languageCode)
{
    const QString group = QLatin1String(SettingsExchangeTokens::CompleterGroup) + QString::number(languageCode);
    settings.beginGroup(group);
    // allKeys() also returns the keys of nested groups, relative to this one, so array entries and
    // sizes come out as ordinary keys. A language without any writes nothing.
    for (const QString &key : settings.allKeys()) {
        const QString text = settings.value(key).toString();
        line(out, group + QLatin1Char('/') + key);
        if (isIntegerListKey(key, text)) {
            // A number fits on one line and needs no end marker, unlike the strings below.
            line(out, QLatin1String(SettingsExchangeTokens::IntType));
            line(out, text);
        } else {
            line(out, QLatin1String(SettingsExchangeTokens::StringType));
            line(out, text);
            line(out, QLatin1String(SettingsExchangeTokens::StringEnd));
        }
    }
    settings.endGroup();
}
