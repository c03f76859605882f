#pragma once

#include "ui_vlxsearchwidget.h"

#include <QHash>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTreeWidgetItem;
class VLXAllEntryTableModel;
class VLXDocument;
class VLXSqlTableModel;

// The full-text search in the dock "Volltextsuche": every report of the open document with hits, as report
// items with one item per category below, each with its hit count. Reads the document's models only.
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
    // A sub-table model of a report, asked afresh from the document for every use.
    using EntryModel = VLXSqlTableModel *(VLXDocument::*)(int entryId);
    // Fields of a sub-table; "company_id" is tested as a company reference.
    struct SubTable {
        EntryModel model;
        QStringList fields;
    };

    void search();
    void searchEntries(VLXAllEntryTableModel *model);
    int searchDayData(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchAttendees(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchDisturbances(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchNotes(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchWorkflow(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchMaterials(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchDeliveries(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    int searchEquipment(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem);
    bool matches(const QVariant &value) const;
    bool searchCompanies(const QVariant &companyId) const;

    // Hits in the report row's fields.
    int searchEntryFields(VLXAllEntryTableModel *model, int row, const QStringList &fields) const;
    // Hits in every row of each sub-table of the report, table by table.
    int searchSubTables(int entryId, const QList<SubTable> &tables) const;
    // The category item under entryItem when count is above 0; count.
    int addCategory(QTreeWidgetItem *entryItem, int entryId, const QString &label, int count) const;
    QTreeWidgetItem *newItem(int entryId, const QString &text) const;

    Ui::VLXSearchWidgetClass ui;
    VLXDocument *m_document = nullptr;

    // Taken from the form when a search starts; the walk runs without returning to the event loop.
    QString m_text;
    bool m_wholeWord = false;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseInsensitive;
    QRegExp m_wordPattern;
    // Row by id in the two company lists (first row of an id), read once per search: the lists hold a frozen
    // copy per locked report, and a scan per reference would grow with reports times references.
    QHash<int, int> m_companyRows1;
    QHash<int, int> m_companyRows2;
};
