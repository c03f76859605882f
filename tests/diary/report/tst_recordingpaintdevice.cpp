/*
 * Draws text, a line and a picture through an ordinary QPainter and checks that the recording
 * device gives them back with position, colour and font, and that clear() empties it.
 */
#include "tests/diary/report/recordingpaintdevice.h"
#include "tests/support/testmain.h"

#include <QImage>
#include <QPainter>

class TestRecordingPaintDevice : public QObject
{
    Q_OBJECT

private slots:
    void recordsTextsLinesAndPictures()
    {
        // At 150 dpi this is an A4 page: 210 mm / 25.4 * 150 is about 1240 pixels.
        RecordingPaintDevice device(QSize(1240, 1754), 150);
        QCOMPARE(device.logicalDpiY(), 150);
        QPainter painter(&device);
        QFont font(QStringLiteral("Arial"), 10);
        painter.setFont(font);
        painter.setPen(Qt::red);
        const QRect box(100, 200, 800, 300);
        // One call with a line break is recorded as two texts, each with its own rectangle.
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("oben\nunten"));
        painter.setPen(Qt::black);
        painter.drawLine(10, 20, 300, 20);
        painter.drawImage(QRect(50, 60, 70, 80), QImage(7, 8, QImage::Format_RGB32));
        painter.end();

        QCOMPARE(device.textStrings(), (QStringList{"oben", "unten"}));
        const RecordingPaintDevice::Text first = device.texts().first();
        QCOMPARE(qRound(first.rect.left()), 100);
        QCOMPARE(qRound(first.rect.top()), 200);
        QCOMPARE(first.colour, QColor(Qt::red));
        QCOMPARE(first.font.pointSize(), 10);
        // A part of the text is enough to find it. The second line may overlap the first by one
        // pixel, which allows for rounding.
        QVERIFY(device.findText(QStringLiteral("unt")).rect.top() >= first.rect.bottom() - 1);
        // A search without a match gives an entry with empty text.
        QVERIFY(device.findText(QStringLiteral("fehlt")).text.isEmpty());
        QCOMPARE(device.lines(), (QVector<QLineF>{QLineF(10, 20, 300, 20)}));
        QCOMPARE(device.images(), (QVector<QRectF>{QRectF(50, 60, 70, 80)}));

        device.clear();
        QVERIFY(device.isEmpty());
    }
};

WL_TEST_MAIN(TestRecordingPaintDevice)
#include "tst_recordingpaintdevice.moc"
