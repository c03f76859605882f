#include "diary/editor/completerdelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>

namespace {

constexpr int MinimumEditorHeight = 24;

// A press on selected text lets a text editor drag that text, and the editor's scroll timer can start the drag
// after the button is released already: the drag then waits for a release that never comes, and the dialog takes
// no more keys or clicks. The press on a selection puts the cursor there instead, as on unselected text.
void unselectUnderPress(QTextEdit *text, const QMouseEvent *press)
{
    if (press->button() != Qt::LeftButton || press->modifiers().testFlag(Qt::ShiftModifier))
        return;
    QTextCursor cursor = text->textCursor();
    const int position = text->cursorForPosition(press->pos()).position();
    if (!cursor.hasSelection() || position < cursor.selectionStart() || position > cursor.selectionEnd())
        return;
    cursor.setPosition(position);
    text->setTextCursor(cursor);
}

} // namespace

CompleterDelegate::~CompleterDelegate() = default;

bool CompleterDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The text editor's viewport, which takes its mouse presses.
    if (auto *text = qobject_cast<QTextEdit *>(object->parent()); text && object == text->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            unselectUnderPress(text, static_cast<QMouseEvent *>(event));
        return false;
    }
    auto *editor = qobject_cast<QWidget *>(object);
    if (!editor || event->type() != QEvent::KeyPress)
        return QItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Qt leaves both to a text editor, which would type a tab into the entry: they commit and move on.
        const bool back = key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
        emit commitData(editor);
        emit closeEditor(editor, back ? EditPreviousItem : EditNextItem);
        return true;
    }
    default:
        return QItemDelegate::eventFilter(object, event);
    }
}

QWidget *CompleterDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *text = new QTextEdit(parent);
    // The view filters the editor's own events through the delegate; its mouse presses reach the viewport.
    text->viewport()->installEventFilter(const_cast<CompleterDelegate *>(this));
    return text;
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
