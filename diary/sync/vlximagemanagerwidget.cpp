/*
 * Shows the photos of one report in a sortable table with a preview, and lets the user add,
 * remove, reorder and caption them. The report's row selects entryId, showReportPhotos() fetches
 * its model and puts a proxy sorted by position between model and table, and showPhoto() hands the
 * selected picture to the decoder, whose result comes back to showDecoded(). Edits wait in the
 * model until submitAllLogged(). Pictures added since the last save are remembered in
 * addedImageIds, so that rejecting or closing the window can take them out again. View rows and
 * model rows differ; modelRow() translates.
 */
#include "diary/sync/vlximagemanagerwidget.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/picturedecoder.h"
#include "diary/document/transactionguard.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxoverridecursor.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/sync/readexifdate.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/waitbox.h"
#include "platform/ui/waitsteps.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <set>

namespace {

const QString PhotoPosField = QStringLiteral("pos");
const QString PhotoImageIdField = QStringLiteral("photo_image_id");
const QString PhotoCompanyField = QStringLiteral("company_id");
// The spelling is part of the stored key; correcting it would lose the widths remembered so far.
const QString PhotoColumnWidthsKey = QStringLiteral("image_manager/colums");
const QString PhotoRowHeightsKey = QStringLiteral("image_manager/rows");
// VLXTableView::setColumnSize: percent of the width the other columns leave.
const int PercentOfRest = 2;
// How often the events go through while a picture is read.
const int EventsIntervalMs = 20;
const QStringList PhotoNamePatterns = {"*.png", "*.jpg", "*.jpeg", "*.bmp", "*.gif", "*.tif", "*.tiff"};

bool askOkOrAbort(const QString &title, const QString &text)
{
    // Any answer but Ok counts as a refusal.
    return platform::ui::MessageBox::question(nullptr, title, text, QMessageBox::Ok | QMessageBox::Abort,
                                              QMessageBox::NoButton)
        == QMessageBox::Ok;
}

} // namespace

VLXImageManagerWidget::VLXImageManagerWidget(int category, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint)
    , photoCategory(category)
{
    ui.setupUi(this);
    // The window stays disabled until showReportPhotos() has a model to work on.
    setEnabled(false);
    previewScene = new QGraphicsScene(this);
    ui.graphicsViewImage->setScene(previewScene);
    decoder = new PictureDecoder(this);
    connect(decoder, &PictureDecoder::decoded, this, &VLXImageManagerWidget::showDecoded);

    VLXTableView *table = ui.tableViewImages;
    table->setBigviewButtonVisible(false);
    table->setAddButtonVisible(false);
    table->setDeleteButtonVisible(false);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Both ways out save. By the time rejected is sent, reject() has already taken the added
    // photos out, so actionSave() submits what remains, such as changed captions.
    connect(this, &QDialog::accepted, this, &VLXImageManagerWidget::actionSave);
    connect(this, &QDialog::rejected, this, &VLXImageManagerWidget::actionSave);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &VLXImageManagerWidget::saveResizedSizes);

    hintLabel = new QLabel(tr("Die Reihenfolge der Fotos\nlässt sich per Drag & Drop ändern,\nindem Sie den Eintrag "
                              "in der Liste\nmit der Maus anklicken\n und an die gewünschte Stelle ziehen."),
                           ui.graphicsViewImage);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->resize(ui.graphicsViewImage->size());
    // The hint lies on the preview, which must be wide and high enough for it.
    ui.graphicsViewImage->setMinimumSize(hintLabel->sizeHint());
}

VLXImageManagerWidget::~VLXImageManagerWidget()
{
    // The base's destructor hides the table, which reports resized columns to a half-destroyed window.
    disconnect(ui.tableViewImages->horizontalHeader(), nullptr, this, nullptr);
}

