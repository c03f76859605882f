/*
 * Puts a fresh project on disk for the printing tests and supplies small helpers that turn fonts,
 * PDFs and files into comparable values. The constructor saves a project into a temporary folder
 * and opens it; when saving yields no path the document stays unopened, so a test checks isOpen()
 * before it writes rows. Project values and pictures then go into the database through that open
 * document.
 */
#include "tests/diary/printing/printingproject.h"

#include "diary/document/vlxdocument.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/pdftext.h"

#include <QBuffer>
#include <QColor>
#include <QFile>

PrintingProject::PrintingProject()
    : m_document(std::make_unique<VLXDocument>())
{
    const QString file = projectfixture::savedNewDocument(m_folder.filePath(QStringLiteral("Projekt.wl2")));
    if (!file.isEmpty())
        m_document->openDocument(file);
}

PrintingProject::~PrintingProject()
{
    // Closes the document while its folder still exists: m_folder is declared first, so it is
    // destroyed last and takes the project file with it.
    m_document->closeDocument();
}

bool PrintingProject::isOpen() const
{
    return m_document->state_valid();
}

void PrintingProject::setProjectRow(const QVariantMap &values)
{
    QStringList statements;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Text is quoted with inner quotes doubled, so O'Neil becomes 'O''Neil'; other types are
        // written bare, as numbers need.
        const QString value = it.value().type() == QVariant::String
                                  ? QStringLiteral("'%1'").arg(it.value().toString().replace('\'', "''"))
                                  : it.value().toString();
        statements << QStringLiteral("UPDATE vlx SET %1 = %2").arg(it.key(), value);
    }
    projectfixture::execute(m_document.get(), statements);
}

int PrintingProject::addImage(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return addBytes(bytes);
}

int PrintingProject::addBytes(const QByteArray &bytes)
{
    // On an empty table max(id) is null, and ifnull makes the first id 1; with a highest id of 4
    // the next is 5.
    const int id = projectfixture::queryValue(QStringLiteral("SELECT ifnull(max(id), 0) + 1 FROM image")).toInt();
    projectfixture::insertRows(m_document.get(), QStringLiteral("image"),
                               {"id", "image", "image_ct", "image_width", "image_height", "thumbnail", "thumbnail_ct",
                                "thumbnail_width", "thumbnail_height"},
                               {{id, bytes, "image/png", 1, 1, bytes, "image/png", 1, 1}});
    return id;
}

QString described(const QFont &font)
{
    return QStringLiteral("%1 %2pt weight %3%4")
        .arg(font.family())
        .arg(font.pointSize())
        .arg(font.weight())
        .arg(font.italic() ? QStringLiteral(" italic") : QString());
}

QImage filledImage(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QStringList pdfPages(const QString &path)
{
    QStringList pages = tests::PdfText::text(path).split(QLatin1Char('\f'));
    // A form feed after the last page leaves a blank piece: "a\fb\f" splits into "a", "b" and "",
    // and that last one is dropped.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
