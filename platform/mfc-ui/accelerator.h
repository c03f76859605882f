#pragma once

#include "platform/mfc-core/wintypes.h"

#include <QVector>

// One entry of an accelerator table: a key with its modifiers (Qt::CTRL | Qt::Key_S) and the
// command it sends. Enter matches both the main and the keypad key.
struct Accelerator {
    int key = 0;
    UINT id = 0;
};

using AcceleratorTable = QVector<Accelerator>;
