#include "platform/ui/pngresourceimageplugin.h"

#include "platform/ui/pngpredecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QImageReader>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>

namespace {

const char PngSignature[] = "\x89PNG\r\n\x1a\n";

bool startsAsPng(QIODevice *device)
{
    return device->peek(sizeof PngSignature - 1) == QByteArray::fromRawData(PngSignature, sizeof PngSignature - 1);
}

// Hands the picture's bytes to Qt's own PNG reader, apart from their file: on the file Qt would pick this
// handler again.
class PngResourceHandler : public QImageIOHandler
{
public:
    bool canRead() const override
    {
        if (!device() || !startsAsPng(device()))
            return false;
        setFormat("png");
        return true;
    }

    bool read(QImage *image) override
    {
        // The first read hands over the picture decoded ahead, if there is one: a PNG's one picture, so that a
        // read after it finds none.
        if (!std::exchange(m_readBefore, true)) {
            const auto *file = qobject_cast<QFile *>(device());
            using platform::ui::PngPredecoder;
            if (std::optional<QImage> decoded = file ? PngPredecoder::decoded(file->fileName()) : std::nullopt) {
                m_decodedAhead = true;
                *image = *decoded;
                return !image->isNull();
            }
        }
        return !m_decodedAhead && reader().read(image);
    }

    bool supportsOption(ImageOption option) const override { return option == Size || option == ImageFormat; }

    QVariant option(ImageOption option) const override
    {
        if (option == Size)
            return reader().size();
        if (option == ImageFormat)
            return reader().imageFormat();
        return QVariant();
    }

private:
    QImageReader &reader() const
    {
        if (!m_reader) {
            m_bytes.setData(device()->readAll());
            m_bytes.open(QIODevice::ReadOnly);
            m_reader = std::make_unique<QImageReader>(&m_bytes, "png");
            m_reader->setAutoDetectImageFormat(false);
        }
        return *m_reader;
    }

    mutable QBuffer m_bytes;
    mutable std::unique_ptr<QImageReader> m_reader;
    bool m_readBefore = false;
    bool m_decodedAhead = false;
};

} // namespace

namespace platform::ui {

QImageIOPlugin::Capabilities PngResourceImagePlugin::capabilities(QIODevice *device, const QByteArray &format) const
{
    const auto *file = qobject_cast<QFile *>(device);
    const bool inResources = file && file->fileName().startsWith(QLatin1Char(':'));
    if (format.toLower() != "png" || !inResources || !device->isReadable() || !startsAsPng(device))
        return {};
    return CanRead;
}

QImageIOHandler *PngResourceImagePlugin::create(QIODevice *device, const QByteArray &format) const
{
    auto *handler = new PngResourceHandler;
    handler->setDevice(device);
    handler->setFormat(format);
    return handler;
}

} // namespace platform::ui

// Compiled here rather than with the other classes: each plug-in's metadata takes the same name.
#include "moc_pngresourceimageplugin.cpp"
