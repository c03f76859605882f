#include "diary/document/deferredsettings.h"

#include "platform/files/deferredsidefiles.h"

#include <QMap>
#include <QSettings>

using platform::files::DeferredSideFiles;

namespace {

QMap<QString, QVariant> &waiting()
{
    static QMap<QString, QVariant> values;
    return values;
}

void writeWaiting()
{
    QSettings settings;
    for (auto value = waiting().cbegin(); value != waiting().cend(); ++value)
        settings.setValue(value.key(), value.value());
    waiting().clear();
}

} // namespace

void DeferredSettings::setValue(const QString &key, const QVariant &value)
{
    // One write takes every value stored until it runs.
    if (waiting().isEmpty())
        DeferredSideFiles::add(writeWaiting);
    waiting().insert(key, value);
}

QVariant DeferredSettings::value(const QString &key, const QVariant &defaultValue)
{
    const auto waitingValue = waiting().constFind(key);
    return waitingValue != waiting().cend() ? *waitingValue : QSettings().value(key, defaultValue);
}
