#pragma once

#include <QItemDelegate>

// Edits an entry of a suggestion list in several lines: Return inserts a line break, Tab and Backtab commit
// the edit and open the next or previous entry. The editor drags no text, so that a drag begun on it never
// outlasts the mouse button.
class CompleterDelegate : public QItemDelegate
{
public:
    using QItemDelegate::QItemDelegate;
    ~CompleterDelegate() override;

    bool eventFilter(QObject *object, QEvent *event) override;
    // A plain QTextEdit, whose viewport the delegate filters too.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // The text, all of it selected.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // The item's rectangle, kept inside the parent, and at least 24 pixels high for a text editor.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
