#include "platform/reportkit/reportrenderer.h"

#include "platform/gdi/fontresolver.h"
#include "platform/reportkit/reporttemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QSet>
#include <QTextLayout>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

using Rows = ReportSourceReader::Rows;
using Band = ReportTemplate::Band;

QString translated(const char *text)
{
    return QCoreApplication::translate("ReportRenderer", text);
}

// Lays out the lines of layout at width, one below the other; the height they take.
qreal layOutLines(QTextLayout &layout, qreal width)
{
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The height in millimetres the text takes wrapped as drawFitted wraps it at width millimetres, measured at a
// PDF's resolution.
qreal textHeight(const QString &text, const QFont &font, qreal width)
{
    static constexpr qreal PixelsPerMillimetre = 1200 / 25.4;
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(PixelsPerMillimetre * 1000));
    device.setDotsPerMeterY(qRound(PixelsPerMillimetre * 1000));
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(lines, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    return layOutLines(layout, width * PixelsPerMillimetre) / PixelsPerMillimetre;
}

// Places the bands of one template on pages, counting what it places.
class BandPlacer
{
public:
    BandPlacer(const QString &language, const QHash<QString, Rows> &rows, const QHash<QString, QString> &parameters)
        : m_language(language)
        , m_rows(rows)
        , m_parameters(parameters)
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
            fonts << FontResolver::withoutLigatures(font);
        }
        return fonts;
    }

    // Places band with its top `top` millimetres below the paper's edge; fields read row of the main source
    // (none when row lies beyond its rows), or the first row of the source they name. A text taller than its box
    // grows downwards, as far as keeps the whole band within room millimetres, and moves the items below it down
    // as far; a line whose items all stay hidden moves them up. The band's height with that growth goes to
    // *height. False when the pages would hold more than MaxPlacedTexts texts.
    bool place(ReportRenderer::Page &page, const Band &band, const QVector<QFont> &fonts, qreal left, qreal top,
               const Rows &main, int row, qreal room, qreal *height)
    {
        QVector<int> order;
        for (int index = 0; index < band.items.size(); ++index) {
            const ReportTemplate::Item &item = band.items.at(index);
            if (item.language.isEmpty() || item.language == m_language)
                order << index;
        }
        std::stable_sort(order.begin(), order.end(), [&band](int a, int b) {
            return band.items.at(a).rect.top() < band.items.at(b).rect.top();
        });
        const Hidden hidden = hiddenLines(band, order, main, row);
        const qreal budget = room - band.height + hidden.room;
        // What each text needs beyond its box, and the most any may take: all of it where the needs of all lines
        // fit into the room, else the largest lowered to one cap, so that the texts below keep room for theirs.
        QVector<QString> texts(band.items.size());
        QVector<qreal> needs(band.items.size());
        QMap<qreal, qreal> lineNeeds;
        for (int index : qAsConst(order)) {
            const ReportTemplate::Item &item = band.items.at(index);
            if (hidden.items.contains(index))
                continue;
            texts[index] = item.field ? value(item, item.text, main, row).toString() : item.text;
            if (!texts.at(index).isEmpty())
                needs[index] = textHeight(texts.at(index), fonts.at(index), item.rect.width()) - item.rect.height();
            lineNeeds[item.rect.top()] = qMax(lineNeeds.value(item.rect.top()), needs.at(index));
        }
        const qreal cap = growthCap(lineNeeds.values(), budget);
        // The bottom of each text placed so far as the template has it, and how far it moves what stands below.
        QVector<QPair<qreal, qreal>> moved;
        qreal bandGrowth = 0;
        for (int index : qAsConst(order)) {
            const ReportTemplate::Item &item = band.items.at(index);
            if (hidden.items.contains(index))
                continue;
            if (++m_placed > ReportRenderer::MaxPlacedTexts)
                return false;
            ReportRenderer::PlacedText placed;
            placed.text = texts.at(index);
            placed.font = fonts.at(index);
            placed.flags = item.alignment | Qt::TextWordWrap;
            qreal shift = 0;
            for (const auto &above : qAsConst(moved)) {
                if (above.first <= item.rect.top())
                    shift = qMax(shift, above.second);
            }
            qreal lift = 0;
            for (auto line = hidden.lines.cbegin(); line != hidden.lines.cend(); ++line) {
                if (line.key() < item.rect.top())
                    lift += line.value();
            }
            const qreal growth = qMax(qreal(0), std::min({needs.at(index), cap, budget - shift}));
            placed.rect = item.rect.adjusted(0, 0, 0, growth).translated(left, top + shift - lift);
            moved.append({item.rect.bottom(), shift + growth});
            bandGrowth = qMax(bandGrowth, shift + growth);
            page << placed;
        }
        *height = band.height + bandGrowth - hidden.room;
        return true;
    }

    // The common cap of the needs that keeps their sum within budget, lowering only the largest; no cap where
    // they fit.
    static qreal growthCap(QList<qreal> needs, qreal budget)
    {
        std::sort(needs.begin(), needs.end());
        qreal below = 0;
        for (int i = 0; i < needs.size(); ++i) {
            const qreal common = (budget - below) / (needs.size() - i);
            if (needs.at(i) > common)
                return qMax(qreal(0), common);
            below += qMax(qreal(0), needs.at(i));
        }
        return std::numeric_limits<qreal>::max();
    }

    // Texts placed and then left out count no longer.
    void forget(int texts) { m_placed -= texts; }

