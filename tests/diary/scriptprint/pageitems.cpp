/*
 * Turns a generated page into one string per item, in the order the page holds them, so that a
 * test can compare a whole page with a list of literals. describe uses rect for the coordinates of
 * each kind it knows.
 */
#include "tests/diary/scriptprint/pageitems.h"

#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/output/pageoutput.h"

using namespace print::output;

QString PageItems::rect(const print::helper::Position &pos)
{
    return QStringLiteral("%1,%2-%3,%4").arg(pos.left).arg(pos.top).arg(pos.right).arg(pos.bottom);
}

QStringList PageItems::describe(const PageOutput &page)
{
    QStringList lines;
    // An item that is none of the three kinds adds no line, so the list can be shorter than
    // page.items().
    for (const auto &item : page.items()) {
        if (const auto *text = dynamic_cast<const fixed::FixedTextItem *>(item.get()))
            lines << QStringLiteral("text %1 %2 %3").arg(text->content, rect(text->pos), text->color);
        else if (const auto *line = dynamic_cast<const fixed::FixedLineItem *>(item.get()))
            lines << QStringLiteral("line %1").arg(rect(line->pos));
        else if (const auto *image = dynamic_cast<const fixed::FixedImageItem *>(item.get()))
            lines << QStringLiteral("image %1 %2 %3x%4")
                         .arg(image->path, rect(image->pos))
                         .arg(image->width.value)
                         .arg(image->height.value);
    }
    return lines;
}
