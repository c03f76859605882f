#include "diary/printing/cwlconfigdialog.h"

CWlConfigDialog::CWlConfigDialog(QWidget *parent)
    : QDialog(parent)
{
}
