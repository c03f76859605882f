/*
 * Gives QSettings calls a success result; set() syncs before asking status(), because setValue()
 * alone only changes memory and a failed write shows up later.
 */
#include "diary/document/cwlsettings.h"

CWlSettings::CWlSettings(QObject *parent)
    : QSettings(parent)
{
}

bool CWlSettings::set(const QString &key, const QVariant &value)
{
    setValue(key, value);
    sync();
    return status() == QSettings::NoError;
}

bool CWlSettings::get(const QString &key, QVariant &out)
{
    out = QVariant();
    if (!contains(key))
        return false;
    const QVariant stored = value(key);
    if (status() != QSettings::NoError)
        return false;
    out = stored;
    return true;
}
