#pragma once

#include "diary/document/vlxdocument.h"
#include "diary/editor/tablesectionsizes.h"
#include "ui_vlximagemanagerwidget.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QPixmap>
#include <QPointer>

#include <set>

class PictureDecoder;
class QGraphicsScene;
class QLabel;
class QSortFilterProxyModel;
class VLXSqlTableModel;

// The photos of one category of the editor's current report: a table of captions, comments, dates (and
// companies where the file has them) in "pos" order beside a preview, reordered by drag and drop, with
// buttons to add photos from files or a folder, to remove some or all, and for the photo size.
class VLXImageManagerWidget : public QDialog
{
    Q_OBJECT

public:
    // category: 1 progress, 2 defects, 3 obstructions.
    VLXImageManagerWidget(int category, QWidget *parent = nullptr);
    ~VLXImageManagerWidget() override;

    // The drag-and-drop hint over the preview, which the main window shows again before each run.
    QLabel *hintLabel = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    // row of the report model; -1 for none. Followed also while the window is hidden.
    void slot_entryWidget_currentRowChanged(int row);
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void rowChanged(const QModelIndex &current, const QModelIndex &previous);
    void slotScroll2Row(int row, int column);
    void slotReselectRows(int first, int count);
    // Submits and sorts the photos and forgets the added pictures; the answer to accepted() and rejected().
    void actionSave();
    // Escape: asks first when photos were added.
    void reject() override;
    void update_header();

private slots:
    void on_pushButtonEinstellungen_clicked();
    void on_pushButtonOk_clicked();
    void on_tableViewImages_clicked(const QModelIndex &index);
    void on_toolButtonAddFolder_clicked();
    void on_toolButtonRemoveImages_clicked();
    void on_toolButtonRemoveAll_clicked();
    void on_toolButtonAddImages_clicked();
    void saveResizedSizes(int logicalIndex, int oldSize, int newSize);

private:
    // The photo model of the report for this window's category; null for another category.
    VLXSqlTableModel *categoryModel(int entryId) const;
    // Binds the table to the photos of entryId.
    void showReportPhotos();
    // Shows model in the table (null for none) and releases the sort model shown before.
    void setSortModel(QSortFilterProxyModel *model);
    void disconnectModel();
    void clearPreview();
    // The photo of a row of photoModel; unless forced, nothing when it is the one shown. It is decoded off the
    // window's thread and shown once it arrives; a note stands in for it meanwhile.
    void showPhoto(int modelRow, bool force);
    void showDecoded(int imageId, const QImage &image, const QString &refusal);
    void showDecodingNote();
    int modelRow(const QModelIndex &index) const;
    void fitPreview();

    void storeSizeSettings();
    void loadSizeSettings();
    void fitColumnsToWidth();
    // Asks before Escape or the title-bar close when pictures were added; stores the sizes either way.
    bool confirmDiscard();
    // Removes the photos added since the window opened, with their pictures: the changes the question discards.
    void discardAddedPhotos();
    // Removes the rows of photoModel and numbers the rest from 1 on.
    void removePhotoRows(const std::set<int> &rows);

    // Adds the files in order; the unreadable ones are named in a warning afterwards.
    void addPhotos(const QStringList &paths);
    // The picture is the file's, scaled by VLXDocument::scaleImage.
    bool addPhoto(const QString &path, const VLXDocument::ScaledImage &picture);

    Ui_VLXImageManagerWidgetClass ui;
    VLXDocument *document = nullptr;
    // The document may delete the models of a report left long ago.
    QPointer<VLXSqlTableModel> photoModel;
    QSortFilterProxyModel *sortModel = nullptr;
    int photoCategory;
    int entryId = 0;
    QGraphicsScene *previewScene;
    PictureDecoder *decoder;
    QList<int> addedImageIds;
    TableSectionSizes sizes;
    int shownImageId = 0;
    QPixmap shownPixmap;
};
