#include "diary/printing/vlxprinttextseditor.h"

VLXPrintTextsEditor::VLXPrintTextsEditor(QWidget *parent)
    : QDialog(parent)
{
}
