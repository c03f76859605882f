/*
 * Draws the program's pictures at run time instead of loading image files. Bitmap() and Icon()
 * translate a resource id into a drawing or a standard icon of the current Qt style, and answer an
 * unknown id with a null pixmap or an empty icon. Most drawings start from blank() and share the
 * two colours below. A QApplication must exist before either is called, since pixmaps and styles
 * depend on it.
 */
#include "ramvero/app/ramveroresources.h"

#include "ramvero/resource.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

const QColor ink(0, 0, 136);
const QColor paper(208, 235, 219);

// A new QPixmap has undefined content, so it has to be filled before anything is drawn on it.
QPixmap blank(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(paper);
    return pixmap;
}

// A button picture with a caption, as the document buttons of the toolbar show.
QPixmap captioned(int width, int height, const QString &text)
{
    QPixmap pixmap = blank(width, height);
    QPainter painter(&pixmap);
    QFont font(QStringLiteral("Arial"));
    // Longer captions get the smaller font to fit the same 66 pixels: "Vermietung" with 10
    // characters is set in 9, "Honorar" with 7 in 10.
    font.setPixelSize(text.size() > 8 ? 9 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap standard(QStyle::StandardPixmap which, int size)
{
    QPixmap pixmap = blank(size, size);
    QPainter painter(&pixmap);
    const QIcon icon = QApplication::style()->standardIcon(which);
    // A margin of 2 on each side leaves 16 pixels for the icon in a picture of 20.
    painter.drawPixmap(2, 2, icon.pixmap(size - 4, size - 4));
    return pixmap;
}

QPixmap printer(int size, bool preview)
{
    QPixmap pixmap = blank(size, size);
    QPainter painter(&pixmap);
    painter.setPen(ink);
    painter.drawRect(3, 8, size - 7, size - 13);
    // Drawn after the body, so that the white sheet covers part of the body's top edge and seems
    // to stick out of it.
    painter.fillRect(6, 3, size - 12, 6, Qt::white);
    // One less in width and height than the fill, because drawRect with a one-pixel pen covers an
    // extra pixel each way.
    painter.drawRect(6, 3, size - 13, 5);
    if (preview) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPoint(size - 6, size - 6), 4, 4);
    }
    return pixmap;
}

// The strip of ten images under the toolbar buttons; the buttons cover them.
QPixmap toolbarStrip()
{
    QPixmap strip(16 * 10, 15);
    strip.fill(paper);
    return strip;
}

// The thin rule between the sections of an input form.
QPixmap separatorLine()
{
    QPixmap line(1200, 1);
    line.fill(ink);
    return line;
}

} // namespace

// Everything scales with size: 48 gives a corner radius of 8 and a letter 32 pixels high, 32 gives
// a letter of 21.
QPixmap RamveroResources::ProgramPicture(int size)
{
    QPixmap pixmap = blank(size, size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(ink);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(size * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the rectangle.
    painter.setPen(paper);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("K"));
    return pixmap;
}

// IDR_MAINFRAME means the toolbar strip here, but the program picture in Icon().
QPixmap RamveroResources::Bitmap(UINT id)
{
    switch (id) {
    case IDR_MAINFRAME:
        return toolbarStrip();
    case IDB_ABOUT:
        return ProgramPicture(48);
    case IDB_INFO:
        return captioned(14, 20, QStringLiteral("?"));
    case IDB_SEPARATOR:
        return separatorLine();
    case IDB_VERMIETUNG:
        return captioned(66, 20, QStringLiteral("Vermietung"));
    case IDB_HONORAR:
        return captioned(66, 20, QStringLiteral("Honorar"));
    case IDB_VERKAUF:
        return captioned(66, 20, QStringLiteral("Verkauf"));
    case IDB_BAUKOSTEN:
        return captioned(66, 20, QStringLiteral("Baukosten"));
    case IDB_OPEN:
        return standard(QStyle::SP_DirOpenIcon, 20);
    case IDB_SAVE:
        return standard(QStyle::SP_DialogSaveButton, 20);
    case IDB_PRINT:
        return printer(20, false);
    case IDB_BERECHNEN:
        return captioned(38, 20, QStringLiteral("="));
    case IDB_PREVIEW:
        return printer(20, true);
    default:
        return QPixmap();
    }
}

QIcon RamveroResources::Icon(UINT id)
{
    switch (id) {
    case IDR_MAINFRAME:
        return QIcon(ProgramPicture(32));
    case IDI_QUESTION:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    case IDI_STOP:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    case IDI_EXCLAMATION:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    case IDI_INFORMATION:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return QIcon();
    }
}
