#pragma once

#include <QFont>
#include <QSize>
#include <QVector>

class CWnd;
struct DialogTemplate;
class QWidget;

// Makes the controls of a dialog template inside a window, in the template's order (which is
// the tab order), positioned in pixels of the template's font.
class DialogBuilder
{
public:
    // The template's font, as the dialog and its controls use it.
    static QFont TemplateFont(const DialogTemplate &dialog);
    // Creates the controls in `host` and returns the client size the template asks for.
    static QSize Build(const DialogTemplate &dialog, QWidget *host);

private:
    // Lets each static text take the room to its right up to `right` or, `gap` before it, the next shown control on
    // its lines (see CStatic::AllowWidth).
    static void AllowTextRoom(const QVector<CWnd *> &controls, int right, int gap);
};
