#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QSize>
#include <QVector>

// A toolbar resource: the size of its button images and the commands in order, ID_SEPARATOR (0)
// for a gap. The image strip is the bitmap of the same id, one image per button in order.
struct ToolBarTemplate {
    QSize imageSize;
    QVector<UINT> items;
};
