#pragma once

#include <QDialog>

class VLXDocument;

// The photo window of one photo category of the current report. A later issue fills it.
class VLXImageManagerWidget : public QDialog
{
    Q_OBJECT

public:
    // category: 1 progress, 2 defects, 3 obstructions.
    VLXImageManagerWidget(int category, QWidget *parent = nullptr);

public slots:
    void slot_entryWidget_currentRowChanged(int row);
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
};
