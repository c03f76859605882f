/*
 * Stores a list of texts as a QSettings array and reads it back, both relative to the group the
 * caller has open.
 */
#include "tests/diary/sync/completerlistfixture.h"

#include <QSettings>

namespace completerlistfixture {

void writeList(QSettings &settings, const QString &listPath, const QStringList &entries)
{
    // Passing the size writes "values/size" even for an empty list. Array index 0 becomes the key
    // "values/1".
    settings.beginWriteArray(listPath + QStringLiteral("/values"), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), entries.at(i));
    }
    settings.endArray();
}

QStringList readList(QSettings &settings, const QString &listPath)
{
    QStringList entries;
    // A missing array counts 0 entries, so it reads like an empty one.
    const int count = settings.beginReadArray(listPath + QStringLiteral("/values"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        entries << settings.value(QStringLiteral("centry")).toString();
    }
    settings.endArray();
    return entries;
}

} // namespace completerlistfixture
