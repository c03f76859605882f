#pragma once

#include "platform/mfc-core/cstring.h"

#include <QMetaType>
#include <QTest>

#include <cstdio>

Q_DECLARE_METATYPE(CString)

// Shows CStrings in QCOMPARE failures.
inline char *toString(const CString &text)
{
    return QTest::toString(text.ToQString());
}

// The German runs only prove something when the C library really writes a decimal comma.
inline bool germanLocaleInEffect()
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%f", 3.5);
    return QByteArray(buffer) == "3,500000";
}
