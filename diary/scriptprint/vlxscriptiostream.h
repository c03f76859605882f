#pragma once

#include <QObject>
#include <QScriptable>
#include <QString>

#include <memory>

class QTextStream;

// A text file opened for a script, in the locale's encoding. Written text is buffered until flush or until
// the stream is destroyed with its API object at the end of the run.
class VLXScriptIoStream : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    // Opens the file with the mode (QIODevice bits); isOpen() tells whether that worked.
    VLXScriptIoStream(const QString &path, int mode, QObject *parent);
    ~VLXScriptIoStream() override;

    bool isOpen() const { return m_stream != nullptr; }

    Q_INVOKABLE void write(const QString &text);
    Q_INVOKABLE QString read(qint64 maxlen);
    Q_INVOKABLE QString readAll();
    Q_INVOKABLE QString readLine();
    Q_INVOKABLE bool seek(qint64 pos);
    Q_INVOKABLE qint64 pos();
    Q_INVOKABLE bool atEnd();
    Q_INVOKABLE void flush();

private:
    std::unique_ptr<QTextStream> m_stream;
};
