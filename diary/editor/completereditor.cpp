/*
 * Runs the dialog that edits the suggestion lists. load() reads the stored lists into a
 * CompleterModel, shown sorted through a proxy; choosing a row gives that list an entry model of
 * its own, which the slots for adding and deleting change. Edits stay in these models until OK
 * writes the modified lists to the settings, while a reset writes at once and loads again. The
 * main window is asked to store its lists before each load and again after OK.
 */
#include "diary/editor/completereditor.h"

#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/editor/completerdelegate.h"
#include "diary/editor/completerinfo.h"
#include "diary/editor/completermodel.h"
#include "diary/editor/completerstringlistmodel.h"
#include "platform/ui/messagebox.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QMainWindow>
#include <QScrollBar>
#include <QSettings>
#include <QSortFilterProxyModel>

using platform::ui::MessageBox;

namespace {

// The main window makes sure every list it knows is stored; it lies above this folder.
void updateCompleterLists()
{
    // Called by name, so no header of the main window is needed. The direct connection runs it
    // before this returns, so load() then reads what it stored; without a main window nothing is
    // done.
    if (mainWindow)
        QMetaObject::invokeMethod(mainWindow, "updateCompleterLists", Qt::DirectConnection);
}

} // namespace

CompleterEditor::CompleterEditor(QWidget *parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.tvFields->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.tvFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No list is chosen yet; sl_updateButtons enables these buttons once one is shown.
    ui.tb_addItem->setEnabled(false);
    ui.tb_deleteItem->setEnabled(false);
    ui.tb_deleteAllItems->setEnabled(false);
    connect(ui.tb_addItem, &QToolButton::clicked, this, &CompleterEditor::sl_addItem);
    connect(ui.tb_deleteItem, &QToolButton::clicked, this, &CompleterEditor::sl_deleteItem);
    connect(ui.tb_deleteAllItems, &QToolButton::clicked, this, &CompleterEditor::sl_deleteAllItems);
    connect(ui.tb_resetDefaults, &QToolButton::clicked, this, &CompleterEditor::sl_resetToDefaults);
    connect(ui.tb_allCompletersOn, &QToolButton::clicked, this, &CompleterEditor::sl_toggleAll);
    connect(ui.tb_allCompletersOff, &QToolButton::clicked, this, &CompleterEditor::sl_toggleAll);

    QSettings settings;
    settings.beginGroup(QLatin1String(GeometryGroup));
    // Without a stored version the value is -1, which never equals GeometryVersion, so a first
    // opening takes the other branch. So does a layout stored under another version, which is then
    // not restored.
    if (settings.value(QStringLiteral("Version"), -1).toInt() == GeometryVersion) {
        restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
        ui.tvFields->verticalHeader()->restoreState(settings.value(QStringLiteral("HeaderFieldsV")).toByteArray());
    } else {
        // The first opening adds the factory lists only where the language has none, keeping collected ones.
        initCompleterDefaults(true);
    }
    settings.endGroup();

    // Comes after the factory lists are added, so that they are read too, and before the columns
    // are measured, which needs the model in place.
    load();
    ui.tvFields->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui.tvFields->horizontalHeader()->setStretchLastSection(true);
    // The names of two lists differ only at their end: the list of lists is wide enough for every whole name.
    ui.tvFields->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    QTableView *lists = ui.tvFields;
    lists->setMinimumWidth(lists->horizontalHeader()->length() + lists->verticalHeader()->sizeHint().width()
                           + 2 * lists->frameWidth() + lists->verticalScrollBar()->sizeHint().width());
    auto *delegate = new CompleterDelegate(this);
    // Set before the connection below is made: slots run in the order they were connected, so the
    // view has finished with the editor when a cancelled entry's row is removed.
    ui.lvValues->setItemDelegate(delegate);
    // After the view has closed the editor.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) { dropCancelledNewEntry(hint); });
    ui.lvValues->setResizeMode(QListView::Adjust);
}

