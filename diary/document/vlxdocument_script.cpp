// The document's place in the script engines of the script host.

#include "diary/document/vlxdocument.h"

#include "diary/document/vlxscriptdocument.h"

#include <QScriptEngine>
#include <QScriptValue>

void VLXDocument::registerScriptObject(QScriptEngine *engine)
{
    if (!engine)
        return;
    // Each engine gets an object of its own and deletes it when it collects the wrapper.
    const QScriptValue document = engine->newQObject(new VLXScriptDocument(this), QScriptEngine::ScriptOwnership);
    engine->globalObject().setProperty(QStringLiteral("document"), document, QScriptValue::KeepExistingFlags);
}
