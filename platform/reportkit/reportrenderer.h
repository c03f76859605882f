#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;
class ReportTemplate;

// Fills a template with the rows of its data sources, read through the connection "WLGDOC", and lays out
// its pages once; each output then paints the same pages at its own resolution.
class ReportRenderer
{
public:
    // One text on a page; rect in millimetres from the paper's top left corner.
    struct PlacedText {
        QRectF rect;
        QString text;
        QFont font;   // sized in points
        int flags = 0;
    };
    using Page = QVector<PlacedText>;

    // The sources may only read: one that would write fails like any other. False with a message naming the
    // template when the connection is missing or a source fails.
    static bool layout(const ReportTemplate &report, const QString &language, QVector<Page> *pages, QString *error);
    // Paints page with painter, whose device has pixelsPerMillimetre and the matching resolution for fonts.
    static void paint(QPainter &painter, const Page &page, qreal pixelsPerMillimetre);
};
