#include "platform/ui/pngiconengineplugin.h"

#include "platform/ui/pngpredecoder.h"

#include <QFile>
#include <QVector>

#include <utility>

#include <private/qicon_p.h>

namespace {

// Qt's pixmap engine, given its files when first used, their pictures decoded ahead on a thread of their own.
// Files outside the resources, which may change, and missing ones are read at once.
class DeferredPixmapIconEngine : public QPixmapIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        load();
        return QPixmapIconEngine::pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        load();
        QPixmapIconEngine::paint(painter, rect, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        load();
        return QPixmapIconEngine::actualSize(size, mode, state);
    }

    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        load();
        QPixmapIconEngine::addPixmap(pixmap, mode, state);
    }

    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (fileName.startsWith(QLatin1Char(':')) && QFile::exists(fileName)) {
            m_files.append({fileName, size, mode, state});
            platform::ui::PngPredecoder::decodeAhead(fileName);
        } else {
            load();
            QPixmapIconEngine::addFile(fileName, size, mode, state);
        }
    }

    QIconEngine *clone() const override
    {
        const_cast<DeferredPixmapIconEngine *>(this)->load();
        return QPixmapIconEngine::clone();
    }

    bool write(QDataStream &out) const override
    {
        const_cast<DeferredPixmapIconEngine *>(this)->load();
        return QPixmapIconEngine::write(out);
    }

    // Available sizes, null test, scaled pixmaps.
    void virtual_hook(int id, void *data) override
    {
        // A picture waiting in the resources makes the icon not null: buttons ask that before drawing.
        if (id == QIconEngine::IsNullHook && !m_files.isEmpty()) {
            *static_cast<bool *>(data) = false;
            return;
        }
        load();
        QPixmapIconEngine::virtual_hook(id, data);
    }

private:
    struct File
    {
        QString name;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };

    void load()
    {
        const QVector<File> files = std::exchange(m_files, {});
        for (const File &file : files)
            QPixmapIconEngine::addFile(file.name, file.size, file.mode, file.state);
    }

    QVector<File> m_files;
};

} // namespace

namespace platform::ui {

QIconEngine *PngIconEnginePlugin::create(const QString &)
{
    // QIcon adds the file itself.
    return new DeferredPixmapIconEngine;
}

} // namespace platform::ui
