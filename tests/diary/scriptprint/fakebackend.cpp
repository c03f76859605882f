/*
 * Stands in for a real output device by logging each call as text and answering with fixed sizes,
 * so layouts can be worked out by hand. Fonts must be registered before text is measured or drawn
 * with them, and end() forgets them again. A call is logged before its failure is decided, so
 * refused calls appear in the log as well.
 */
#include "tests/diary/scriptprint/fakebackend.h"

#include "diary/scriptprint/print/helper/font.h"
#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/printmanager.h"

using namespace print;

FakeBackend::FakeBackend(helper::Unit deviceUnit) : m_deviceUnit(deviceUnit) {}

bool FakeBackend::begin(PrintManager &)
{
    calls << QStringLiteral("begin");
    return true;
}

bool FakeBackend::end(PrintManager &)
{
    calls << QStringLiteral("end");
    // From here on, measuring or drawing text fails until the fonts are registered anew.
    m_fonts.clear();
    return true;
}

bool FakeBackend::beginPass(PrintManager &)
{
    calls << QStringLiteral("beginPass");
    return !failBeginPass;
}

bool FakeBackend::endPass(PrintManager &)
{
    calls << QStringLiteral("endPass");
    return !failEndPass;
}

helper::Unit FakeBackend::deviceUnit(PrintManager &)
{
    calls << QStringLiteral("deviceUnit");
    return m_deviceUnit;
}

bool FakeBackend::pageSize(PrintManager &, helper::Scale &width, helper::Scale &height)
{
    calls << QStringLiteral("pageSize");
    // In the default unit, hundredths of a millimetre, this is A4 upright. Another device unit
    // keeps the numbers and so changes the real size.
    width = helper::Scale(m_deviceUnit, 21000);
    height = helper::Scale(m_deviceUnit, 29700);
    return !failPageSize;
}

bool FakeBackend::registerFont(PrintManager &, const helper::Font &font)
{
    calls << QStringLiteral("registerFont %1 %2").arg(font.name(), font.family);
    // A refused font stays unknown, so later calls that use it fail too.
    if (refusedFonts.contains(font.name()))
        return false;
    m_fonts.insert(font.name());
    return true;
}

// Sets count to the number of characters that the next line takes from text. With room for 800
// units, "alpha beta" needs 1000, is cut at the blank to "alpha" and gives 6, as the blank is used
// up too.
bool FakeBackend::fitText(PrintManager &manager, const output::common::TextItem &item, const QString &text,
                          const helper::Scale &width, int &count)
{
    calls << QStringLiteral("fitText %1").arg(text);
    const int newline = text.indexOf(QLatin1Char('\n'));
    // The line break stays part of the line, so it is counted as taken and also adds 100 units to
    // the width.
    QString line = newline < 0 ? text : text.left(newline + 1);
    // Empty text succeeds even with an unknown font.
    if (line.isEmpty()) {
        count = 0;
        return true;
    }
    if (!knows(item.font))
        return false;
    const int room = manager.convertUnit(width.value, width.unit);
    // Cuts at the last blank, or by one character if there is none. It stops at a single character
    // even if that is too wide, so the caller still moves forward.
    while (line.size() >= 2 && line.size() * charWidth > room) {
        const int blank = line.lastIndexOf(QLatin1Char(' '));
        line.truncate(blank >= 0 ? blank : line.size() - 1);
    }
    count = line.size();
    // Blanks after the cut are taken along, so the next line does not begin with them; this also
    // holds after a line break.
    while (count < text.size() && text.at(count) == QLatin1Char(' '))
        ++count;
    return true;
}

bool FakeBackend::textWidth(PrintManager &, const output::common::TextItem &item, const QString &text,
                            helper::Scale &width)
{
    calls << QStringLiteral("textWidth %1").arg(text);
    if (!knows(item.font))
        return false;
    width = helper::Scale(m_deviceUnit, text.size() * charWidth);
    return true;
}

bool FakeBackend::lineHeight(PrintManager &, const output::common::TextItem &item, helper::Scale &height)
{
    calls << QStringLiteral("lineHeight %1").arg(item.font);
    if (!knows(item.font))
        return false;
    height = helper::Scale(m_deviceUnit, lineAdvance);
    return true;
}

bool FakeBackend::drawText(PrintManager &manager, const output::fixed::FixedTextItem &item)
{
    // Works on a copy: the item keeps its placeholders, while the log shows the text with its
    // variables filled in.
    QString content = item.content;
    if (item.useVars)
        manager.substituteVariables(content);
    calls << QStringLiteral("drawText %1").arg(content);
    return knows(item.font);
}

bool FakeBackend::imageSize(PrintManager &, const output::common::ImageItem &item, helper::Scale &width,
                            helper::Scale &height)
{
    calls << QStringLiteral("imageSize %1").arg(item.path);
    if (!images.contains(item.path))
        return false;
    // Images are measured in pixels, not in the device unit as text is, so the caller has to
    // convert.
    width = helper::Scale(helper::UNIT_PIXEL, images.value(item.path).width());
    height = helper::Scale(helper::UNIT_PIXEL, images.value(item.path).height());
    return true;
}

bool FakeBackend::drawImage(PrintManager &, const output::fixed::FixedImageItem &item)
{
    calls << QStringLiteral("drawImage %1").arg(item.path);
    return images.contains(item.path);
}

bool FakeBackend::drawLine(PrintManager &, const output::fixed::FixedLineItem &item)
{
    calls << QStringLiteral("drawLine %1").arg(item.color);
    return true;
}

void FakeBackend::reserved(PrintManager &, int value)
{
    calls << QStringLiteral("reserved %1").arg(value);
}

QStringList FakeBackend::lastPass() const
{
    // Searches for the whole entry, so "beginPass" itself is left out and anything logged later is
    // included, such as "endPass" and "end". Without a pass the list is empty.
    const int start = calls.lastIndexOf(QStringLiteral("beginPass"));
    return start < 0 ? QStringList() : calls.mid(start + 1);
}
