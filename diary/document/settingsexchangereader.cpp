#include "diary/document/settingsexchangereader.h"

#include "diary/document/completerlists.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/document/settingsexchangesections.h"

#include <QDate>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QSettings>

namespace {

int lineToInt(const QString &line)
{
    return line.trimmed().toInt();
}

QVariant asText(const QString &line)
{
    return line;
}

QVariant asInt(const QString &line)
{
    return lineToInt(line);
}

QVariant asDate(const QString &line)
{
    return QDate::fromString(line, Qt::ISODate);
}

// Every entry is followed by a semicolon: the last one closes the list and opens no empty entry, so that an
// empty selection stays empty.
QVariant asList(const QString &line)
{
    QStringList entries = line.split(QLatin1Char(';'));
    if (entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

// Nothing for a line that is no number, and nothing for the language in effect already: a language stored
// without need would no longer follow the system's.
QVariant asLanguage(const QString &line)
{
    bool isNumber = false;
    const int language = line.trimmed().toInt(&isNumber);
    return isNumber && language != languageNumber() ? QVariant(language) : QVariant();
}

// A line of a fixed section as its setting takes it; nothing for a line that leaves the setting as it is.
QVariant lineValue(const SettingsExchangeValue &value, const QString &line)
{
    switch (value.kind) {
    case SettingsExchangeValue::Text:
    case SettingsExchangeValue::Boolean:
        return asText(line);
    case SettingsExchangeValue::Integer:
        return asInt(line);
    case SettingsExchangeValue::Date:
        return asDate(line);
    case SettingsExchangeValue::List:
        return asList(line);
    case SettingsExchangeValue::Language:
        return asLanguage(line);
    }
    return QVariant();
}

// The tokens the reader knows but that open no section where they stand alone.
bool isClosingToken(const QString &token)
{
    return token == QLatin1String(SettingsExchangeTokens::StringEnd)
           || token == QLatin1String(SettingsExchangeTokens::UserTextsEnd)
           || token == QLatin1String(SettingsExchangeTokens::CompleterTextsEnd)
           || token == QLatin1String(SettingsExchangeTokens::GroupEnd);
}

// The suggestion block names its keys from the root of the store; a file made by others may only reach the
// suggestion lists ("completer_<language>/..."), not the rest of the settings.
bool isSuggestionKey(const QString &key)
{
    static const QRegularExpression suggestionKey(QLatin1Char('^') + QLatin1String(SettingsExchangeTokens::CompleterGroup)
                                                  + QLatin1String("\\d+/[^/]"));
    return suggestionKey.match(key).hasMatch();
}

const QString ArrayName = QStringLiteral("/values");
const QString ArrayPart = ArrayName + QLatin1Char('/');
const QString SizeKey = QStringLiteral("/size");

// The entry's number in its list ("<list>/values/<n>/centry"), 0 for a key of no entry; the list in list.
int listEntryNumber(const QString &key, QString *list = nullptr)
{
    const int at = key.lastIndexOf(ArrayPart);
    if (at < 0)
        return 0;
    const int start = at + ArrayPart.size();
    const int end = key.indexOf(QLatin1Char('/'), start);
    if (end < 0)
        return 0;
    if (list)
        *list = key.left(at + ArrayName.size());
    return qMax(0, key.midRef(start, end - start).toInt());
}

} // namespace

// The file's lines, told by LF or CR LF.
class SettingsExchangeReader::Lines
{
public:
    explicit Lines(QString text)
        : m_text(std::move(text))
    {
        if (m_text.startsWith(QChar::ByteOrderMark))
            m_position = 1;
    }

    // The next line, counting it; at the end the attempt is counted too.
    bool next(QString &line)
    {
        ++m_number;
        if (atEnd())
            return false;
        int end = m_text.indexOf(QLatin1Char('\n'), m_position);
        if (end < 0)
            end = m_text.size();
        const int stop = end > m_position && m_text.at(end - 1) == QLatin1Char('\r') ? end - 1 : end;
        line = m_text.mid(m_position, stop - m_position);
        m_position = end + 1;
        return true;
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    int number() const { return m_number; }

private:
    QString m_text;
    int m_position = 0;
    int m_number = 0;
};

bool SettingsExchangeReader::read(QIODevice &device)
{
    *this = SettingsExchangeReader();
    // One byte more than the bound tells a file beyond it, whatever size the device claims.
    const QByteArray bytes = device.read(MaxSettingsExchangeBytes + 1);
    if (bytes.size() > MaxSettingsExchangeBytes)
        return fail(Finding::FileTooLarge, 0);
    Lines lines(QString::fromUtf8(bytes));
    QString line;
    while (!lines.atEnd()) {
        if (!readSettingsLine(lines, line))
            return false;
        const QString token = line.trimmed();
        if (!token.startsWith(QLatin1String(SettingsExchangeTokens::Prefix)) || isClosingToken(token))
            continue;
        bool read = true;
        if (token == QLatin1String(SettingsExchangeTokens::UserTexts))
            read = readPrintTexts(lines);
        else if (token == QLatin1String(SettingsExchangeTokens::CompleterTexts))
            read = readCompleterTexts(lines);
        else if (settingsExchangeSection(token))
            read = readFixedSection(lines, token);
        else
            m_unknownParts.append({Finding::UnknownSection, lines.number(), token});
        if (!read)
            return false;
        m_hasCompanyFormats = m_hasCompanyFormats || token == settingsExchangeCompanyFormatSection().token;
    }
    return true;
}

const SettingsExchangeReader::Finding &SettingsExchangeReader::failure() const
{
    return m_failure;
}

const QVector<SettingsExchangeReader::Finding> &SettingsExchangeReader::unknownParts() const
{
    return m_unknownParts;
}

bool SettingsExchangeReader::hasCompanyFormats() const
{
    return m_hasCompanyFormats;
}

bool SettingsExchangeReader::fail(Finding::Kind kind, int line, const QString &name)
{
    m_failure = {kind, line, name};
    return false;
}

bool SettingsExchangeReader::readSettingsLine(Lines &lines, QString &line)
{
    if (!lines.next(line))
        return fail(Finding::EndOfFile, lines.number());
    if (line.size() > MaxSettingsExchangeTextLength)
        return fail(Finding::TextTooLong, lines.number());
    return true;
}

bool SettingsExchangeReader::readMultiLineString(Lines &lines, QString &text)
{
    const int first = lines.number() + 1;
    QStringList parts;
    int length = -1;
    QString line;
    for (;;) {
        if (!readSettingsLine(lines, line))
            return m_failure.kind == Finding::TextTooLong ? fail(Finding::TextTooLong, first) : false;
        if (line == QLatin1String(SettingsExchangeTokens::StringEnd))
            break;
        length += line.size() + 1;
        if (length > MaxSettingsExchangeTextLength)
            return fail(Finding::TextTooLong, first);
        parts << line;
    }
    text = parts.join(QLatin1Char('\n'));
    return true;
}

bool SettingsExchangeReader::readFixedSection(Lines &lines, const QString &token)
{
    QString line;
    for (const SettingsExchangeValue &value : settingsExchangeSection(token)->values) {
        if (!readSettingsLine(lines, line))
            return false;
        const QVariant converted = lineValue(value, line);
        if (converted.isValid())
            m_values.append({value.key, converted});
    }
    return true;
}

bool SettingsExchangeReader::readPrintTexts(Lines &lines)
{
    QString line;
    while (line != QLatin1String(SettingsExchangeTokens::UserTextsEnd)) {
        if (!readSettingsLine(lines, line))
            return false;
        if (!line.startsWith(QLatin1String(SettingsExchangeTokens::PrintTextsGroup)))
            continue;
        PrintTextGroup group;
        group.group = line;
        if (!readSettingsLine(lines, line))
            return false;
        group.version = lineToInt(line);
        if (!readSettingsLine(lines, group.arrayName) || !readSettingsLine(lines, line))
            return false;
        const int count = qMax(0, lineToInt(line));
        if (count > MaxSettingsArrayEntries)
            return fail(Finding::ListTooLong, lines.number(), group.group);
        for (int i = 0; i < count; ++i) {
            QString centry;
            QString transEntry;
            if (!readMultiLineString(lines, centry) || !readMultiLineString(lines, transEntry))
                return false;
            group.entries.append({centry, transEntry});
        }
        m_printTexts.append(group);
    }
    return true;
}

bool SettingsExchangeReader::readCompleterTexts(Lines &lines)
{
    m_hasCompleterTexts = true;
    QString line;
    if (!readSettingsLine(lines, line))
        return false;
    while (line != QLatin1String(SettingsExchangeTokens::CompleterTextsEnd)) {
        const QString key = line.trimmed();
        const bool keep = isSuggestionKey(key);
        QString list;
        if (keep && listEntryNumber(key, &list) > MaxSettingsArrayEntries)
            return fail(Finding::ListTooLong, lines.number(), list);
        if (!readSettingsLine(lines, line))
            return false;
        const QString type = line.trimmed();
        if (type == QLatin1String(SettingsExchangeTokens::IntType)) {
            if (!readSettingsLine(lines, line))
                return false;
            if (keep)
                m_completerEntries.append({key, lineToInt(line), key.endsWith(SizeKey)});
        } else if (type == QLatin1String(SettingsExchangeTokens::StringType)) {
            QString text;
            if (!readMultiLineString(lines, text))
                return false;
            if (keep)
                m_completerEntries.append({key, text});
        } else if (type == QLatin1String(SettingsExchangeTokens::BoolType)) {
            if (!readSettingsLine(lines, line))
                return false;
            if (keep)
                m_completerEntries.append({key, line.trimmed()});
        } else {
            // How many lines a value of the type has is not known: they are passed over up to the next key of a
            // list or the end of the block.
            m_unknownParts.append({Finding::UnknownType, lines.number(), type});
            do {
                if (!readSettingsLine(lines, line))
                    return false;
            } while (line != QLatin1String(SettingsExchangeTokens::CompleterTextsEnd)
                     && !isSuggestionKey(line.trimmed()));
            continue;
        }
        if (!readSettingsLine(lines, line))
            return false;
    }
    return true;
}

bool SettingsExchangeReader::apply(bool restore) const
{
    QSettings settings;
    QSettings::SettingsMap before;
    for (const QString &key : settings.allKeys())
        before.insert(key, settings.value(key));
    store(settings, restore);
    // One write of the settings file, which replaces it as a whole.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // The file stayed as it was; the program goes on with what it holds.
    settings.clear();
    for (auto value = before.cbegin(); value != before.cend(); ++value)
        settings.setValue(value.key(), value.value());
    return false;
}

void SettingsExchangeReader::store(QSettings &settings, bool restore) const
{
    for (const auto &value : m_values)
        settings.setValue(value.first, value.second);
    for (const PrintTextGroup &group : m_printTexts) {
        settings.beginGroup(group.group);
        settings.setValue(QStringLiteral("version"), group.version);
        // Entries beyond the count that the settings held before stay.
        settings.beginWriteArray(group.arrayName, group.entries.size());
        for (int i = 0; i < group.entries.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue(QStringLiteral("centry"), group.entries.at(i).first);
            settings.setValue(QStringLiteral("transEntry"), group.entries.at(i).second);
        }
        settings.endArray();
        settings.endGroup();
    }
    if (m_hasCompleterTexts)
        storeCompleterEntries(settings, restore);
}

void SettingsExchangeReader::storeCompleterEntries(QSettings &settings, bool restore) const
{
    if (restore)
        removeAllCompleterGroups(settings);
    QHash<QString, int> highest;
    for (const CompleterEntry &entry : m_completerEntries) {
        QString list;
        const int number = entry.isSize ? 0 : listEntryNumber(entry.key, &list);
        if (number > highest.value(list))
            highest[list] = number;
    }
    for (const CompleterEntry &entry : m_completerEntries) {
        if (!entry.isSize) {
            settings.setValue(entry.key, entry.value);
            continue;
        }
        // A size counts only as far as the block brings entries, and of two sizes the larger wins, so that no
        // stored entry drops out of its list.
        const QString array = entry.key.chopped(SizeKey.size());
        const int brought = qMin(entry.value.toInt(), highest.value(array));
        const int stored = beginReadPresentArray(settings, array);
        settings.endArray();
        const int size = qMax(brought, stored);
        if (size != settings.value(entry.key, 0).toInt())
            settings.setValue(entry.key, size);
    }
}

void SettingsExchangeReader::removeCompleterGroup(QSettings &settings, int languageCode)
{
    settings.remove(QLatin1String(SettingsExchangeTokens::CompleterGroup) + QString::number(languageCode));
}

void SettingsExchangeReader::removeAllCompleterGroups(QSettings &settings)
{
    for (int code : settingsExchangeLanguageCodes())
        removeCompleterGroup(settings, code);
}