private:
    // The items of a band that stay hidden, and the lines (by their top) none of whose items shows, each with the
    // room it leaves to the next line below, and all that room.
    struct Hidden {
        QSet<int> items;
        QMap<qreal, qreal> lines;
        qreal room = 0;
    };

    // What an item reads under name: the parameter of a parameter field; else the column of its row, or the
    // parameter of that name where the row holds no value in such a column.
    QVariant value(const ReportTemplate::Item &item, const QString &name, const Rows &main, int row) const
    {
        if (item.parameter && name == item.text)
            return m_parameters.value(name);
        const QVariant read = item.source.isEmpty() ? main.value(row, name) : m_rows.value(item.source).value(0, name);
        return read.isValid() ? read : QVariant(m_parameters.value(name));
    }

    static bool holdsValue(const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return value.toDouble() != 0;
        default:
            return !value.toString().trimmed().isEmpty();
        }
    }

    Hidden hiddenLines(const Band &band, const QVector<int> &order, const Rows &main, int row) const
    {
        Hidden hidden;
        QMap<qreal, bool> lineShows;
        for (int index : order) {
            const ReportTemplate::Item &item = band.items.at(index);
            bool shows = true;
            for (const QString &name : item.showIf)
                shows = shows && holdsValue(value(item, name, main, row));
            if (!shows)
                hidden.items.insert(index);
            lineShows[item.rect.top()] = lineShows.value(item.rect.top(), false) || shows;
        }
        for (auto line = lineShows.cbegin(); line != lineShows.cend(); ++line) {
            if (line.value())
                continue;
            const auto next = std::next(line);
            const qreal room = (next == lineShows.cend() ? band.height : next.key()) - line.key();
            hidden.lines.insert(line.key(), room);
            hidden.room += room;
        }
        return hidden;
    }

    const QString &m_language;
    const QHash<QString, Rows> &m_rows;
    const QHash<QString, QString> &m_parameters;
    int m_placed = 0;
};

// A text is set no smaller than this to fit its box.
const qreal SmallestPointSize = 6;

// Draws the text in its box, wrapped between words and inside a word wider than the box, in a smaller font where
// it does not fit, down to SmallestPointSize; what even that does not fit ends at the last line that does, marked
// with "…".
void drawFitted(QPainter &painter, const QRectF &box, const ReportRenderer::PlacedText &placed)
{
    QString text = placed.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QFont font = placed.font;
    QTextOption option(Qt::Alignment(placed.flags) & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text, font, painter.device());
    layout.setTextOption(option);
    qreal height = layOutLines(layout, box.width());
    while (height > box.height() && font.pointSizeF() > SmallestPointSize) {
        font.setPointSizeF(qMax(SmallestPointSize, font.pointSizeF() - 1));
        // As the constructor does, for the device's resolution.
        layout.setFont(QFont(font, painter.device()));
        height = layOutLines(layout, box.width());
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const bool cut = i + 1 < layout.lineCount() && layout.lineAt(i + 1).rect().bottom() > box.height();
        if (!cut && (i == 0 || line.rect().bottom() <= box.height())) {
            line.draw(&painter, box.topLeft());
            continue;
        }
        QString rest = text.mid(line.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        painter.setFont(font);
        painter.drawText(QRectF(box.x(), box.y() + line.y(), box.width(), line.height()), option.alignment(),
                         painter.fontMetrics().elidedText(rest + QStringLiteral(" …"), Qt::ElideRight,
                                                          int(box.width())));
        break;
    }
}

} // namespace

bool ReportRenderer::layout(const ReportTemplate &report, const QString &language, const QHash<QString, Rows> &rows,
                            const QHash<QString, QString> &parameters, QVector<Page> *pages, QString *error)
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
    BandPlacer placer(language, rows, parameters);
    const qreal left = report.margin;
    const qreal detailTop = report.margin + report.pageHeader.height;
    const qreal detailBottom = report.pageSize.height() - report.margin - report.pageFooter.height;
    int next = 0;
    bool placed = true;
    qreal height = 0;
    do {
        Page page;
        // Header and footer fields of the main source show the page's first row.
        const int pageRow = next;
        placed = placer.place(page, report.pageHeader, headerFonts, left, report.margin, details, pageRow,
                              report.pageHeader.height, &height);
        qreal top = detailTop;
        // At least one row per page, so that a band taller than the page cannot stop the report; that one grows
        // no further than the page's bottom, a later one that would grow past it goes to the next page.
        for (bool first = true; placed && next < detailCount; first = false) {
            Page row;
            placed = placer.place(row, report.detail, detailFonts, left, top, details, next,
                                  first ? detailBottom - top : report.pageSize.height(), &height);
            if (!first && top + height > detailBottom) {
                placer.forget(row.size());
                break;
            }
            page << row;
            ++next;
            top += height;
        }
        placed = placed && placer.place(page, report.pageFooter, footerFonts, left, detailBottom, details, pageRow,
                                        report.pageFooter.height, &height);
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

namespace {

ReportRenderer::BeforeText &installedBeforeText()
{
    static ReportRenderer::BeforeText beforeText;
    return beforeText;
}

} // namespace

ReportRenderer::BeforeText ReportRenderer::installBeforeText(BeforeText beforeText)
{
    BeforeText previous = std::move(installedBeforeText());
    installedBeforeText() = std::move(beforeText);
    return previous;
}

bool ReportRenderer::paint(QPainter &painter, const Page &page, qreal pixelsPerMillimetre,
                           const std::atomic<bool> &stop)
{
    // A page may hold most of a report's texts.
    for (const PlacedText &placed : page) {
        if (installedBeforeText())
            installedBeforeText()(stop);
        if (stop)
            return false;
        const QRectF &mm = placed.rect;
        drawFitted(painter,
                   QRectF(mm.x() * pixelsPerMillimetre, mm.y() * pixelsPerMillimetre, mm.width() * pixelsPerMillimetre,
                          mm.height() * pixelsPerMillimetre),
                   placed);
    }
    return true;
}