// Saves the layout however the dialog was ended, also after Cancel. The version written here makes
// the next opening restore it instead of adding factory lists.
CompleterEditor::~CompleterEditor()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(GeometryGroup));
    settings.setValue(QStringLiteral("Version"), GeometryVersion);
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("HeaderFieldsV"), ui.tvFields->verticalHeader()->saveState());
    settings.endGroup();
}

void CompleterEditor::load()
{
    updateCompleterLists();
    // The proxy and the entry models are children of the model and go with it.
    ui.lvValues->setModel(nullptr);
    // Edits not yet written are lost with the old model, so a caller that wants to keep them must
    // store them first.
    delete m_model;
    m_model = nullptr;

    QList<CompleterInfo *> infos;
    for (const CompleterList &list : readCompleterLists())
        infos << new CompleterInfo(list.regIdx, list.category, list.field, list.enabled, list.values, this);
    m_model = new CompleterModel(infos, this);
    auto *proxy = new QSortFilterProxyModel(m_model);
    proxy->setSourceModel(m_model);
    // Rows are ordered by the index of each list, not by the text shown. View rows therefore need
    // not match model rows, and a row from the view must be mapped back before it is used on
    // m_model.
    proxy->setSortRole(CompleterModel::RegIdxRole);
    ui.tvFields->setModel(proxy);
    ui.tvFields->resizeColumnToContents(1);
    ui.tvFields->sortByColumn(0, Qt::AscendingOrder);
    connect(ui.tvFields->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CompleterEditor::sl_activateFieldsForTable);
}

bool CompleterEditor::confirmDiscard()
{
    // Any answer but OK counts as no, so the dialog stays open with its edits.
    return MessageBox::question(nullptr, tr("Änderungen verwerfen"), tr("Sollen die Änderungen verworfen werden?"),
                                QMessageBox::Ok | QMessageBox::Abort)
           == QMessageBox::Ok;
}

void CompleterEditor::on_pushButtonOk_clicked()
{
    QSettings settings;
    settings.beginGroup(completerGroupName(settings));
    for (int row = 0; m_model && row < m_model->rowCount(); ++row) {
        CompleterInfo *list = m_model->info(row);
        CompleterStringListModel *entries = list->valuesModel();
        const bool entriesModified = entries && entries->isModified();
        // An unchanged list is skipped whole, so its stored update time stays as it was.
        if (!list->isEnabledModified() && !entriesModified)
            continue;
        settings.beginGroup(list->categoryName());
        settings.beginGroup(list->fieldName());
        settings.setValue(QStringLiteral("updateTime"), QDateTime::currentDateTime().toString(Qt::TextDate));
        // The switch and the entries are written separately: a list that was only switched off
        // keeps its stored entries untouched.
        if (list->isEnabledModified()) {
            settings.setValue(QStringLiteral("enabled"), list->isEnabled());
            completerListsModified = true;
        }
        if (entriesModified) {
            const QStringList values = entries->stringList();
            list->setValues(values);
            // Removing the key also removes everything stored below it, so nothing of a longer old
            // list is left behind the new entries.
            settings.remove(QStringLiteral("values"));
            writeCompleterValues(settings, values);
            completerListsModified = true;
        }
        // Closes the field and then the category; each beginGroup needs its endGroup, or the next
        // list would be stored inside this one.
        settings.endGroup();
        settings.endGroup();
    }
    settings.endGroup();
    updateCompleterLists();
    accept();
}

void CompleterEditor::on_pushButtonCancel_clicked()
{
    if (confirmDiscard())
        reject();
}

void CompleterEditor::sl_activateFieldsForTable(const QModelIndex &index)
{
    // An invalid index has no model, so the cast gives null and the slot returns without changing
    // the entries shown.
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(index.model());
    CompleterInfo *list = m_model && proxy ? m_model->info(proxy->mapToSource(index).row()) : nullptr;
    if (!list)
        return;
    // Made once: its edits survive while other lists are shown.
    if (!list->valuesModel())
        list->setValuesModel(new CompleterStringListModel(list->values(), m_model));
    // A view makes a new selection model when it gets another model, so the connection for the
    // buttons has to be made again.
    ui.lvValues->setModel(list->valuesModel());
    connect(ui.lvValues->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CompleterEditor::sl_updateButtons);
    sl_updateButtons();
}

