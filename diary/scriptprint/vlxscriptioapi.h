#pragma once

#include <QObject>
#include <QScriptable>
#include <QString>

// "io.api": text files for the scripts. The streams it opens are its children and live until the run ends.
class VLXScriptIoAPI : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A VLXScriptIoStream on the file opened with mode (io.flags bits); null when it cannot be opened so.
    Q_INVOKABLE QObject *openFileStream(const QString &filepath, int mode);
};
