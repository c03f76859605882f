/*
 * Builds the entries of a menu template as plain values; Grayed() returns a copy, so it can follow
 * a maker inside a list.
 */
#include "platform/mfc-ui/menuitem.h"

MenuItem MenuItem::Command(UINT id, const char *text)
{
    MenuItem item;
    item.id = id;
    item.text = QString::fromUtf8(text);
    return item;
}

MenuItem MenuItem::Separator()
{
    MenuItem item;
    item.separator = true;
    return item;
}

MenuItem MenuItem::Popup(const char *text, const QVector<MenuItem> &items)
{
    MenuItem item;
    item.text = QString::fromUtf8(text);
    // The id stays 0, which IsPopup() relies on; with no entries the item does not count as a
    // pop-up.
    item.popup = items;
    return item;
}

MenuItem MenuItem::Grayed() const
{
    MenuItem item = *this;
    item.grayed = true;
    return item;
}
