/*
 * Supplies the answers of a surface with no readable pixels, no bitmap and no pages; derived
 * surfaces override what they support.
 */
#include "platform/gdi/dcsurface.h"

DcSurface::~DcSurface() = default;

void DcSurface::setContext(const DcMapping *mapping, const std::optional<QRegion> *clip)
{
    // Pointers are kept, not copies, so later changes to the mapping or clip are seen; both must
    // outlive their use here.
    m_mapping = mapping;
    m_clip = clip;
}

QImage DcSurface::grab(const QRect &) const
{
    return QImage();
}

bool DcSurface::selectBitmap(QImage *)
{
    return false;
}

int DcSurface::startDoc(const QString &)
{
    return -1;
}

int DcSurface::startPage()
{
    return -1;
}

int DcSurface::endPage()
{
    return -1;
}

int DcSurface::endDoc()
{
    return -1;
}

int DcSurface::abortDoc()
{
    return -1;
}
