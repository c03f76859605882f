/*
 * Converts a model's value by its variant type into a script value. Only the text case depends on
 * the engine: it reads the property that markPrintingEngine sets, and an engine without it counts
 * as not printing.
 */
#include "diary/document/varianttoscriptvalue.h"

#include "diary/document/helpers.h"
#include "diary/document/longtext.h"

#include <QScriptEngine>

namespace {

const char PrintingProperty[] = "printing";

} // namespace

QScriptValue variantToScriptValue(QScriptEngine *engine, const QVariant &value)
{
    if (!engine)
        return QScriptValue();
    // Before the switch, because a null variant may still have a type: a null integer would
    // otherwise reach scripts as 0 and a null text as an empty one.
    if (value.isNull())
        return engine->nullValue();

    switch (value.type()) {
    case QVariant::Bool:
        return QScriptValue(engine, value.toBool());
    // Larger values wrap around: 4294967297, which is 2^32 + 1, arrives as 1.
    case QVariant::Int:
    case QVariant::LongLong:
        // QSQLITE hands integers back as 64-bit values; scripts get them cut to 32 bits.
        return QScriptValue(engine, static_cast<qint32>(value.toLongLong()));
    case QVariant::UInt:
        return QScriptValue(engine, value.toUInt());
    case QVariant::Double:
        return QScriptValue(engine, value.toDouble());
    case QVariant::String:
        return QScriptValue(engine, engine->property(PrintingProperty).toBool() ? LongText::printed(value.toString())
                                                                                 : value.toString());
    case QVariant::Date:
    case QVariant::Time:
    case QVariant::DateTime:
        return QScriptValue(engine, storedForm(value).toString());
    default:
        return QScriptValue(engine, value.toString());
    }
}

void markPrintingEngine(QScriptEngine *engine)
{
    engine->setProperty(PrintingProperty, true);
}
