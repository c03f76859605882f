#include "platform/reportkit/reportrenderer.h"

#include "platform/reportkit/reporttemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QVariant>

namespace {

using Rows = ReportSourceReader::Rows;
using Band = ReportTemplate::Band;

QString translated(const char *text)
{
    return QCoreApplication::translate("ReportRenderer", text);
}

// Places the bands of one template on pages, counting what it places.
class BandPlacer
{
public:
    BandPlacer(const QString &language, const QHash<QString, Rows> &rows)
        : m_language(language)
        , m_rows(rows)
    {
    }

    // The font of every item of band, made once for all its places.
    static QVector<QFont> fontsOf(const Band &band)
    {
        QVector<QFont> fonts;
        for (const ReportTemplate::Item &item : band.items) {
            QFont font;
            if (!item.family.isEmpty())
                font.setFamily(item.family);
            font.setPointSizeF(item.pointSize);
            font.setBold(item.bold);
            fonts << font;
        }
        return fonts;
    }

    // Places band with its top `top` millimetres below the paper's edge; fields read row of the main source
    // (none when row lies beyond its rows), or the first row of the source they name. False when the pages
    // would hold more than MaxPlacedTexts texts.
    bool place(ReportRenderer::Page &page, const Band &band, const QVector<QFont> &fonts, qreal left, qreal top,
               const Rows &main, int row)
    {
        for (int index = 0; index < band.items.size(); ++index) {
            const ReportTemplate::Item &item = band.items.at(index);
            if (!item.language.isEmpty() && item.language != m_language)
                continue;
            if (++m_placed > ReportRenderer::MaxPlacedTexts)
                return false;
            ReportRenderer::PlacedText placed;
            placed.text = item.text;
            if (item.field)
                placed.text = (item.source.isEmpty() ? main.value(row, item.text)
                                                     : m_rows.value(item.source).value(0, item.text))
                                  .toString();
            placed.font = fonts.at(index);
            placed.rect = item.rect.translated(left, top);
            placed.flags = item.alignment | Qt::TextWordWrap;
            page << placed;
        }
        return true;
    }

private:
    const QString &m_language;
    const QHash<QString, Rows> &m_rows;
    int m_placed = 0;
};

} // namespace

bool ReportRenderer::layout(const ReportTemplate &report, const QString &language, const QHash<QString, Rows> &rows,
                            QVector<Page> *pages, QString *error)
{
    pages->clear();
    const QString name = QDir::toNativeSeparators(report.path);
    if (!report.mainSource.isEmpty() && !rows.contains(report.mainSource)) {
        *error = translated("Die Berichtsvorlage %1 nennt eine Datenquelle \"%2\", die sie nicht enthält.")
                     .arg(name, report.mainSource);
        return false;
    }

    const Rows details = rows.value(report.mainSource);
    const int detailCount = details.values.size();
    const QVector<QFont> headerFonts = BandPlacer::fontsOf(report.pageHeader);
    const QVector<QFont> detailFonts = BandPlacer::fontsOf(report.detail);
    const QVector<QFont> footerFonts = BandPlacer::fontsOf(report.pageFooter);
    BandPlacer placer(language, rows);
    const qreal left = report.margin;
    const qreal detailTop = report.margin + report.pageHeader.height;
    const qreal detailBottom = report.pageSize.height() - report.margin - report.pageFooter.height;
    int next = 0;
    bool placed = true;
    do {
        Page page;
        // Header and footer fields of the main source show the page's first row.
        const int pageRow = next;
        placed = placer.place(page, report.pageHeader, headerFonts, left, report.margin, details, pageRow);
        qreal top = detailTop;
        // At least one row per page, so that a band taller than the page cannot stop the report.
        for (bool first = true; placed && next < detailCount && (first || top + report.detail.height <= detailBottom);
             first = false) {
            placed = placer.place(page, report.detail, detailFonts, left, top, details, next++);
            top += report.detail.height;
        }
        placed = placed && placer.place(page, report.pageFooter, footerFonts, left, detailBottom, details, pageRow);
        pages->append(page);
    } while (placed && next < detailCount);
    if (!placed) {
        pages->clear();
        *error = translated("Die Berichtsvorlage %1 ergibt mehr als %2 Texte und Felder. Der Bericht wird nicht "
                            "erstellt.")
                     .arg(name, QString::number(MaxPlacedTexts));
        return false;
    }
    return true;
}

void ReportRenderer::paint(QPainter &painter, const Page &page, qreal pixelsPerMillimetre)
{
    for (const PlacedText &placed : page) {
        const QRectF &mm = placed.rect;
        painter.setFont(placed.font);
        painter.drawText(QRectF(mm.x() * pixelsPerMillimetre, mm.y() * pixelsPerMillimetre,
                                mm.width() * pixelsPerMillimetre, mm.height() * pixelsPerMillimetre),
                         placed.flags, placed.text);
    }
}
