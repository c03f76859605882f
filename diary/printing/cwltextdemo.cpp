#include "diary/printing/cwltextdemo.h"

CWlTextDemo::CWlTextDemo(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QLineEdit::selectionChanged, this, &CWlTextDemo::clear_selection);
}

void CWlTextDemo::clear_selection()
{
    deselect();
}
