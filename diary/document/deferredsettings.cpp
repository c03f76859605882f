#include "diary/document/deferredsettings.h"

#include "diary/document/sharedsettings.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/ui/shownwindowswatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QSettings>

using platform::files::DeferredSideFiles;
using platform::ui::ShownWindowsWatch;

namespace {

// The values stored and not yet written, with the lock that guards them against the write on the worker.
QMap<QString, QVariant> &waiting()
{
    static QMap<QString, QVariant> values;
    return values;
}

QMutex &waitingLock()
{
    static QMutex lock;
    return lock;
}

// A write is handed over that has not yet taken the values.
bool &writeAhead()
{
    static bool handedOver = false;
    return handedOver;
}

// On the worker. A value stored anew meanwhile stays, for the write that comes after this one.
void writeWaiting()
{
    QMap<QString, QVariant> values;
    {
        const QMutexLocker locked(&waitingLock());
        values = waiting();
        writeAhead() = false;
    }
    {
        QSettings settings;
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    }
    const QMutexLocker locked(&waitingLock());
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        if (waiting().value(value.key()) == value.value())
            waiting().remove(value.key());
    }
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
    const QMutexLocker locked(&waitingLock());
    // One write takes every value stored until it runs, beside the window's input: in a home on a network share
    // the write waits for its syncs.
    if (!writeAhead()) {
        writeAhead() = true;
        DeferredSideFiles::add([] { DeferredSideFiles::addOnWorker(writeWaiting); });
    }
    waiting().insert(key, value);
}

QVariant DeferredSettings::value(const QString &key, const QVariant &defaultValue)
{
    {
        const QMutexLocker locked(&waitingLock());
        const auto waitingValue = waiting().constFind(key);
        if (waitingValue != waiting().cend())
            return *waitingValue;
    }
    return SharedSettings::Access()->value(key, defaultValue);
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
