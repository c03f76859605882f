#include "tests/diary/widgets/dialogrows.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>

namespace dialogrows {

DialogRows rowsOf(QDialog *dialog)
{
    DialogRows rows;
    QLayout *top = dialog->layout();
    if (!top || top->count() != 2)
        return rows;
    QLayout *content = top->itemAt(0)->layout();
    rows.column = content && content->count() == 1 ? content->itemAt(0)->layout() : nullptr;
    rows.fields = rows.column && rows.column->count() == 3 ? rows.column->itemAt(1)->layout() : nullptr;
    rows.buttons = top->itemAt(1)->layout();
    return rows;
}

QStringList rowContents(QLayout *row)
{
    QStringList contents;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        QWidget *widget = item->widget();
        if (item->spacerItem())
            contents << QStringLiteral("~");
        else if (auto *label = qobject_cast<QLabel *>(widget))
            contents << label->text();
        else if (auto *pushButton = qobject_cast<QPushButton *>(widget))
            contents << pushButton->text();
        else if (qobject_cast<QSpinBox *>(widget))
            contents << QStringLiteral("spin");
        else if (qobject_cast<QCheckBox *>(widget))
            contents << QStringLiteral("check");
        else
            contents << QStringLiteral("?");
    }
    return contents;
}

} // namespace dialogrows
