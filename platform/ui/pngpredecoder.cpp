#include "platform/ui/pngpredecoder.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QQueue>
#include <QThreadPool>
#include <QWaitCondition>

namespace platform::ui {

namespace {

// With Qt's own PNG reader: asked for the file itself, Qt's image reader would pick the resource reader, which
// takes its pictures from here.
QImage decode(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QBuffer bytes;
    bytes.setData(file.readAll());
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

class Pictures
{
public:
    Pictures() { m_worker.setMaxThreadCount(1); }

    void decodeAhead(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        if (m_pictures.contains(path))
            return;
        m_pictures.insert(path, Picture());
        m_queue.enqueue(path);
        if (m_queue.size() == 1)
            m_worker.start([this] { decodeQueue(); });
    }

    std::optional<QImage> decoded(const QString &path)
    {
        QMutexLocker lock(&m_mutex);
        auto picture = m_pictures.find(path);
        if (picture == m_pictures.end())
            return std::nullopt;
        if (picture->state == Picture::Queued) {
            decodeLocked(path, lock);
            return m_pictures.value(path).image;
        }
        while (m_pictures.value(path).state == Picture::Decoding)
            m_decoded.wait(&m_mutex);
        return m_pictures.value(path).image;
    }

private:
    struct Picture
    {
        enum State { Queued, Decoding, Decoded } state = Queued;
        QImage image;
    };

    // Decodes the queue's pictures until it is empty; one that an asker decoded meanwhile is passed over.
    void decodeQueue()
    {
        QMutexLocker lock(&m_mutex);
        while (!m_queue.isEmpty()) {
            const QString path = m_queue.head();
            if (m_pictures.value(path).state == Picture::Queued)
                decodeLocked(path, lock);
            m_queue.dequeue();
        }
    }

    void decodeLocked(const QString &path, QMutexLocker &lock)
    {
        m_pictures[path].state = Picture::Decoding;
        lock.unlock();
        const QImage image = decode(path);
        lock.relock();
        m_pictures[path] = {Picture::Decoded, image};
        m_decoded.wakeAll();
    }

    QMutex m_mutex;
    QWaitCondition m_decoded;
    QHash<QString, Picture> m_pictures;
    // Its head stays until decoded, so that a picture asked for meanwhile starts no second worker.
    QQueue<QString> m_queue;
    // Its own pool, which no other work holds up; its end waits for the picture being decoded.
    QThreadPool m_worker;
};

Pictures &pictures()
{
    static Pictures instance;
    return instance;
}

} // namespace

void PngPredecoder::decodeAhead(const QString &resourcePath)
{
    pictures().decodeAhead(resourcePath);
}

std::optional<QImage> PngPredecoder::decoded(const QString &resourcePath)
{
    return pictures().decoded(resourcePath);
}

} // namespace platform::ui
