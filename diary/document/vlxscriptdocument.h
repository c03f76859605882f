#pragma once

#include <QObject>
#include <QScriptable>

class VLXDocument;

// The project document as scripts see it: the global `document` of a script engine, owned by the engine.
// Its invokable methods for scripts are still to come.
class VLXScriptDocument : public QObject, public QScriptable
{
    Q_OBJECT

public:
    explicit VLXScriptDocument(VLXDocument *document, QObject *parent = nullptr);
    ~VLXScriptDocument() override;

    VLXDocument *document() const;

private:
    VLXDocument *m_document;
};