// Needs an open document. Null for a category other than 1 to 3, which makes showReportPhotos()
// leave the window as it is.
VLXSqlTableModel *VLXImageManagerWidget::categoryModel(int id) const
{
    switch (photoCategory) {
    case 1: return document->modelEntryPhoto1(id);
    case 2: return document->modelEntryPhoto2(id);
    case 3: return document->modelEntryPhoto3(id);
    default: return nullptr;
    }
}

void VLXImageManagerWidget::slot_entryWidget_currentRowChanged(int row)
{
    if (!document)
        return;
    hintLabel->hide();
    clearPreview();
    // Must run while photoModel still points to the old model, whose connections it cuts.
    disconnectModel();
    VLXSqlTableModel *entries = document->modelEntryAll();
    // Id 0 stands for no report: it is used for row -1 and when there is no entry model.
    entryId = row == -1 || !entries ? 0 : entries->value(row, IdField).toInt();
    // A hidden window reads the report's photos once it is shown.
    if (entryId == 0 || !isVisible()) {
        photoModel = nullptr;
        setSortModel(nullptr);
        setEnabled(false);
        return;
    }
    showReportPhotos();
}

void VLXImageManagerWidget::showReportPhotos()
{
    photoModel = categoryModel(entryId);
    if (!photoModel)
        return;
    // Changes stay in the model until submitAllLogged() is called, so the methods below submit
    // explicitly after theirs.
    photoModel->setEditStrategy(QSqlTableModel::OnManualSubmit);

    auto *sorted = new QSortFilterProxyModel(this);
    // A changed position moves the row in the view by itself. View and model rows therefore
    // differ: the photo with position 1 may be model row 2 but is view row 0.
    sorted->setDynamicSortFilter(true);
    sorted->setSourceModel(photoModel);
    sorted->sort(photoModel->fieldIndex(PhotoPosField), Qt::AscendingOrder);
    setSortModel(sorted);

    VLXTableView *table = ui.tableViewImages;
    table->hideAllColumns();
    // fieldIndex() gives -1 for a field the table lacks. In both column sets the shares add up to
    // 100: 20 + 30 + 20 + 30 with the company, 30 + 30 + 40 without.
    const bool hasCompany = photoModel->fieldIndex(PhotoCompanyField) >= 0;
    const QVector<QPair<QString, int>> columns = hasCompany
        ? QVector<QPair<QString, int>>{{"caption", 20}, {"comment", 30}, {"date", 20}, {PhotoCompanyField, 30}}
        : QVector<QPair<QString, int>>{{"caption", 30}, {"comment", 30}, {"date", 40}};
    for (const auto &column : columns) {
        table->setColumnHiddenAt(photoModel->fieldIndex(column.first), false);
        table->setColumnSize(column.first, PercentOfRest, column.second);
    }

    // Showing a report's photos changes nothing; what the window changes marks the document as it is changed.
    setEnabled(true);

    connect(photoModel, &VLXSqlTableModel::update_header, this, &VLXImageManagerWidget::update_header);
    // The view gets a new selection model with each new model, so this connection has to follow
    // setSortModel() and be made anew each time.
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &VLXImageManagerWidget::rowChanged);
    const auto itemFocus = QOverload<int, int>::of(&VLXSqlTableModel::setItemFocus);
    connect(photoModel, itemFocus, table, &VLXTableView::slotSetItemFocus);
    connect(photoModel, itemFocus, this, &VLXImageManagerWidget::slotScroll2Row);
    connect(photoModel, &VLXSqlTableModel::reselectRows, this, &VLXImageManagerWidget::slotReselectRows);
    sizes.apply(table);
}

// Without this, each showing would add another set of connections and the slots would run several
// times per signal.
void VLXImageManagerWidget::disconnectModel()
{
    // The same report's model comes back when the report is shown again.
    if (photoModel) {
        // This covers the slots of this window only; the table is a receiver of its own and needs
        // the second call.
        disconnect(photoModel, nullptr, this, nullptr);
        disconnect(photoModel, QOverload<int, int>::of(&VLXSqlTableModel::setItemFocus), ui.tableViewImages,
                   &VLXTableView::slotSetItemFocus);
    }
}

