#pragma once

#include "platform/reportkit/reportsourcereader.h"

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVector>

#include <atomic>
#include <functional>

class QPainter;
class ReportTemplate;

// Fills a template with the rows of its data sources and lays out its pages once; each output then paints the
// same pages at its own resolution.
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

    // The pages of a report hold at most this many texts and fields, whatever its template asks.
    static constexpr int MaxPlacedTexts = 500000;

    // A detail row is placed whole in the template's fonts: one taller than the room left on its page goes on
    // over the next pages, its texts cut between their lines; the footer's texts grow upwards into the body.
    // rows holds the sources' rows by id, parameters the values the report was given by name. False with a
    // message naming the template when its main source is not among them, or when the pages would hold more than
    // MaxPlacedTexts texts and fields. May run in any thread.
    static bool layout(const ReportTemplate &report, const QString &language,
                       const QHash<QString, ReportSourceReader::Rows> &rows, const QHash<QString, QString> &parameters,
                       QVector<Page> *pages, QString *error);
    // Paints page with painter, whose device has pixelsPerMillimetre and the matching resolution for fonts; false
    // when stop was set before the page was done.
    static bool paint(QPainter &painter, const Page &page, qreal pixelsPerMillimetre, const std::atomic<bool> &stop);

    // Called by paint before each text, in the painting thread, with its stop flag: a test holds a painting there
    // until it is stopped, however fast the machine. Returns the one it replaces; an empty one removes it.
    using BeforeText = std::function<void(const std::atomic<bool> &stop)>;
    static BeforeText installBeforeText(BeforeText beforeText);
};
