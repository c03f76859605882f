#pragma once

#include <QDialog>

// The modal editor of the input-suggestion lists; accepted when the user keeps the edited lists. A later
// issue fills it.
class CompleterEditor : public QDialog
{
    Q_OBJECT

public:
    explicit CompleterEditor(QWidget *parent = nullptr);
};