// Swaps the proxy under the table and frees the previous one; null empties the table. Proxies are
// created per report, so without the deletions they would pile up until the window is destroyed.
void VLXImageManagerWidget::setSortModel(QSortFilterProxyModel *model)
{
    VLXTableView *table = ui.tableViewImages;
    QItemSelectionModel *oldSelection = table->selectionModel();
    QSortFilterProxyModel *oldSorted = sortModel;
    table->setModel(model);
    sortModel = model;
    // The view leaves the selection model of the previous model to its owner.
    if (table->selectionModel() != oldSelection)
        delete oldSelection;
    // Last, because the view read from the old proxy until setModel() replaced it.
    delete oldSorted;
}

void VLXImageManagerWidget::slotDocumentOpened(VLXDocument *opened)
{
    // Connections are cut before photoModel is set to null, since disconnectModel() finds them
    // through that pointer.
    disconnectModel();
    document = opened;
    photoModel = nullptr;
    setSortModel(nullptr);
    entryId = 0;
    shownImageId = 0;
    setEnabled(false);
    clearPreview();
}

void VLXImageManagerWidget::slotDocumentClosed(VLXDocument *)
{
    clearPreview();
    disconnectModel();
    // The table lets go of the proxy, and with it of the closing document's model, before the
    // pointers are reset.
    setSortModel(nullptr);
    setEnabled(false);
    document = nullptr;
    photoModel = nullptr;
    entryId = 0;
    shownImageId = 0;
}

void VLXImageManagerWidget::clearPreview()
{
    hintLabel->hide();
    previewScene->clear();
    // A null pixmap tells fitColumnsToWidth() that no photo is shown and the hint's size matters
    // instead.
    shownPixmap = QPixmap();
    decoder->cancel();
    // Nothing is shown any more, so the next click on any photo shows it.
    shownImageId = 0;
}

// Translates a view index to the row of photoModel. An index that does not come from the proxy is
// taken as a model row already.
int VLXImageManagerWidget::modelRow(const QModelIndex &index) const
{
    return sortModel && index.model() == sortModel ? sortModel->mapToSource(index).row() : index.row();
}

// Starts showing the photo in a model row; the picture itself arrives later in showDecoded(). A
// click on a new row reports both a changed current row and a click, and the id comparison keeps
// the second from decoding again. With force the photo is decoded even if it is the one shown.
void VLXImageManagerWidget::showPhoto(int row, bool force)
{
    if (!photoModel || !document || row < 0)
        return;
    const int id = photoModel->value(row, PhotoImageIdField).toInt();
    if (id == shownImageId && !force)
        return;
    clearPreview();
    // After clearPreview(), which resets the id to 0; showDecoded() accepts only a result with
    // this id.
    shownImageId = id;
    decoder->decode(id, document->imageData(id));
    // A photo decoded at once shows without the note flashing up.
    QTimer::singleShot(platform::ui::WaitBox::ShowDelayMs, this, &VLXImageManagerWidget::showDecodingNote);
}

void VLXImageManagerWidget::showDecodingNote()
{
    // Nothing to say once decoding has ended or the scene already holds something.
    if (!decoder->isBusy() || !previewScene->items().isEmpty())
        return;
    // At its own size, not at the scale of the photo shown before.
    ui.graphicsViewImage->resetTransform();
    previewScene->setSceneRect(previewScene->addText(tr("Das Foto wird geladen ..."))->boundingRect());
}

