/*
 * Joins a file and a text stream so that scripts read and write text by simple calls, each handed
 * straight to the stream. The stream exists only if opening worked, so all calls but isOpen()
 * require that.
 */
#include "diary/scriptprint/vlxscriptiostream.h"

#include <QFile>
#include <QTextStream>

VLXScriptIoStream::VLXScriptIoStream(const QString &path, int mode, QObject *parent)
    : QObject(parent)
{
    // QObject deletes children after this class's destructor has run, so the file outlives the
    // stream.
    auto *file = new QFile(path, this);
    if (file->open(QIODevice::OpenMode(QFlag(mode))))
        m_stream = std::make_unique<QTextStream>(file);
}

// The stream goes first: its pending text is written while the file is still open.
VLXScriptIoStream::~VLXScriptIoStream()
{
    m_stream.reset();
}

void VLXScriptIoStream::write(const QString &text)
{
    *m_stream << text;
}

QString VLXScriptIoStream::read(qint64 maxlen)
{
    return m_stream->read(maxlen);
}

QString VLXScriptIoStream::readAll()
{
    return m_stream->readAll();
}

QString VLXScriptIoStream::readLine()
{
    return m_stream->readLine();
}

bool VLXScriptIoStream::seek(qint64 pos)
{
    return m_stream->seek(pos);
}

qint64 VLXScriptIoStream::pos()
{
    return m_stream->pos();
}

bool VLXScriptIoStream::atEnd()
{
    return m_stream->atEnd();
}

void VLXScriptIoStream::flush()
{
    m_stream->flush();
}
