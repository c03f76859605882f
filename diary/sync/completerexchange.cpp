#include "diary/sync/completerexchange.h"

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
const QString CountSuffix = QStringLiteral("/values/size");
const QString FirstEntrySuffix = QStringLiteral("/values/1/centry");

QString localGroup(int code)
{
    return QStringLiteral("completer_%1").arg(code);
}

QStringList readEntries(QSettings &settings, const QString &listPath)
{
    QStringList entries;
    settings.beginGroup(listPath);
    const int count = settings.beginReadArray(EntriesArray);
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

// Appends the file's list under listPath to the local one; returns the number of file entries, whose keys
// and count key follow the first entry's key in key order.
int mergeList(QSettings &file, QSettings &local, const QString &listPath)
{
    QStringList entries = readEntries(local, listPath);
    const QStringList incoming = readEntries(file, listPath);
    bool appended = false;
    for (const QString &entry : incoming) {
        if (!entries.contains(entry)) {
            entries << entry;
            appended = true;
        }
    }
    if (appended)
        writeEntries(local, listPath, entries);
    return incoming.size();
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
        int skip = 0;
        for (const QString &key : keys) {
            if (!hasLists) {
                local.setValue(key, file.value(key));
            } else if (skip > 0) {
                --skip;
            } else if (key.endsWith(CountSuffix)) {
                // An empty list is only created where the local side has none at all.
                if (file.value(key).toInt() == 0 && local.value(key, -1).toInt() == -1)
                    local.setValue(key, file.value(key));
            } else if (key.endsWith(FirstEntrySuffix)) {
                skip += mergeList(file, local, key.left(key.size() - FirstEntrySuffix.size()));
            } else {
                local.setValue(key, file.value(key));
            }
        }
        local.endGroup();
        file.endGroup();
    }
    local.sync();
}
