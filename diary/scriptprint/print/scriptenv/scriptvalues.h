#pragma once

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/helper/scale.h"

#include <QColor>

#include <initializer_list>
#include <utility>

class QScriptEngine;
class QScriptValue;

namespace print {
namespace scriptenv {

// The script's number rounded to the nearest integer, held within the integer range; 0 for no number.
int toInteger(const QScriptValue &value);
// [unit, value]; any other length gives [UNIT_UNDEFINED, 0].
helper::Scale toScale(const QScriptValue &list);
// [unit, left, top, right, bottom]; any other length gives the empty rectangle in UNIT_UNDEFINED.
helper::Position toPosition(const QScriptValue &list);
// [red, green, blue]: a missing component is 0, the alpha always 255.
QColor toColor(const QScriptValue &list);
// A plain object with one number property per constant, for the "flags" of a script global.
QScriptValue newConstants(QScriptEngine &engine, std::initializer_list<std::pair<const char *, int>> constants);

} // namespace scriptenv
} // namespace print