void VLXImageManagerWidget::showDecoded(int id, const QImage &image, const QString &refusal)
{
    // A result for a photo that has been replaced or cleared meanwhile is dropped; after
    // clearPreview() the id is 0.
    if (id != shownImageId)
        return;
    // Takes the loading note away, also when the picture was refused.
    previewScene->clear();
    if (!refusal.isEmpty())
        platform::ui::MessageBox::warning(this, windowTitle(), refusal);
    // The box's events may have shown another photo meanwhile.
    if (id != shownImageId || image.isNull())
        return;
    shownPixmap = QPixmap::fromImage(image);
    previewScene->addPixmap(shownPixmap);
    previewScene->setSceneRect(shownPixmap.rect());
    fitPreview();
}

void VLXImageManagerWidget::fitPreview()
{
    ui.graphicsViewImage->fitInView(previewScene->sceneRect(), Qt::KeepAspectRatio);
}

void VLXImageManagerWidget::on_tableViewImages_clicked(const QModelIndex &index)
{
    showPhoto(modelRow(index), false);
}

void VLXImageManagerWidget::rowChanged(const QModelIndex &current, const QModelIndex &)
{
    // Indexes of a model no longer in use are ignored, because their rows would point to other
    // photos here.
    if (current.isValid() && (current.model() == sortModel || current.model() == photoModel))
        showPhoto(modelRow(current), false);
}

void VLXImageManagerWidget::storeSizeSettings()
{
    // Without a model the table has no columns to measure; the sizes captured last are stored
    // then.
    if (ui.tableViewImages->model())
        sizes.capture(ui.tableViewImages);
    sizes.store(PhotoColumnWidthsKey, PhotoRowHeightsKey);
}

void VLXImageManagerWidget::loadSizeSettings()
{
    sizes.load(PhotoColumnWidthsKey, PhotoRowHeightsKey);
    sizes.apply(ui.tableViewImages);
}

void VLXImageManagerWidget::fitColumnsToWidth()
{
    TableSectionSizes::Fit fit;
    if (sizes.fitToWidth(ui.tableViewImages, &fit))
        qDebug() << "old: " << fit.before << " new: " << fit.after << " tableWidth: " << fit.usable;
    // Without a photo the hint label has to follow the size of the preview; with one the picture
    // is scaled anew.
    if (shownPixmap.isNull()) {
        hintLabel->move(0, 0);
        hintLabel->resize(ui.graphicsViewImage->size());
    } else {
        fitPreview();
    }
}

void VLXImageManagerWidget::saveResizedSizes(int, int, int)
{
    // Resizes that arrive while no report is shown must not overwrite the remembered sizes.
    if (photoModel)
        sizes.capture(ui.tableViewImages);
}

void VLXImageManagerWidget::update_header()
{
    if (!photoModel)
        return;
    // Sizes are captured before the submit and applied after it, so that the user's widths and
    // heights survive a reload of the model.
    sizes.capture(ui.tableViewImages);
    photoModel->submitAllLogged();
    sizes.apply(ui.tableViewImages);
}

void VLXImageManagerWidget::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Catches up on what slot_entryWidget_currentRowChanged() skipped while the window was hidden:
    // entryId was set, but no model fetched.
    if (document && entryId != 0 && !photoModel)
        showReportPhotos();
    // The table applies its width rules on its first painting; painted now, before the remembered sizes are
    // applied, it leaves them alone.
    QPixmap scratch(1, 1);
    ui.tableViewImages->viewport()->render(&scratch, QPoint(), QRegion(0, 0, 1, 1));
    loadSizeSettings();
    // The hint is shown after this call, which would hide it again.
    clearPreview();
    hintLabel->move(0, 0);
    hintLabel->resize(ui.graphicsViewImage->size());
    hintLabel->show();
    fitColumnsToWidth();
}

void VLXImageManagerWidget::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumnsToWidth();
}

void VLXImageManagerWidget::slotScroll2Row(int row, int)
{
    VLXTableView *table = ui.tableViewImages;
    // This may start showing the photo through rowChanged(); the clearPreview() at the end leaves
    // the preview empty all the same.
    table->setCurrentRow(row);
    if (photoModel)
        photoModel->submitAllLogged();
    table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearPreview();
}

