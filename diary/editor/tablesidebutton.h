#pragma once

#include <QToolButton>

// A button beside a table, inside its view: a key it has no use for that would start an edit of the table's
// current cell stops at the button, instead of opening that cell's editor with what was typed. Tab, Return and
// Escape go on as from any button.
class TableSideButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TableSideButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
