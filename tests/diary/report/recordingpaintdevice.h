#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <memory>

class QPaintEngine;

// A page of the given size and resolution that keeps what is painted on it instead of pixels: every text run
// with its box, font and pen colour, every line and every picture with the rectangle it fills, all in device
// coordinates. Fonts measure on it as on a printer of the same resolution.
class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Text {
        QString text;
        QRectF rect;   // from the top of the run's ascent to the bottom of its descent
        QFont font;
        QColor colour;
    };

    RecordingPaintDevice(const QSize &size, int dpi);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    const QVector<Text> &texts() const { return m_texts; }
    const QVector<QLineF> &lines() const { return m_lines; }
    const QVector<QRectF> &images() const { return m_images; }
    bool isEmpty() const { return m_texts.isEmpty() && m_lines.isEmpty() && m_images.isEmpty(); }
    void clear();
    // The texts' strings in painting order.
    QStringList textStrings() const;
    // The first text run that holds `part`; null rectangle and empty text when there is none.
    Text findText(const QString &part) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingPaintEngine;

    QSize m_size;
    int m_dpi;
    std::unique_ptr<QPaintEngine> m_engine;
    QVector<Text> m_texts;
    QVector<QLineF> m_lines;
    QVector<QRectF> m_images;
};
