/*
 * Creates a new document for sync tests and fills its first entry with generated photos, one JPEG
 * in a temporary folder per caption, all stored by one submit at the end. When creating the
 * document fails, the constructor returns early without photos, so callers ask isOpen() before
 * they use document().
 */
#include "tests/diary/sync/albumproject.h"

#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/sync/photofiles.h"

#include <QDate>

AlbumProject::AlbumProject(const QStringList &captions)
    : m_document(std::make_unique<VLXDocument>())
{
    setUpDiaryApplication();
    if (!m_document->newDocument())
        return;
    const int entryId = m_document->modelEntryAll()->value(0, QStringLiteral("id")).toInt();
    for (int i = 0; i < captions.size(); ++i) {
        const QString file = m_pictures.filePath(QStringLiteral("foto%1.jpg").arg(i));
        // The widths run 80, 81, 82 and so on, which keeps the files from being identical.
        photofiles::writeJpeg(file, photofiles::picture(80 + i, 60));
        const int image = m_document->createImage(file);
        m_document->appendEntryPhoto1(entryId, QDate(2026, 5, 6), captions.at(i), image);
    }
    m_document->modelEntryPhoto1(entryId)->submitAllLogged();
}

AlbumProject::~AlbumProject()
{
    // After a failed newDocument() there is nothing to close.
    if (m_document->state_valid())
        m_document->closeDocument();
}

bool AlbumProject::isOpen() const
{
    return m_document->state_valid();
}
