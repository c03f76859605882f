#pragma once

#include "platform/mfc-core/cstring.h"

#include <QVector>

// The MFC array names over Qt's vector.
template <typename T>
using CArray = QVector<T>;
using CStringArray = CArray<CString>;
