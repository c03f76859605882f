/*
 * Measures and places text in logical units, then passes finished runs and the current style to
 * the surface for drawing. The surface supplies the font metrics and widths; textOut and drawText
 * both turn a reference point into a cell corner through cellTopLeft, so the context's text
 * alignment acts on either call. The value m_mapping.down() serves as a sign: multiplying by it
 * turns a distance down the page into a change of logical y.
 */
#include "platform/gdi/devicecontext.h"

TextStyle DeviceContext::textStyle() const
{
    return TextStyle{font(), textColor, bkMode, bkColor};
}

FontMetrics DeviceContext::fontMetrics()
{
    return m_surface->fontMetrics(font());
}

TEXTMETRIC DeviceContext::textMetrics()
{
    const FontMetrics metrics = fontMetrics();
    const LOGFONT &logFont = font();
    TEXTMETRIC result;
    result.tmAscent = rounded(metrics.ascent);
    result.tmDescent = rounded(metrics.descent);
    // Adds the rounded parts instead of rounding the total, so height equals ascent plus descent.
    // 10.4 and 2.4 give 10 + 2 = 12, where their sum 12.8 would round to 13.
    result.tmHeight = result.tmAscent + result.tmDescent;
    result.tmInternalLeading = rounded(metrics.internalLeading);
    result.tmExternalLeading = rounded(metrics.externalLeading);
    result.tmAveCharWidth = rounded(metrics.aveCharWidth);
    result.tmMaxCharWidth = rounded(metrics.maxCharWidth);
    // A font with no stated weight is drawn at normal weight by FontResolver, so it is reported
    // that way too.
    result.tmWeight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
    result.tmItalic = logFont.lfItalic;
    result.tmUnderlined = logFont.lfUnderline;
    result.tmStruckOut = logFont.lfStrikeOut;
    // Keeps the family in the high four bits and drops the pitch bits.
    result.tmPitchAndFamily = logFont.lfPitchAndFamily & 0xF0;
    result.tmCharSet = logFont.lfCharSet;
    return result;
}

CSize DeviceContext::textExtent(const QString &text)
{
    // The height comes from the font, so empty text still has the height of a line.
    return CSize(rounded(m_surface->textWidth(font(), text)), textMetrics().tmHeight);
}

QPointF DeviceContext::cellTopLeft(const QPointF &reference, double width, const FontMetrics &metrics) const
{
    double left = reference.x();
    // TA_CENTER contains the TA_RIGHT bit, so it works as the mask and must be compared whole.
    // With x 100 and width 40, centred text starts at 80 and right-aligned text at 60.
    if ((textAlign & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if ((textAlign & TA_CENTER) == TA_RIGHT)
        left -= width;
    double top = reference.y();
    const int down = m_mapping.down();
    // TA_BASELINE likewise contains the TA_BOTTOM bit. With down 1, y 50 and ascent 10, the cell
    // starts at 40 and its baseline falls on the reference point.
    if ((textAlign & TA_BASELINE) == TA_BASELINE)
        top -= down * metrics.ascent;
    else if ((textAlign & TA_BASELINE) == TA_BOTTOM)
        top -= down * metrics.height;
    return QPointF(left, top);
}

void DeviceContext::textOut(int x, int y, const QString &text)
{
    const FontMetrics metrics = fontMetrics();
    const double width = m_surface->textWidth(font(), text);
    TextCall call;
    call.kind = TextCall::TextOut;
    call.point = CPoint(x, y);
    call.align = textAlign;
    const TextRun run{TextLine{text, {}}, cellTopLeft(QPointF(x, y), width, metrics), width, metrics.height};
    m_surface->drawText(call, textStyle(), {run}, nullptr);
}

int DeviceContext::drawText(const QString &text, const CRect &rect, UINT format)
{
    const FontMetrics metrics = fontMetrics();
    const auto measure = [this](const QString &line) { return m_surface->textWidth(font(), line); };
    const double width = rect.right - rect.left;
    const QVector<TextLine> lines = TextLayout::lines(text, format, width, measure);

    const int down = m_mapping.down();
    const double lineHeight = metrics.height;
    double top = rect.top;
    // Vertical placement applies to single-line text alone, and DT_BOTTOM wins over DT_VCENTER.
    // For a rectangle from 0 to 30 and a line height of 10, the top is 20 or 10; with down -1 and
    // a rectangle from 0 to -30, centring gives -10.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM)
            top = rect.bottom - down * lineHeight;
        else if (format & DT_VCENTER)
            top = rect.top + down * ((rect.bottom - rect.top) * down - lineHeight) / 2;
    }

    // Each line goes out like TextOut at its left end, so the text alignment moves it as on Windows.
    QVector<TextRun> runs;
    for (int i = 0; i < lines.size(); ++i) {
        const double lineWidth = measure(lines[i].text);
        double left = rect.left;
        if (format & DT_CENTER)
            left += (width - lineWidth) / 2;
        else if (format & DT_RIGHT)
            left = rect.right - lineWidth;
        const QPointF reference(left, top + down * i * lineHeight);
        runs.append(TextRun{lines[i], cellTopLeft(reference, lineWidth, metrics), lineWidth, lineHeight});
    }

    TextCall call;
    call.kind = TextCall::DrawText;
    call.rect = rect;
    call.align = textAlign;
    call.format = format;
    m_surface->drawText(call, textStyle(), runs, (format & DT_NOCLIP) ? nullptr : &rect);

    // Here the result reaches from the rectangle's top to the line's lower edge: the centred line
    // above returns 10 + 10 = 20. Otherwise it is the height of the lines, 0 when there are none.
    if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)))
        return rounded((top - rect.top) * down + lineHeight);
    return rounded(lines.size() * lineHeight);
}
