#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

class VLXDocument;

// A saved project file opened as the document, whose project row and pictures the printouts read.
class PrintingProject
{
public:
    PrintingProject();
    ~PrintingProject();

    bool isOpen() const;
    VLXDocument *document() const { return m_document.get(); }
    // Sets columns of the project row.
    void setProjectRow(const QVariantMap &values);
    // Stores a picture as PNG bytes; its id.
    int addImage(const QImage &image);
    // Stores bytes that are no picture; its id.
    int addBytes(const QByteArray &bytes);

private:
    QTemporaryDir m_folder;
    std::unique_ptr<VLXDocument> m_document;
};

// What a printout takes of a font: family, point size, weight and italics.
QString described(const QFont &font);
// A picture of one colour.
QImage filledImage(const QSize &size, const QColor &colour);
// The text of each page of a PDF.
QStringList pdfPages(const QString &path);
// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
