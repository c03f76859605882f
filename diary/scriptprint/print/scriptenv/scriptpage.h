#pragma once

#include <QObject>
#include <QScriptable>
#include <QScriptValue>
#include <QString>

namespace print {
namespace elements {
class Page;
}

namespace scriptenv {

// The script face of a page template: its fixed texts, lines and images.
class ScriptPage : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    ScriptPage(elements::Page *page, QObject *parent);

    // Six arguments: the variables are substituted, on several lines.
    Q_INVOKABLE void createText(const QScriptValue &pos, const QString &font, const QString &color, uint align,
                                uint valign, const QString &content, bool useVars = true, bool singleLine = false);
    Q_INVOKABLE void createLine(const QScriptValue &pos, const QString &color, const QScriptValue &thickness);
    Q_INVOKABLE void createFileImage(const QScriptValue &pos, const QString &path, uint align, uint valign,
                                     uint fitting, const QScriptValue &width, const QScriptValue &height);

protected:
    elements::Page *m_page;
};

} // namespace scriptenv
} // namespace print
