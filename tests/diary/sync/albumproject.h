#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class VLXDocument;

// A new document whose first report holds one photo per caption, each with its own picture.
class AlbumProject
{
public:
    explicit AlbumProject(const QStringList &captions);
    ~AlbumProject();

    VLXDocument *document() const { return m_document.get(); }
    bool isOpen() const;

private:
    QTemporaryDir m_pictures;
    std::unique_ptr<VLXDocument> m_document;
};
