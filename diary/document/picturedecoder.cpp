/*
 * Hands picture bytes to pool threads and brings each result back to the decoder's own thread as a
 * queued call. Every request gets a rising number, and finished passes a picture on only if its
 * number is still the newest. The pool threads touch none of the decoder's lists; what they share
 * with it is the guarded pointer back to it.
 */
#include "diary/document/picturedecoder.h"

#include "diary/document/picturereader.h"

#include <QMetaObject>
#include <QThreadPool>

#include <mutex>

namespace {

const int MaxRunning = 2;

} // namespace

// What the decoding threads share with the decoder, which may be deleted before they end.
struct PictureDecoder::Shared {
    std::mutex mutex;
    PictureDecoder *decoder = nullptr;
};

PictureDecoder::PictureDecoder(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    m_shared->decoder = this;
}

PictureDecoder::~PictureDecoder()
{
    // Taking the lock waits for a thread that is just posting; threads that end later find null
    // and drop their picture.
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->decoder = nullptr;
}

void PictureDecoder::decode(int key, const QByteArray &bytes)
{
    Request request{++m_newest, key, bytes};
    if (m_running.size() < MaxRunning)
        start(request);
    else
        m_waiting = std::make_unique<Request>(std::move(request));
}

void PictureDecoder::cancel()
{
    // Moves the newest number past all requests made, so none still running matches it in
    // finished.
    ++m_newest;
    m_waiting.reset();
}

bool PictureDecoder::isBusy() const
{
    return m_waiting || m_running.contains(m_newest);
}

void PictureDecoder::start(const Request &request)
{
    m_running.append(request.number);
    // The lambda's own reference keeps the mutex alive after the decoder is gone.
    const std::shared_ptr<Shared> shared = m_shared;
    QThreadPool::globalInstance()->start([shared, request] {
        PictureReader reader(request.bytes);
        const QImage image = reader.read();
        const QString refusal = reader.isRefused() ? reader.refusal() : QString();
        // Posted while the decoder is known to live; the event goes with it when it is deleted before.
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (PictureDecoder *decoder = shared->decoder) {
            QMetaObject::invokeMethod(
                decoder,
                [decoder, number = request.number, key = request.key, image, refusal] {
                    decoder->finished(number, key, image, refusal);
                },
                Qt::QueuedConnection);
        }
    });
}

void PictureDecoder::finished(quint64 number, int key, const QImage &image, const QString &refusal)
{
    // Frees the place first, so that starting the waiting request stays within MaxRunning.
    m_running.removeOne(number);
    if (m_waiting) {
        const std::unique_ptr<Request> next = std::move(m_waiting);
        start(*next);
    }
    if (number == m_newest)
        emit decoded(key, image, refusal);
}
