#pragma once

#include <QSpinBox>

// The spin box of a cell of minutes. It refuses no key: a refused key would leave the rest to form another
// number ("7:" would become 7, "25:61" 2561). Whether the text is a number of minutes is asked when the cell is
// left (hasAcceptableInput), before the box would put a value of its own in place of a text that is none.
class VLXMinuteSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit VLXMinuteSpinBox(QWidget *parent);

    QValidator::State validate(QString &input, int &pos) const override;
};