void CompleterEditor::sl_addItem()
{
    auto *entries = qobject_cast<CompleterStringListModel *>(ui.lvValues->model());
    if (!entries)
        return;
    const QModelIndex current = ui.lvValues->currentIndex();
    // The new entry goes below the current one: with row 2 current it becomes row 3. Without a
    // current entry it goes to the end, row 5 in a list of five.
    const int row = current.isValid() ? current.row() + 1 : entries->rowCount();
    if (!entries->insertRows(row, 1))
        return;
    const QModelIndex added = entries->index(row);
    entries->setData(added, tr("<Neuer Eintrag>"), Qt::EditRole);
    ui.lvValues->setCurrentIndex(added);
    // Remembered before the editor opens, since closing that editor decides whether the entry
    // stays. The persistent index follows the entry if rows above it come or go.
    m_newEntry = added;
    ui.lvValues->edit(added);
    // Without this flag OK would skip the list, and the new entry would not be stored.
    entries->setModified(true);
}

void CompleterEditor::dropCancelledNewEntry(QAbstractItemDelegate::EndEditHint hint)
{
    // Taken and cleared whatever the hint, so only the first edit can drop the entry: once that is
    // committed, Escape in a later edit leaves it in place.
    const QPersistentModelIndex added = m_newEntry;
    m_newEntry = QPersistentModelIndex();
    // Escape closes the editor with RevertModelCache, while Tab passes EditNextItem and keeps the
    // entry. The model is compared because the view may show another list by now, where the row
    // would be a different entry.
    if (hint != QAbstractItemDelegate::RevertModelCache || !added.isValid()
        || added.model() != ui.lvValues->model())
        return;
    ui.lvValues->model()->removeRows(added.row(), 1);
    sl_updateButtons();
}

void CompleterEditor::sl_deleteItem()
{
    auto *entries = qobject_cast<CompleterStringListModel *>(ui.lvValues->model());
    if (!entries)
        return;
    // sl_updateButtons enables the button only while an entry is current; without one the row
    // would be -1.
    entries->removeRows(ui.lvValues->currentIndex().row(), 1);
    entries->setModified(true);
    sl_updateButtons();
}

void CompleterEditor::sl_deleteAllItems()
{
    auto *entries = qobject_cast<CompleterStringListModel *>(ui.lvValues->model());
    if (!entries)
        return;
    entries->removeRows(0, entries->rowCount());
    // An emptied list counts as changed too, so OK stores it without entries.
    entries->setModified(true);
    sl_updateButtons();
}

void CompleterEditor::sl_resetToDefaults()
{
    if (MessageBox::question(nullptr, tr("Alle Completer zurücksetzen"),
                             tr("Alle Completer werden auf den Auslieferungszustand zurückgesetzt.\nAlle "
                                "eingegebenen Textvorschläge werden dabei gelöscht!"),
                             QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // Unlike the constructor's call with true, this one does not spare the lists that exist
    // already. It takes effect before OK, so Cancel does not bring them back.
    initCompleterDefaults(false);
    load();
    // After load() the entry view has no model, so this disables adding and deleting until a list
    // is chosen again.
    sl_updateButtons();
}

void CompleterEditor::sl_toggleAll()
{
    // Both buttons share this slot, and the sender tells which was clicked. Anything but the "on"
    // button, also a direct call without a sender, switches all lists off.
    if (m_model)
        m_model->setAllEnabled(sender() == ui.tb_allCompletersOn);
}

void CompleterEditor::sl_updateButtons()
{
    const QAbstractItemModel *entries = ui.lvValues->model();
    ui.tb_addItem->setEnabled(entries);
    ui.tb_deleteItem->setEnabled(entries && ui.lvValues->currentIndex().isValid());
    ui.tb_deleteAllItems->setEnabled(entries && entries->rowCount() > 0);
}

void CompleterEditor::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the dialog open.
    if (confirmDiscard())
        event->accept();
    else
        event->ignore();
}
