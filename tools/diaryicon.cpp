// diary-icon <folder> <name> <size>...: the diary's picture as the desktop's icons.

#include "tools/programicons.h"

#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char **argv)
{
    return ProgramIcons::write(argc, argv, [](int size) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        QSvgRenderer(QStringLiteral(WL_DIARY_PICTURE)).render(&painter);
        return pixmap;
    });
}
