#include "diary/document/deferredsettings.h"

#include "diary/document/sharedsettings.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/ui/shownwindowswatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QPointer>
#include <QSettings>

using platform::files::DeferredSideFiles;
using platform::ui::ShownWindowsWatch;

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

// Written beside the window's input: in a home on a network share the write waits for its syncs. A settings object
// of the same file writes what every object of the process stored in it; settings, which stored them, then have
// nothing left to write when they go.
void writeOnWorker(const QPointer<QSettings> &settings)
{
    DeferredSideFiles::addOnWorker([settings, file = settings->fileName(), format = settings->format()] {
        { QSettings written(file, format); }
        QMetaObject::invokeMethod(QCoreApplication::instance(), [settings] { delete settings; }, Qt::QueuedConnection);
    });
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
    return waitingValue != waiting().cend() ? *waitingValue : SharedSettings::Access()->value(key, defaultValue);
}

void DeferredSettings::writeLater(QSettings *settings)
{
    // Settings with changes ask the event loop to write them; the deleted object writes them instead. The wait
    // for the window's input counts from its first paint, as the window is made meanwhile.
    QCoreApplication::removePostedEvents(settings, QEvent::UpdateRequest);
    new ShownWindowsWatch([settings = QPointer<QSettings>(settings)] {
        DeferredSideFiles::add([settings] {
            if (settings)
                writeOnWorker(settings);
        });
    });
}
