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

// Lays out the lines of layout at width, one below the other, up to the first line reaching below until; the
// height they take.
qreal layOutLines(QTextLayout &layout, qreal width, qreal until = std::numeric_limits<qreal>::max())
{
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid();
         line = height <= until ? layout.createLine() : QTextLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// The text laid out as drawFitted wraps it at width millimetres, at a PDF's resolution; 1 millimetre is
// PixelsPerMillimetre in it.
constexpr qreal PixelsPerMillimetre = 1200 / 25.4;

void layOutAtPdfResolution(QTextLayout &layout, const QString &text, const QFont &font, qreal width,
                           qreal until = std::numeric_limits<qreal>::max())
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(PixelsPerMillimetre * 1000));
        image.setDotsPerMeterY(qRound(PixelsPerMillimetre * 1000));
        return image;
    }();
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    layout.setText(lines);
    layout.setFont(QFont(font, &device));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layOutLines(layout, width * PixelsPerMillimetre, until * PixelsPerMillimetre);
}

// The height in millimetres the text takes wrapped as drawFitted wraps it at width millimetres.
qreal textHeight(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout;
    layOutAtPdfResolution(layout, text, font, width);
    return layout.lineCount() == 0 ? 0 : layout.lineAt(layout.lineCount() - 1).rect().bottom() / PixelsPerMillimetre;
}

// The whole lines of a text that fit into height millimetres: the characters they hold and the height they take,
// at least the first line where atLeastOne is set.
struct FittingLines {
    int characters = 0;
    qreal height = 0;
};

FittingLines fittingLines(const ReportRenderer::PlacedText &placed, qreal height, bool atLeastOne)
{
    // A page's lines come from the text's start up to a little beyond them, not from the whole rest of a text that
    // runs over many pages: a start holding the first line that does not fit breaks the lines before it as the
    // whole text does.
    for (int length = 4096;; length *= 4) {
        const QString start = placed.text.left(length);
        QTextLayout layout;
        layOutAtPdfResolution(layout, start, placed.font, placed.rect.width(), height);
        FittingLines fitting;
        bool oneBeyond = false;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const qreal bottom = line.rect().bottom() / PixelsPerMillimetre;
            if (bottom > height && !(atLeastOne && i == 0)) {
                oneBeyond = true;
                break;
            }
            fitting.characters = line.textStart() + line.textLength();
            fitting.height = bottom;
        }
        if (start.size() == placed.text.size() || (oneBeyond && fitting.characters < start.size()))
            return fitting;
    }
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

// Drawn boxes are this much taller than their lines, so that no resolution's rounding finds a line outside.
constexpr qreal LineRoomMillimetres = 0.05;

bool overlapHorizontally(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right();
}

