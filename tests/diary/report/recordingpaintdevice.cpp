/*
 * Turns painting calls into lists that tests can read back. A painter opened on the device gets
 * its engine from paintEngine(). The engine maps each text, line and picture through the painter's
 * transform and appends it to the device's lists, while fills and outlines leave no trace.
 * metric() answers questions about size and resolution from the constructor's two values. The
 * lists keep growing, also over several painters, until clear() empties them.
 */
#include "tests/diary/report/recordingpaintdevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStringList>

// Keeps texts, lines and pictures in the device's lists, mapped through the painter's transform.
class RecordingPaintEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating transforms, so coordinates arrive
    // unmapped and each draw function has to map them itself.
    explicit RecordingPaintEngine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Nothing is copied here because the draw functions ask painter() for pen and transform at the
    // moment of drawing.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        // p lies on the baseline, so the box starts one ascent above it: with y 100, ascent 12 and
        // descent 3 it runs from 88 to 103.
        const QRectF box(p.x(), p.y() - textItem.ascent(), textItem.width(), textItem.ascent() + textItem.descent());
        m_device->m_texts.append({textItem.text(), painter()->transform().mapRect(box), textItem.font(),
                                  painter()->pen().color()});
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->m_lines.append(painter()->transform().map(lines[i]));
    }

    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->m_lines.append(painter()->transform().map(QLineF(lines[i])));
    }

    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        m_device->m_images.append(painter()->transform().mapRect(rect));
    }

    void drawImage(const QRectF &rect, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        m_device->m_images.append(painter()->transform().mapRect(rect));
    }

    // Fills and outlines are not recorded.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}

private:
    RecordingPaintDevice *m_device;
};

// The engine only stores the pointer here; the lists it will append to are constructed after it.
RecordingPaintDevice::RecordingPaintDevice(const QSize &size, int dpi)
    : m_size(size)
    , m_dpi(dpi)
    , m_engine(std::make_unique<RecordingPaintEngine>(this))
{
}

// Defined where QPaintEngine is a complete type, which unique_ptr needs to delete the engine.
RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

void RecordingPaintDevice::clear()
{
    m_texts.clear();
    m_lines.clear();
    m_images.clear();
}

QStringList RecordingPaintDevice::textStrings() const
{
    QStringList strings;
    for (const Text &text : m_texts)
        strings << text.text;
    return strings;
}

RecordingPaintDevice::Text RecordingPaintDevice::findText(const QString &part) const
{
    for (const Text &text : m_texts) {
        if (text.text.contains(part))
            return text;
    }
    return Text();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    const double millimetresPerInch = 25.4;
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // The cast cuts off the fraction: 2480 pixels at 300 dpi are 209.97 mm and give 209.
        return int(m_size.width() * millimetresPerInch / m_dpi);
    case PdmHeightMM:
        return int(m_size.height() * millimetresPerInch / m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
