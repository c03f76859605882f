/*
 * Measures and draws the manager's items through one QPainter. Fonts are registered by name first;
 * measuring and drawing text look them up by that name and fail when it is unknown. Line breaking
 * estimates a length from cached character advances, then searches the possible break points with
 * real measurements. Drawing converts an item's position to device units and adds the print
 * offset. Changing the device replaces the painter and drops the advances but keeps the fonts.
 */
#include "diary/scriptprint/print/backend/printqtbackend.h"

#include "diary/document/picturereader.h"
#include "diary/scriptprint/print/helper/font.h"
#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/printmanager.h"
#include "platform/gdi/fontresolver.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace print {
namespace backend {

namespace {

const int MeasureFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

// The lengths fitText's shortening passes through, shortest first and made only as far as they are asked
// for: the first word cut to 2, 3, ... characters, the line cut before each later blank, the whole line.
class LineCandidates
{
public:
    // Splits the lengths into word cuts and later blanks. "Hello big world" has its first blank at
    // 5, so m_wordCuts is 3 and indexes 0 to 2 give 2, 3, 4; the blanks at 5 and 9 and the full
    // length then give 5, 9, 15.
    explicit LineCandidates(const QString &line) : m_line(line)
    {
        m_firstBlank = line.indexOf(QLatin1Char(' '));
        if (m_firstBlank < 0)
            m_firstBlank = line.size();
        m_wordCuts = std::max(0, m_firstBlank - 2);
        // Starts at 2 at the earliest, since lengths 0 and 1 are left to shortest.
        m_scan = std::max(m_firstBlank, 2);
    }

    // False past the whole line.
    bool at(int index, int &length)
    {
        if (index < m_wordCuts) {
            length = index + 2;
            return true;
        }
        const std::size_t later = static_cast<std::size_t>(index - m_wordCuts);
        // Finds blanks only as far as this index needs; m_complete stops the search once the line
        // has no more.
        while (m_later.size() <= later && !m_complete) {
            const int blank = m_line.indexOf(QLatin1Char(' '), m_scan);
            if (blank < 0) {
                // A line of one character gets no candidate, so at is false from index 0 and
                // shortest decides.
                if (m_line.size() >= 2)
                    m_later.push_back(m_line.size());
                m_complete = true;
            } else {
                m_later.push_back(blank);
                m_scan = blank + 1;
            }
        }
        if (later >= m_later.size())
            return false;
        length = m_later[later];
        return true;
    }

    // The index of the longest candidate not longer than the length; -1 when there is none.
    int lastUpTo(int length)
    {
        int index = -1;
        int candidate = 0;
        while (at(index + 1, candidate) && candidate <= length)
            ++index;
        return index;
    }

