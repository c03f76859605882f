#pragma once

#include "diary/scriptprint/print/elements/indexelement.h"
#include "diary/scriptprint/print/helper/scale.h"

namespace print {
namespace helper {

// A font registered by name; the backend builds its own font from these fields when the manager prepares.
class Font : public elements::IndexElement
{
public:
    explicit Font(const QString &name, const QString &family = QStringLiteral("Arial"),
                  const Scale &size = Scale(UNIT_POINT, 10), bool bold = false, bool italic = false);

    QString family;
    Scale size;
    bool bold;
    bool italic;
};

} // namespace helper
} // namespace print
