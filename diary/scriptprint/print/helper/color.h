#pragma once

#include "diary/scriptprint/print/elements/indexelement.h"

#include <QColor>

namespace print {
namespace helper {

// A colour registered by name; texts and lines name it.
class Color : public elements::IndexElement
{
public:
    Color(const QString &name, const QColor &color);

    const QColor &color() const { return m_color; }

private:
    QColor m_color;
};

} // namespace helper
} // namespace print
