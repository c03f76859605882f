#include "diary/sync/completerexchange.h"

#include "diary/document/settingsarrays.h"

#include <QSet>
#include <QSettings>
#include <QStringList>

namespace {

struct ExchangedLanguage {
    int code;
    const char *group;
};

// In ascending code order.
const ExchangedLanguage ExchangedLanguages[] = {
    {31, "English"}, {36, "Finnish"}, {42, "German"}, {43, "Greek"},
    {51, "USA"},     {95, "Romanian"}, {96, "Russian"}, {111, "Spanish"},
};

const QString EntriesArray = QStringLiteral("values");
const QString EntryKey = QStringLiteral("centry");
const QString ArrayPart = QStringLiteral("/values/");

QString localGroup(int code)
{
    return QStringLiteral("completer_%1").arg(code);
}

QStringList readEntries(QSettings &settings, const QString &listPath)
{
    QStringList entries;
    settings.beginGroup(listPath);
    const int count = beginReadPresentArray(settings, EntriesArray);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        entries << settings.value(EntryKey).toString();
    }
    settings.endArray();
    settings.endGroup();
    return entries;
}

void writeEntries(QSettings &settings, const QString &listPath, const QStringList &entries)
{
    settings.beginGroup(listPath);
    settings.beginWriteArray(EntriesArray, entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(EntryKey, entries.at(i));
    }
    settings.endArray();
    settings.endGroup();
}

// An empty entry is no suggestion; a gap in a file's numbering reads as one.
QStringList withoutEmpty(QStringList entries)
{
    entries.removeAll(QString());
    return entries;
}

// Appends the file's entries missing from the local list under listPath, as far as the list has room.
void mergeList(const QStringList &incoming, QSettings &local, const QString &listPath)
{
    QStringList entries = readEntries(local, listPath);
    QSet<QString> present(entries.cbegin(), entries.cend());
    bool appended = false;
    for (const QString &entry : incoming) {
        if (entries.size() >= MaxSettingsArrayEntries)
            break;
        if (!present.contains(entry)) {
            entries << entry;
            present.insert(entry);
            appended = true;
        }
    }
    if (appended)
        writeEntries(local, listPath, entries);
}

} // namespace

void CompleterExchange::exportTexts(QSettings &local, QSettings &file)
{
    file.clear();
    for (const ExchangedLanguage &language : ExchangedLanguages) {
        local.beginGroup(localGroup(language.code));
        const QStringList keys = local.allKeys();
        for (const QString &key : keys)
            file.setValue(QLatin1String(language.group) + QLatin1Char('/') + key, local.value(key));
        local.endGroup();
    }
}

void CompleterExchange::importTexts(QSettings &file, QSettings &local)
{
    for (const ExchangedLanguage &language : ExchangedLanguages) {
        file.beginGroup(QLatin1String(language.group));
        const QStringList keys = file.allKeys();
        local.beginGroup(localGroup(language.code));
        const bool hasLists = !local.childGroups().isEmpty();
        // The keys of a list's entries and size follow one another in key order; the first of them takes
        // the whole list, as far as its entries are there, and the others are passed over.
        QString takenArray;
        for (const QString &key : keys) {
            if (!takenArray.isEmpty() && key.startsWith(takenArray))
                continue;
            const int at = key.lastIndexOf(ArrayPart);
            if (at < 0) {
                local.setValue(key, file.value(key));
                continue;
            }
            const QString listPath = key.left(at);
            takenArray = listPath + ArrayPart;
            const QStringList incoming = withoutEmpty(readEntries(file, listPath));
            // An empty list is only created where the local side has none at all.
            if (!hasLists || (incoming.isEmpty() && !local.contains(takenArray + QLatin1String("size"))))
                writeEntries(local, listPath, incoming);
            else
                mergeList(incoming, local, listPath);
        }
        local.endGroup();
        file.endGroup();
    }
    local.sync();
}
