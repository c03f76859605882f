#include "diary/editor/completereditor.h"

CompleterEditor::CompleterEditor(QWidget *parent)
    : QDialog(parent)
{
}