// Selects count rows of the view from first on, for example rows 2 to 4 for first 2 and count 3,
// and shows the first of them.
void VLXImageManagerWidget::slotReselectRows(int first, int count)
{
    VLXTableView *table = ui.tableViewImages;
    QItemSelectionModel *selection = table->selectionModel();
    if (!selection)
        return;
    const QAbstractItemModel *shown = table->model();
    selection->select(QItemSelection(shown->index(first, 0), shown->index(first + count - 1, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    hintLabel->hide();
    // Forced, because the photo may carry the same id as the one shown before.
    showPhoto(modelRow(shown->index(first, 0)), true);
}

void VLXImageManagerWidget::on_pushButtonOk_clicked()
{
    setWindowState(Qt::WindowNoState);
    storeSizeSettings();
    // accept() sends accepted, which runs actionSave(); nothing needs to be submitted here.
    accept();
}

void VLXImageManagerWidget::actionSave()
{
    if (!document || !photoModel || !sortModel || entryId == 0)
        return;
    clearPreview();
    photoModel->submitAllLogged();
    photoModel->sort(photoModel->fieldIndex(PhotoPosField), Qt::AscendingOrder);
    // From here on the added photos belong to the report: a later reject or close finds no ids and
    // takes nothing out.
    addedImageIds.clear();
}

// Asks only if photos were added since the last save; other edits do not count. The table sizes
// are stored whatever the answer.
bool VLXImageManagerWidget::confirmDiscard()
{
    const bool discard = addedImageIds.isEmpty()
        || askOkOrAbort(tr("Änderungen verwerfen"), tr("Sollen die Änderungen verworfen werden?"));
    storeSizeSettings();
    return discard;
}

void VLXImageManagerWidget::discardAddedPhotos()
{
    if (!document || !photoModel || addedImageIds.isEmpty())
        return;
    // The rows are collected first and removed together afterwards, since removing inside the loop
    // could shift the rows still to be examined.
    std::set<int> rows;
    const int count = rowCountFetched(photoModel);
    for (int row = 0; row < count; ++row) {
        if (addedImageIds.contains(photoModel->value(row, PhotoImageIdField).toInt()))
            rows.insert(row);
    }
    clearPreview();
    // The photo rows go before the pictures they refer to, so that no row is left pointing to a
    // deleted picture.
    removePhotoRows(rows);
    // Nothing else refers to pictures stored since the window opened.
    for (int id : qAsConst(addedImageIds))
        document->deleteImage(id);
    addedImageIds.clear();
    documentModified = true;
}

// Takes model rows, not view rows, removes them and numbers the rest from 1 without gaps. With
// rows 1 and 3 of five, row 3 goes first, then row 1, and the three left get positions 1, 2 and 3.
void VLXImageManagerWidget::removePhotoRows(const std::set<int> &rows)
{
    // From the highest row down: a row never stored leaves at once and moves the rows after it.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        photoModel->removeRows(*row, 1);
    // Rows marked for deletion stay in the model until they are submitted; without this submit
    // they would be counted and numbered too.
    photoModel->submitAllLogged();
    const int count = rowCountFetched(photoModel);
    for (int row = 0; row < count; ++row)
        photoModel->setValue(row, PhotoPosField, row + 1);
    photoModel->submitAllLogged();
}

void VLXImageManagerWidget::reject()
{
    if (!confirmDiscard())
        return;
    // Before the base call, whose rejected signal runs actionSave(): that submits the model and
    // clears addedImageIds, after which the added photos could no longer be found.
    discardAddedPhotos();
    QDialog::reject();
}

void VLXImageManagerWidget::closeEvent(QCloseEvent *event)
{
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    discardAddedPhotos();
    setWindowState(Qt::WindowNoState);
    // Closing this way does not pass through reject() or accept(), so actionSave() is not called
    // and the pending edits are submitted here.
    if (photoModel)
        photoModel->submitAllLogged();
    event->accept();
}

void VLXImageManagerWidget::on_pushButtonEinstellungen_clicked()
{
    VLXFotoConfigDialog dialog(this);
    platform::ui::ModalDialog::exec(&dialog);
}

// Stores one scaled picture and its photo row in the current report. False means that no photo was
// added because the file gave no picture. The caller must have checked document and photoModel.
bool VLXImageManagerWidget::addPhoto(const QString &path, const VLXDocument::ScaledImage &picture)
{
    // The picture, its id and its photo row are committed together: one sync to the disk per photo, not three.
    TransactionGuard transaction(document);
    const int imageId = document->storeImage(picture);
    // A file that is no picture would give a photo that nothing can show.
    if (imageId == -1)
        return false;
    const QFileInfo file(path);
    const QDateTime captured = readExifDate(path);
    // The camera's date where the file carries one, otherwise the day the file was last changed.
    const QDate date = captured.isValid() ? captured.date() : file.lastModified().date();
    // Noted so that discardAddedPhotos() can find both the row and the picture again.
    addedImageIds << imageId;
    switch (photoCategory) {
    case 1: document->appendEntryPhoto1(entryId, date, file.fileName(), imageId); break;
    case 2: document->appendEntryPhoto2(entryId, date, file.fileName(), imageId); break;
    case 3: document->appendEntryPhoto3(entryId, date, file.fileName(), imageId); break;
    default: break;
    }
    photoModel->submitAllLogged();
    return true;
}

// Adds the files in the given order, with one picture being prepared ahead of the one being
// stored. Of three files, the second is scaled while the first is stored, and the third while the
// second is. Files that give no picture are collected and named in one message at the end.
void VLXImageManagerWidget::addPhotos(const QStringList &paths)
{
    QStringList unreadable;
    {
        VLXOverrideCursor cursor(Qt::WaitCursor);
        // The window is drawn while a picture is read, and "Abbrechen" in the wait box adds no further photo.
        platform::ui::WaitSteps wait(tr("Fotos hinzufügen"), tr("Die Fotos werden eingelesen ..."));
        int added = 0;
        // Each file's picture is read, scaled and compressed on another thread while the one before it is
        // stored, which waits for the disk.
        const int size = VLXDocument::imageSize();
        // The size is captured by value and std::async copies the path, so the other thread shares
        // no variable with this one.
        const auto scaleAsync = [size](const QString &path) {
            return std::async(std::launch::async, &VLXDocument::scaleImage, path, size);
        };
        std::future<VLXDocument::ScaledImage> next;
        if (!paths.isEmpty())
            next = scaleAsync(paths.first());
        for (int i = 0; i < paths.size(); ++i) {
            // Waits in steps of 20 ms and lets the wait box work in between; the loop ends when
            // the picture is ready or the user stops.
            while (next.wait_for(std::chrono::milliseconds(EventsIntervalMs)) != std::future_status::ready
                   && wait.next()) {
            }
            // Photos stored before the stop stay in the report; the one under way is not added.
            if (wait.stopped()) {
                // The picture under way is left to end, its window still drawn.
                while (next.wait_for(std::chrono::milliseconds(EventsIntervalMs)) != std::future_status::ready)
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                break;
            }
            // get() empties the future, which is then free to take the next file before this
            // picture is stored.
            const VLXDocument::ScaledImage picture = next.get();
            if (i + 1 < paths.size())
                next = scaleAsync(paths.at(i + 1));
            if (addPhoto(paths.at(i), picture))
                ++added;
            else
                unreadable << QFileInfo(paths.at(i)).fileName();
        }
        documentModified = true;
        // Counted with the new rows: four photos before and three added give 7, and 7 - 3 = 4 is
        // the first new one.
        const int count = rowCountFetched(photoModel);
        photoModel->submitAllLogged();
        VLXTableView *table = ui.tableViewImages;
        table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
        clearPreview();
        // The first photo added; rows count from 0.
        table->setCurrentRow(count - added);
    }
    // Outside the block above, so that the wait cursor and the wait box are gone before this
    // message appears.
    if (!unreadable.isEmpty())
        platform::ui::MessageBox::warning(this, tr("Fotos hinzufügen"),
                                          tr("Folgende Dateien konnten nicht als Bild gelesen werden:\n")
                                              + unreadable.join(QLatin1Char('\n')));
}

void VLXImageManagerWidget::on_toolButtonAddImages_clicked()
{
    if (!document || !photoModel)
        return;
    const QStringList paths = VLXFileDialog::getOpenFileNames(
        this, tr("Bilder auswählen"), QString(), tr("Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"), nullptr,
        QFileDialog::Options(), VLXFileDialog::ImageAdd);
    addPhotos(paths);
}

void VLXImageManagerWidget::on_toolButtonAddFolder_clicked()
{
    if (!document || !photoModel)
        return;
    const QString folder = VLXFileDialog::getExistingDirectory(this, tr("Bilder-Ordner wählen"),
                                                               QFileDialog::ShowDirsOnly,
                                                               VLXFileDialog::ImageAddDirectory);
    if (folder.isEmpty())
        return;
    // Without QDir::CaseSensitive the patterns ignore letter case; the names sort by UTF-16 code units.
    const QDir dir(folder);
    // Unsorted, because the order is made by the sort that follows; it decides the order in which
    // the photos are added.
    QStringList names = dir.entryList(PhotoNamePatterns, QDir::Files, QDir::NoSort);
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString &name : qAsConst(names))
        paths << dir.filePath(name);
    addPhotos(paths);
}

void VLXImageManagerWidget::on_toolButtonRemoveImages_clicked()
{
    if (!photoModel || !sortModel)
        return;
    VLXTableView *table = ui.tableViewImages;
    // Read before the removal, which can move the current row.
    const int current = table->currentIndex().row();
    std::set<int> rows;
    // A selected row yields an index for each of its columns; the set reduces them to one model
    // row each, so n counts photos and not cells.
    for (const QModelIndex &index : table->selectionModel()->selectedIndexes())
        rows.insert(modelRow(index));
    const int n = int(rows.size());
    if (n == 0)
        return;
    const QString text = n == 1 ? tr("Sie haben 1 Foto zum Löschen ausgewählt.\nSoll dieses Foto tatsächlich "
                                     "gelöscht werden?")
                                : tr("Sie haben %1 Fotos zum Löschen ausgewählt.\nSollen diese Fotos tatsächlich "
                                     "gelöscht werden?")
                                      .arg(n);
    if (!askOkOrAbort(tr("Foto löschen"), text))
        return;
    const int newCurrent = qMax(current - n, 1);
    // The rows were translated by modelRow() above, as removePhotoRows() expects rows of the model
    // and not of the sorted view.
    removePhotoRows(rows);
    if (table->currentIndex().row() > 0)
        table->scrollTo(table->currentIndex(), QAbstractItemView::PositionAtCenter);
    clearPreview();
    table->setCurrentRow(newCurrent);
    documentModified = true;
}

void VLXImageManagerWidget::on_toolButtonRemoveAll_clicked()
{
    if (!photoModel)
        return;
    if (!askOkOrAbort(tr("Alle Fotos löschen"), tr("Sollen tatsächlich ALLE Fotos gelöscht werden?")))
        return;
    // Pending changes are submitted first, so the count below is taken from the stored state.
    photoModel->submitAllLogged();
    documentModified = true;
    const int count = rowCountFetched(photoModel);
    VLXOverrideCursor wait(Qt::WaitCursor);
    // An empty report has nothing to remove. With every row gone there are no positions left to
    // renumber, so removePhotoRows() is not needed.
    if (count > 0)
        photoModel->removeRows(0, count);
    clearPreview();
    // The removal only marks the rows; this submit carries it out.
    photoModel->submitAllLogged();
}
