#include "diary/document/settingsarrays.h"

#include <QSettings>
#include <QStringList>

int beginReadPresentArray(QSettings &settings, const QString &name)
{
    const int stored = settings.beginReadArray(name);
    int highest = 0;
    // Entries are groups named by their number from 1; reading the names costs what the entries cost,
    // whatever the stored size says.
    const QStringList entries = settings.childGroups();
    for (const QString &entry : entries) {
        bool isNumber = false;
        const int number = entry.toInt(&isNumber);
        if (isNumber && number > highest && number <= stored)
            highest = number;
    }
    return qMin(highest, MaxSettingsArrayEntries);
}
