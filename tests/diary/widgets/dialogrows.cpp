/*
 * Reads the rows of a dialog back by their position in its nested layouts, so that tests can
 * compare them as plain strings. rowsOf() finds the rows, leaving null what does not fit the
 * expected shape, and rowContents() then turns one of them into a list; it needs a row that is not
 * null.
 */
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
    const int contentCount = content ? content->count() : 0;
    if (contentCount == 2)
        rows.picture = qobject_cast<QLabel *>(content->itemAt(0)->widget());
    // With two items the first must be a label, otherwise the column stays null; the column is the
    // last item either way.
    rows.column = contentCount == 1 || (contentCount == 2 && rows.picture)
        ? content->itemAt(contentCount - 1)->layout()
        : nullptr;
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
        // A spacer has no widget, so it is told apart before the casts.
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
