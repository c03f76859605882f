/*
 * Converts script values into the integers, scales, positions and colors of the print code, and
 * builds constant objects for the way back. The array readers check the length first and pass each
 * element through toInteger, so fractions, NaN and oversized numbers follow one rule, and unusable
 * input gives a default instead of a script error.
 */
#include "diary/scriptprint/print/scriptenv/scriptvalues.h"

#include <QScriptEngine>
#include <QScriptValue>

#include <cmath>
#include <limits>

namespace print {
namespace scriptenv {

namespace {

// -1 for a value that is no array: it matches no expected length and lies below every index.
int listLength(const QScriptValue &list)
{
    return list.isArray() ? list.property(QStringLiteral("length")).toInt32() : -1;
}

int element(const QScriptValue &list, int index)
{
    return toInteger(list.property(quint32(index)));
}

} // namespace

int toInteger(const QScriptValue &value)
{
    const double number = value.toNumber();
    if (std::isnan(number))
        return 0;
    // Halves go up, below zero too: 2.5 gives 3, -2.5 gives -2.
    const double rounded = std::floor(number + 0.5);
    // Clamped before the cast, since converting a double outside the int range is undefined.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

helper::Scale toScale(const QScriptValue &list)
{
    if (listLength(list) != 2)
        return helper::Scale();
    return helper::Scale(helper::Unit(element(list, 0)), element(list, 1));
}

helper::Position toPosition(const QScriptValue &list)
{
    helper::Position position;
    if (listLength(list) != 5)
        return position;
    position.unit = helper::Unit(element(list, 0));
    position.left = element(list, 1);
    position.top = element(list, 2);
    position.right = element(list, 3);
    position.bottom = element(list, 4);
    return position;
}

QColor toColor(const QScriptValue &list)
{
    const int length = listLength(list);
    // [300, -5] gives red 255, green 0 and blue 0.
    auto component = [&](int index) { return index < length ? qBound(0, element(list, index), 255) : 0; };
    return QColor(component(0), component(1), component(2), 255);
}

QScriptValue newConstants(QScriptEngine &engine, std::initializer_list<std::pair<const char *, int>> constants)
{
    QScriptValue object = engine.newObject();
    for (const auto &constant : constants)
        object.setProperty(QLatin1String(constant.first), constant.second);
    return object;
}

} // namespace scriptenv
} // namespace print
