/*
 * Sets up a read-only line edit that drops a selection as soon as one is made and takes its
 * minimum width from its current text.
 */
#include "diary/printing/cwltextdemo.h"

#include "diary/widgets/lineeditwidth.h"

CWlTextDemo::CWlTextDemo(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QLineEdit::selectionChanged, this, &CWlTextDemo::clear_selection);
}

QSize CWlTextDemo::minimumSizeHint() const
{
    return QSize(lineEditWidthFor(this, text()), QLineEdit::minimumSizeHint().height());
}

void CWlTextDemo::clear_selection()
{
    deselect();
}