    // What the shortening ends with when no measured candidate fits: one character, or none when the
    // line starts with a single blank.
    int shortest() const
    {
        if (m_line.size() < 2)
            return m_line.size();
        if (m_firstBlank > 0)
            return 1;
        return m_line.at(1) == QLatin1Char(' ') ? 1 : 0;
    }

private:
    const QString &m_line;
    int m_firstBlank = 0;
    int m_wordCuts = 0;
    int m_scan = 0;
    std::vector<int> m_later;
    bool m_complete = false;
};

} // namespace

PrintQTBackend::PrintQTBackend(QPaintDevice &device) : m_device(&device) {}

// Defined here because the header only forward-declares QPainter, which unique_ptr needs complete
// to delete.
PrintQTBackend::~PrintQTBackend() = default;

void PrintQTBackend::setPaintDevice(QPaintDevice &device)
{
    // Advances depend on the device's metrics, so they cannot carry over; the fonts can.
    m_advances.clear();
    // The old painter must end before the new one starts, since a device takes only one active
    // painter at a time and the same device may be passed again.
    m_painter.reset();
    m_device = &device;
    m_painter = std::make_unique<QPainter>(m_device);
    if (device.devType() != QInternal::Picture)
        m_painter->setWindow(0, 0, pageWidth, pageHeight);
}

bool PrintQTBackend::begin(PrintManager &)
{
    setPaintDevice(*m_device);
    return true;
}

bool PrintQTBackend::end(PrintManager &)
{
    m_fonts.clear();
    m_advances.clear();
    m_painter.reset();
    return true;
}

bool PrintQTBackend::beginPass(PrintManager &)
{
    return true;
}

bool PrintQTBackend::endPass(PrintManager &)
{
    return true;
}

helper::Unit PrintQTBackend::deviceUnit(PrintManager &)
{
    return helper::UNIT_HIMETRIC;
}

bool PrintQTBackend::pageSize(PrintManager &, helper::Scale &width, helper::Scale &height)
{
    width = helper::Scale(helper::UNIT_HIMETRIC, pageWidth);
    height = helper::Scale(helper::UNIT_HIMETRIC, pageHeight);
    return true;
}

bool PrintQTBackend::registerFont(PrintManager &manager, const helper::Font &font)
{
    QFont made(font.family);
    // Truncation turns 501 units into 440 pixels (from 440.88) and 1 unit into 0, which leaves the
    // QFont's default size.
    const int pixels = static_cast<int>(manager.convertUnit(font.size.value, font.size.unit) * 0.88);
    // Qt ignores a size below 1 anyway, only with a warning.
    if (pixels > 0)
        made.setPixelSize(pixels);
    if (font.bold)
        made.setBold(true);
    if (font.italic)
        made.setItalic(true);
    made.setStyleHint(QFont::AnyStyle, QFont::PreferAntialias);
    m_fonts[font.name()] = FontResolver::withoutLigatures(made);
    // The name may have stood for another font, whose advances would mislead estimatedLength.
    m_advances.erase(font.name());
    return true;
}

const QFont *PrintQTBackend::font(const QString &name) const
{
    const auto found = m_fonts.find(name);
    return found == m_fonts.end() ? nullptr : &found->second;
}

// Leaves the font set on the painter, where measure and estimatedLength rely on it, so callers
// select before they measure. The pointer leads into m_fonts and lasts until end clears it.
const QFont *PrintQTBackend::select(const QString &name)
{
    const QFont *selected = font(name);
    if (!selected || !m_painter)
        return nullptr;
    m_painter->setFont(*selected);
    return selected;
}

int PrintQTBackend::fontHeight(const QFont &font) const
{
    const QFontMetrics metrics(font, m_device);
    return metrics.ascent() + metrics.descent() + 1;
}

int PrintQTBackend::measure(const QString &text, int width, int height) const
{
    // Left-aligned single-line text is measured at its natural width whatever the rectangle, which
    // lets textWidth pass a width of 0.
    return m_painter->boundingRect(QRect(0, 0, width, height), MeasureFlags, text).width();
}

// Three characters of 300 each in a width of 700 add up to 300, 600 and 900, so it returns 2. The
// advances must belong to the font selected in the painter, since missing ones are measured with
// it.
int PrintQTBackend::estimatedLength(const QString &line, int width, QHash<QChar, qreal> &advances) const
{
    std::unique_ptr<QFontMetricsF> metrics;
    qreal sum = 0;
    for (int i = 0; i < line.size(); ++i) {
        auto advance = advances.constFind(line.at(i));
        if (advance == advances.constEnd()) {
            if (!metrics)
                metrics = std::make_unique<QFontMetricsF>(m_painter->font(), m_device);
            advance = advances.insert(line.at(i), metrics->horizontalAdvance(line.at(i)));
        }
        sum += *advance;
        if (sum > width)
            return i;
    }
    return line.size();
}

int PrintQTBackend::fittingLength(const QString &line, int width, int height, QHash<QChar, qreal> &advances) const
{
    LineCandidates candidates(line);
    // Indexes below 0 or past the last candidate count as not fitting, so the searches end there.
    const auto fits = [&](int index) {
        int length = 0;
        return index >= 0 && candidates.at(index, length) && measure(line.left(length), width, height) <= width;
    };
    // Widening steps from the candidate that the characters' own advances suggest, then halving between the
    // last that fitted and the first that did not. Only kerning and shaping set the estimate apart from the
    // measure, so mostly the start fits and the next candidate does not: two measures a line.
    const int start = std::max(0, candidates.lastUpTo(estimatedLength(line, width, advances)));
    int good = -1;
    int bad = start;
    if (fits(start)) {
        good = start;
        // From a start of 5 this tries 6, 8, 12 and so on until one fails.
        for (int step = 1; fits(bad = good + step); step *= 2)
            good = bad;
    } else {
        // After a start of 10 fails, this tries 9, 7 and 3; the next step would be -5, which
        // becomes -1 for no candidate.
        for (int step = 1; good = bad - step, good >= 0 && !fits(good); step *= 2)
            bad = good;
        good = std::max(good, -1);
    }
    // Here good fits or is -1, and bad does not fit; halving keeps that until they are neighbours.
    while (bad - good > 1) {
        const int middle = good + (bad - good) / 2;
        if (fits(middle))
            good = middle;
        else
            bad = middle;
    }
    int length = candidates.shortest();
    if (good >= 0)
        candidates.at(good, length);
    return length;
}

bool PrintQTBackend::fitText(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                             const helper::Scale &width, int &count)
{
    const int newline = text.indexOf(QLatin1Char('\n'));
    // Keeps the line feed in the line, so a line that fits whole counts it and the next one starts
    // behind it.
    const QString line = newline < 0 ? text : text.left(newline + 1);
    if (line.isEmpty()) {
        count = 0;
        return true;
    }
    const QFont *selected = select(item.font);
    if (!selected)
        return false;
    count = fittingLength(line, manager.convertUnit(width.value, width.unit), fontHeight(*selected),
                          m_advances[item.font]);
    // Blanks after the break stay with this line: "Hello big world" cut to 9 counts 10, and
    // "world" starts the next. This also lifts the 0 that shortest gives for a single leading
    // blank to at least 1.
    while (count < text.size() && text.at(count) == QLatin1Char(' '))
        ++count;
    return true;
}

bool PrintQTBackend::textWidth(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                               helper::Scale &width)
{
    const QFont *selected = select(item.font);
    if (!selected)
        return false;
    width = helper::Scale(manager.deviceUnit(), measure(text, 0, fontHeight(*selected)));
    return true;
}

bool PrintQTBackend::lineHeight(PrintManager &manager, const output::common::TextItem &item, helper::Scale &height)
{
    const QFont *known = font(item.font);
    if (!known)
        return false;
    height = helper::Scale(manager.deviceUnit(), fontHeight(*known));
    return true;
}

helper::Position PrintQTBackend::inDevice(const PrintManager &manager, const helper::Position &pos)
{
    helper::Position device;
    manager.toDevicePosition(pos, device);
    return device;
}

QRect PrintQTBackend::onPage(const PrintManager &manager, const helper::Position &device)
{
    helper::Scale x;
    helper::Scale y;
    manager.printOffset(x, y);
    return QRect(device.left + manager.convertUnit(x.value, x.unit), device.top + manager.convertUnit(y.value, y.unit),
                 device.width(), device.height());
}

bool PrintQTBackend::drawText(PrintManager &manager, const output::fixed::FixedTextItem &item)
{
    QString text = item.content;
    // Substitution comes before the empty check, as it may leave nothing to print.
    if (item.useVars)
        manager.substituteVariables(text);
    if (text.isEmpty())
        return true;
    if (!select(item.font))
        return false;

    int flags = item.singleLine ? Qt::TextSingleLine : Qt::TextWordWrap;
    flags |= item.align == helper::ALIGN_CENTER ? Qt::AlignHCenter
             : item.align == helper::ALIGN_RIGHT ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    flags |= item.valign == helper::VALIGN_MIDDLE ? Qt::AlignVCenter
             : item.valign == helper::VALIGN_BOTTOM ? Qt::AlignBottom
                                                    : Qt::AlignTop;
    const QRect rect = onPage(manager, inDevice(manager, item.pos));
    const QPen pen = m_painter->pen();
    // black() is the CMYK black part, 0 once red, green or blue is 255. Pure red (255, 0, 0)
    // therefore fills the box under black text, while (200, 0, 0) colours the text and fills
    // nothing.
    const helper::Color *color = manager.color(item.color);
    // An unknown colour name writes plain black.
    if (color && color->color().black() != 0) {
        m_painter->setPen(color->color());
    } else {
        if (color) {
            const QBrush brush = m_painter->brush();
            m_painter->setPen(color->color());
            m_painter->setBrush(QBrush(color->color(), Qt::SolidPattern));
            m_painter->drawRect(rect);
            m_painter->setBrush(brush);
        }
        m_painter->setPen(QColor(Qt::black));
    }
    m_painter->drawText(rect, flags, text);
    m_painter->setPen(pen);
    return true;
}

bool PrintQTBackend::imageSize(PrintManager &, const output::common::ImageItem &item, helper::Scale &width,
                               helper::Scale &height)
{
    const QSize size = PictureReader(item.path).size();
    if (!size.isValid())
        return false;
    width = helper::Scale(helper::UNIT_PIXEL, size.width());
    height = helper::Scale(helper::UNIT_PIXEL, size.height());
    return true;
}

bool PrintQTBackend::drawImage(PrintManager &manager, const output::fixed::FixedImageItem &item)
{
    PictureReader reader(item.path);
    const QSize size = reader.size();
    if (!size.isValid() || !m_painter)
        return false;

    const helper::Position box = inDevice(manager, item.pos);
    int width = 0;
    int height = 0;
    if (item.fitting != helper::FITTING_AUTO) {
        // A length that is no percentage is read in the position's unit.
        width = manager.convertUnit(item.width.valueOf(item.pos.width()), item.pos.unit);
        height = manager.convertUnit(item.height.valueOf(item.pos.height()), item.pos.unit);
    } else {
        // The smaller ratio fits the whole image into the box and keeps its proportions: 800 × 400
        // pixels in a box of 4000 × 3000 give min(5, 7.5) = 5, so 4000 × 2000.
        const double factor = std::min(double(box.width()) / size.width(), double(box.height()) / size.height());
        width = static_cast<int>(size.width() * factor);
        height = static_cast<int>(size.height() * factor);
    }

    // Starts as the whole box; each alignment then moves only the edges that bring it to the
    // computed size. Between top 0 and bottom 3000, a height of 2000 in the middle runs from 500
    // to 2500, and so does 2001, as halving drops the odd unit.
    helper::Position target = box;
    if (item.align == helper::ALIGN_CENTER) {
        const int middle = (box.left + box.right) / 2;
        target.left = middle - width / 2;
        target.right = middle + width / 2;
    } else if (item.align == helper::ALIGN_RIGHT) {
        target.left = box.right - width;
    } else {
        target.right = box.left + width;
    }
    if (item.valign == helper::VALIGN_MIDDLE) {
        const int middle = (box.top + box.bottom) / 2;
        target.top = middle - height / 2;
        target.bottom = middle + height / 2;
    } else if (item.valign == helper::VALIGN_BOTTOM) {
        target.top = box.bottom - height;
    } else {
        target.bottom = box.top + height;
    }
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    m_painter->drawImage(onPage(manager, target), image);
    return true;
}

bool PrintQTBackend::drawLine(PrintManager &manager, const output::fixed::FixedLineItem &item)
{
    if (!m_painter)
        return false;
    const helper::Color *color = manager.color(item.color);
    // Width 0 makes a cosmetic pen, one device pixel wide whatever the window scaling.
    m_painter->setPen(QPen(color ? color->color() : QColor(Qt::black), 0, Qt::SolidLine, Qt::RoundCap));
    const QRect rect = onPage(manager, inDevice(manager, item.pos));
    // Adds width and height itself because QRect::bottomRight would end one unit short: x 100 with
    // width 400 ends at 500, not 499.
    m_painter->drawLine(QPoint(rect.x(), rect.y()), QPoint(rect.x() + rect.width(), rect.y() + rect.height()));
    return true;
}

// Must be defined although empty, because the interface declares it pure virtual.
void PrintQTBackend::reserved(PrintManager &, int) {}

} // namespace backend
} // namespace print
