#pragma once

#include <QScriptValue>
#include <QVariant>

class QScriptEngine;

// The one rule by which values read from the document's models reach scripts: null stays null, numbers and
// booleans stay themselves (integers as 32-bit values), dates and times become ISO 8601 text and every other
// type its text; in an engine marked as printing, a long text comes as a printout shows it. An invalid script value
// without an engine.
QScriptValue variantToScriptValue(QScriptEngine *engine, const QVariant &value);
// Marks the engine of a print run: its scripts lay out what they read.
void markPrintingEngine(QScriptEngine *engine);
