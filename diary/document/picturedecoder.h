#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

// Decodes stored pictures through PictureReader on threads of the pool, so that a picture that takes seconds to
// decode does not hold the window's thread. Only the newest request is answered. A newer request starts beside
// the one being decoded, whose picture is then dropped; at most two are decoded at once, and a request made
// meanwhile waits, replaced by any newer one, so that clicking through photos keeps memory bounded.
class PictureDecoder : public QObject
{
    Q_OBJECT

public:
    explicit PictureDecoder(QObject *parent = nullptr);
    ~PictureDecoder() override;

    // Decodes bytes; decoded(key, ...) follows unless another request or cancel() comes first.
    void decode(int key, const QByteArray &bytes);
    // No answer to the requests made so far.
    void cancel();
    // The newest request is being decoded or waits.
    bool isBusy() const;

signals:
    // image is null when the bytes hold no readable picture; refusal says why PictureReader refused it.
    void decoded(int key, const QImage &image, const QString &refusal);

private:
    struct Shared;
    struct Request {
        quint64 number = 0;
        int key = 0;
        QByteArray bytes;
    };

    void start(const Request &request);
    void finished(quint64 number, int key, const QImage &image, const QString &refusal);

    std::shared_ptr<Shared> m_shared;
    // The newest request's number; a cancel counts as one that wants no answer.
    quint64 m_newest = 0;
    QVector<quint64> m_running;
    std::unique_ptr<Request> m_waiting;
};
