#pragma once

#include "ui_vlxentrylistwidget.h"

#include <QDate>
#include <QModelIndex>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <limits>

class VLXAllEntryTableModel;
class VLXDocument;

namespace platform::piemenu {
class QtPieMenu;
}

// The list of the project's daily reports in its dock, by number and date. Choosing a row moves the editor
// there through the event bus and the calendar to its date; a pie menu on the row right-clicked, which becomes
// the current one, hands show, print, PDF, copy, delete and mail to the main window.
class VLXEntryListWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryListWidget(QWidget *parent = nullptr);
    // Unsubscribes from the event bus.
    ~VLXEntryListWidget() override;
    // Has the document read the reports of the files it opens in the order the list shows them at first, which
    // the list then takes as read.
    void orderReportsOf(VLXDocument *document) const;

signals:
    // The row of the report model the pie menu was opened on.
    void doEntryAllDisplay(int row);
    void doEntryAllPrint(int row);
    void doEntryAllPdf(int row);
    void doEntryAllCopy(int row);
    void doEntryAllDelete(int row);
    void doEntryAllMail(int row);
    // Whether the report of the list's current row is finished.
    void rowChangedToLockedEntry();
    void rowChangedToUnlockedEntry();
    void dateSelected(QDate date);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void slot_entryWidget_currentRowChanged(int row);
    void rowChanged(const QModelIndex &current, const QModelIndex &previous);
    // Reaches the first selection in a freshly filled view, which rowChanged leaves out.
    void on_tableViewEntriesAll_clicked(const QModelIndex &index);
    void display_piemenu(const QModelIndex &index);

    void slotEntryDisplay();
    void slotEntryPrint();
    void slotEntryPdf();
    void slotEntryCopy();
    void slotEntryDelete();
    void slotEntryMail();

protected:
    // Event 1002: a table view's current row changed.
    void customEvent(QEvent *event) override;
    // A right click on a row of the view.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The bus events the list takes and posts.
    enum BusEvent {
        ReportChosenEvent = 1001,
        RowChangedEvent = 1002,
        SaveSizesEvent = 1007,
        RestoreSizesEvent = 1008,
    };

    // Tells the editor and the table views that the list moved on to row, and the calendar its date.
    void navigate(int row);
    QVariant reportValue(int row, const QString &field) const;
    // Emits the item's signal with the pie row once.
    void emitForPieRow(void (VLXEntryListWidget::*signal)(int));
    // The number column as wide as the widest number, so that every number shows whole; the date takes the rest.
    void fitAllNumbers();
    // Widens the number column for the numbers of rows first to last.
    void fitNumbers(int first, int last);
    // Widens the number column for the numbers of every stored report: those of the rows read at once now, the
    // others read alone from the file a slice at a time from the event loop, so that a large project's open does
    // not wait for them.
    void fitStoredNumbers();
    void fitNextStoredNumbers();
    void fitNumberTexts(const QStringList &texts);

    QPointer<VLXAllEntryTableModel> m_model;
    platform::piemenu::QtPieMenu *m_pieMenu;
    int m_pieRow = -1;
    Ui_VLXEntryListWidgetClass ui;
    bool m_rowChangeRecorded = false;
    int m_currentRow = -1;
    int m_previousRow = -1;
    int m_numberWidth = 0;
    QTimer m_storedNumberSlices;
    // The id after which the next slice of stored numbers is read.
    qint64 m_storedNumbersAfter = std::numeric_limits<qint64>::min();
};
