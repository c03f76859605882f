#include "diary/editor/completerdelegate.h"

#include <QKeyEvent>
#include <QTextEdit>

namespace {

constexpr int MinimumEditorHeight = 24;

} // namespace

CompleterDelegate::~CompleterDelegate() = default;

bool CompleterDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
        return false;
    return QItemDelegate::eventFilter(object, event);
}

QWidget *CompleterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new QTextEdit(parent);
}

void CompleterDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *text = qobject_cast<QTextEdit *>(editor);
    if (!text) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    text->setPlainText(index.data(Qt::EditRole).toString());
    text->selectAll();
}

void CompleterDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *text = qobject_cast<QTextEdit *>(editor))
        model->setData(index, text->toPlainText(), Qt::EditRole);
    else
        QItemDelegate::setModelData(editor, model, index);
}

void CompleterDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    QRect rect = option.rect;
    if (const QWidget *parent = editor->parentWidget()) {
        rect.setRight(qMin(rect.right(), parent->rect().right()));
        rect.setBottom(qMin(rect.bottom(), parent->rect().bottom()));
    }
    if (qobject_cast<QTextEdit *>(editor) && rect.height() < MinimumEditorHeight)
        rect.setHeight(MinimumEditorHeight);
    editor->setGeometry(rect);
}
