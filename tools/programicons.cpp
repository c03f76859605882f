/*
 * Draws a program's picture at the sizes named on the command line and saves the results as PNG
 * files in an icon theme's folder layout, ending at the first size that fails.
 */
#include "tools/programicons.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int ProgramIcons::write(int argc, char **argv, const std::function<QPixmap(int size)> &picture)
{
    // QPixmap needs a QGuiApplication, so this comes before the first call of picture.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() < 4) {
        errors << "Aufruf: " << arguments.value(0) << " <Ordner> <Name> <Größe>...\n";
        return 2;
    }
    for (const QString &text : arguments.mid(3)) {
        const int size = text.toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments.at(1)).arg(size);
        const QString file = folder + QLatin1Char('/') + arguments.at(2) + QStringLiteral(".png");
        const QPixmap pixmap = picture(size);
        // Text that is no number turns into size 0 and is refused here. Icons written for earlier
        // sizes stay on disk.
        if (size <= 0 || pixmap.size() != QSize(size, size) || !QDir().mkpath(folder) || !pixmap.save(file, "PNG")) {
            errors << "Das Symbol " << file << " wurde nicht geschrieben.\n";
            return 1;
        }
    }
    return 0;
}
