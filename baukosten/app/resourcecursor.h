#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QCursor>

// A cursor of the program's resources; the arrow when there is none of that id.
QCursor ResourceCursor(UINT id);
