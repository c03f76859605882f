/*
 * Gives the name to the base and keeps the colour beside it; neither has a setter.
 */
#include "diary/scriptprint/print/helper/color.h"

namespace print {
namespace helper {

Color::Color(const QString &name, const QColor &color) : IndexElement(name), m_color(color) {}

} // namespace helper
} // namespace print
