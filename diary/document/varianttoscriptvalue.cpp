#include "diary/document/varianttoscriptvalue.h"

#include <QDate>
#include <QDateTime>
#include <QScriptEngine>
#include <QTime>

QScriptValue variantToScriptValue(QScriptEngine *engine, const QVariant &value)
{
    if (!engine)
        return QScriptValue();
    if (value.isNull())
        return engine->nullValue();

    switch (value.type()) {
    case QVariant::Bool:
        return QScriptValue(engine, value.toBool());
    case QVariant::Int:
    case QVariant::LongLong:
        // QSQLITE hands integers back as 64-bit values; scripts get them cut to 32 bits.
        return QScriptValue(engine, static_cast<qint32>(value.toLongLong()));
    case QVariant::UInt:
        return QScriptValue(engine, value.toUInt());
    case QVariant::Double:
        return QScriptValue(engine, value.toDouble());
    case QVariant::String:
        return QScriptValue(engine, value.toString());
    // Fixed patterns: Qt's ISO form of a date-time may add a time-zone suffix.
    case QVariant::Date:
        return QScriptValue(engine, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QVariant::Time:
        return QScriptValue(engine, value.toTime().toString(QStringLiteral("HH:mm:ss")));
    case QVariant::DateTime:
        return QScriptValue(engine, value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    default:
        return QScriptValue(engine, value.toString());
    }
}
