#pragma once

#include "ui_vlxsearchwidget.h"

#include "diary/app/fulltextsearch.h"

#include <QVector>
#include <QWidget>

class QTreeWidgetItem;
class VLXDocument;

// The full-text search in the dock "Volltextsuche": every report of the open document with hits, as report
// items with one item per category below, each with its hit count. Reads the document only. While a search
// runs the window answers; a long one shows its progress with "Abbrechen", which ends it without results.
class VLXSearchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXSearchWidget(QWidget *parent = nullptr);

signals:
    // The report id of a hit, the search text, case sensitivity and whole-word matching.
    void entryClicked(int entryId, QString text, bool caseSensitive, bool wholeWord);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void on_treeWidgetResult_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_treeWidgetResult_itemClicked(QTreeWidgetItem *item, int column);
    void on_pushButtonSearch_clicked();

private:
    void search();
    void showProgress(bool shown);
    void showResults(const QVector<FullTextSearch::ReportHits> &reports);

    Ui::VLXSearchWidgetClass ui;
    VLXDocument *m_document = nullptr;
    // Set by "Abbrechen" and by the close of the document while a search runs.
    bool m_cancelled = false;
};