// Cuts the texts of a band, placed in page coordinates, at the page's body bottom: whole texts and whole lines above
// it stay on the page, the rest goes on with its tops from the next body's top. A text is cut between its lines;
// where two cut texts' lines differ, the page ends at the higher cut. At the body's top, at least a first line
// stays, so that every page takes some of the text. Returns where the page was cut.
qreal cutAtBodyBottom(const ReportRenderer::Page &texts, qreal bodyTop, qreal bodyBottom, ReportRenderer::Page *page,
                     ReportRenderer::Page *rest)
{
    const auto crosses = [](const ReportRenderer::PlacedText &placed, qreal cut) {
        return placed.rect.top() < cut && placed.rect.bottom() > cut + LineRoomMillimetres;
    };
    const auto fitsAbove = [bodyTop](const ReportRenderer::PlacedText &placed, qreal cut) {
        return fittingLines(placed, cut - placed.rect.top(), placed.rect.top() <= bodyTop);
    };
    qreal cut = bodyBottom;
    for (bool lowered = true; lowered;) {
        lowered = false;
        for (const ReportRenderer::PlacedText &placed : texts) {
            if (!crosses(placed, cut))
                continue;
            const qreal end = placed.rect.top() + fitsAbove(placed, cut).height;
            // A first line kept at the body's top may reach below the cut; the cut does not move up for it.
            if (end < cut && end > bodyTop) {
                cut = end;
                lowered = true;
            }
        }
    }
    for (const ReportRenderer::PlacedText &placed : texts) {
        if (!crosses(placed, cut)) {
            if (placed.rect.top() < cut) {
                *page << placed;
            } else {
                ReportRenderer::PlacedText below = placed;
                below.rect.translate(0, -cut);
                *rest << below;
            }
            continue;
        }
        const FittingLines fitting = fitsAbove(placed, cut);
        ReportRenderer::PlacedText above = placed;
        above.text = placed.text.left(fitting.characters);
        above.rect.setHeight(fitting.height + LineRoomMillimetres);
        if (fitting.characters > 0)
            *page << above;
        ReportRenderer::PlacedText below = placed;
        below.text = placed.text.mid(fitting.characters);
        below.rect = QRectF(placed.rect.left(), 0, placed.rect.width(),
                            qMax(qreal(0), placed.rect.height() - fitting.height));
        *rest << below;
    }
    // A text cut higher than its neighbour goes on below what stood above it.
    std::stable_sort(rest->begin(), rest->end(), [](const auto &a, const auto &b) { return a.rect.top() < b.rect.top(); });
    for (int i = 0; i < rest->size(); ++i) {
        for (int j = 0; j < i; ++j) {
            const QRectF &above = rest->at(j).rect;
            QRectF &below = (*rest)[i].rect;
            if (overlapHorizontally(above, below) && below.top() < above.bottom() && above.top() <= below.top())
                below.moveTop(above.bottom());
        }
    }
    return cut;
}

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
    const qreal pageBottom = report.pageSize.height() - report.margin;
    // A row is placed whole, however tall its texts grow, and goes on over the pages.
    const qreal unbounded = std::numeric_limits<float>::max();
    // What a row taller than the room left goes on with, its tops from the next body's top, and where it ends.
    Page goesOn;
    qreal goesOnTo = 0;
    int next = 0;
    bool placed = true;
    qreal height = 0;
    do {
        Page page;
        // Header and footer fields of the main source show the page's first row.
        const int pageRow = goesOn.isEmpty() ? next : next - 1;
        placed = placer.place(page, report.pageHeader, headerFonts, left, report.margin, details, pageRow,
                              report.pageHeader.height, &height);
        // The footer's texts whole, grown upwards into the body as far as they need, up to its half.
        Page footer;
        placed = placed
                 && placer.place(footer, report.pageFooter, footerFonts, left, 0, details, pageRow,
                                 qMax(report.pageFooter.height, (pageBottom - detailTop) / 2), &height);
        const qreal detailBottom = pageBottom - qMax(height, report.pageFooter.height);
        const auto placeFlowing = [&](const Page &row, qreal rowEnd) {
            goesOn.clear();
            if (rowEnd <= detailBottom) {
                page << row;
                return rowEnd;
            }
            goesOnTo = rowEnd - cutAtBodyBottom(row, detailTop, detailBottom, &page, &goesOn);
            for (const PlacedText &text : qAsConst(goesOn))
                goesOnTo = qMax(goesOnTo, text.rect.bottom());
            return detailBottom;
        };
        qreal top = detailTop;
        bool first = true;
        if (!goesOn.isEmpty()) {
            Page row = goesOn;
            for (PlacedText &text : row)
                text.rect.translate(0, detailTop);
            top = placeFlowing(row, detailTop + goesOnTo);
            first = false;
        }
        // At least one row per page, so that a band taller than the page cannot stop the report.
        for (; placed && goesOn.isEmpty() && next < detailCount; first = false) {
            Page row;
            placed = placer.place(row, report.detail, detailFonts, left, top, details, next,
                                  first ? unbounded : report.pageSize.height(), &height);
            if (!first && top + height > detailBottom) {
                placer.forget(row.size());
                break;
            }
            ++next;
            top = placeFlowing(row, top + height);
        }
        for (PlacedText &text : footer)
            text.rect.translate(0, detailBottom);
        page << footer;
        pages->append(page);
    } while (placed && (next < detailCount || !goesOn.isEmpty()));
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
