/*
 * Lets CPoint and CRect travel in a QVariant, as data-driven test columns need, and gives Qt Test
 * printable forms of them and of CSize.
 */
#pragma once

#include "platform/mfc-core/cpoint.h"
#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/csize.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)

// Shows the geometry types in QCOMPARE failures.
inline char *toString(const CPoint &point)
{
    // The caller owns the returned array and frees it with delete[].
    return QTest::toString(QStringLiteral("CPoint(%1, %2)").arg(point.x).arg(point.y));
}

inline char *toString(const CSize &size)
{
    return QTest::toString(QStringLiteral("CSize(%1, %2)").arg(size.cx).arg(size.cy));
}

inline char *toString(const CRect &rect)
{
    return QTest::toString(
        QStringLiteral("CRect(%1, %2, %3, %4)").arg(rect.left).arg(rect.top).arg(rect.right).arg(rect.bottom));
}
