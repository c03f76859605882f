#pragma once

#include <QDate>
#include <QWidget>

class VLXDocument;

// The list of the project's daily reports in its dock. A later issue fills it.
class VLXEntryListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryListWidget(QWidget *parent = nullptr);

signals:
    // The row of the chosen report.
    void doEntryAllDisplay(int row);
    void doEntryAllPrint(int row);
    void doEntryAllPdf(int row);
    void doEntryAllCopy(int row);
    void doEntryAllDelete(int row);
    void doEntryAllMail(int row);
    void rowChangedToLockedEntry();
    void rowChangedToUnlockedEntry();
    void dateSelected(QDate date);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void slot_entryWidget_currentRowChanged(int row);
};
