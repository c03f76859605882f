#pragma once

#include "ui_completereditor.h"

#include <QAbstractItemDelegate>
#include <QDialog>
#include <QModelIndex>

class CompleterModel;

// Every input-suggestion list of the language in one dialog: lists switched on and off, entries added,
// edited in several lines, reordered and deleted. OK writes the changed lists; only the reset writes at once.
class CompleterEditor : public QDialog
{
    Q_OBJECT

public:
    // The window layout kept in the settings.
    static constexpr char GeometryGroup[] = "Geometries/CompleterEditor";
    static constexpr int GeometryVersion = 3;

    explicit CompleterEditor(QWidget *parent = nullptr);
    ~CompleterEditor() override;

    // Reads all lists of the language into a new table model, after the main window stored its own.
    void load();
    // Asks whether to drop the changes; true on OK.
    bool confirmDiscard();

public slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void sl_activateFieldsForTable(const QModelIndex &index);
    void sl_addItem();
    void sl_deleteItem();
    void sl_deleteAllItems();
    void sl_resetToDefaults();
    void sl_toggleAll();
    void sl_updateButtons();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // An entry added and still in its first edit is dropped when that edit is cancelled (Escape).
    void dropCancelledNewEntry(QAbstractItemDelegate::EndEditHint hint);

    CompleterModel *m_model = nullptr;
    QPersistentModelIndex m_newEntry;
    Ui_CompleterEditorClass ui;
};
