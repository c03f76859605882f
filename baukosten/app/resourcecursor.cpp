/*
 * Starts from the arrow, which stays if the lookup sets nothing.
 */
#include "baukosten/app/resourcecursor.h"

#include "platform/mfc-ui/resources.h"

QCursor ResourceCursor(UINT id)
{
    QCursor cursor(Qt::ArrowCursor);
    Resources::Cursor(id, &cursor);
    return cursor;
}
