#pragma once

#include "diary/editor/tablesectionsizes.h"
#include "ui_vlxtimerecordingwidget.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

class VLXDocument;
class VLXSqlTableModel;

// The time recording of one workforce row: groups of persons with start, end and breaks, each row's man-hours
// and their total. On OK the caller takes the person count, the man-hours and the person kinds into the row.
class VLXTimeRecordingWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXTimeRecordingWidget(QWidget *parent = nullptr);
    // Gives the report's time-recording model back its report-wide filter.
    ~VLXTimeRecordingWidget() override;

    void setDocument(VLXDocument *document);
    void setTimeRecordingModel(VLXSqlTableModel *model);
    void setEntryId(int entryId);
    void setWorkforceId(int workforceId);

    // 0 without a document or report, else the result of the modal run (1 accepted).
    int execRecording();

    int personCount() const;
    // Meaningful only while hasManHours() is true.
    double manHours() const;
    bool hasManHours() const;
    QString personTypes() const;

    // Why the start, end and breaks (minutes) of the row numbered rowNumber (from 1) leave no working time, as the
    // warning says it: an end equal to the start, or breaks longer than the time between them. Empty when they
    // leave some, or when a time is missing.
    static QString workingTimeRefusal(int rowNumber, const QTime &from, const QTime &to, int breaks);
    // The seconds from start to end, over midnight into the next day; from 0:00 to 24:00 (both held as 00:00) a
    // whole day.
    static int workingSeconds(const QTime &from, const QTime &to);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    // Asks before a change is thrown away; the dialog stays open when the user keeps it.
    void reject() override;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void slot_addButtonClicked();
    void slot_removeButtonClicked();
    void saveResizedSizes(int logicalIndex, int oldSize, int newSize);
    void slotRowCountChanged(int oldCount, int newCount);
    void dataChangedHandler(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void slotUpdateHours(QModelIndex index, bool cleared);
    void slotHoursChangedByUser(QModelIndex index);
    void slotCalculateTotalHours();

private:
    QString fieldName(const QModelIndex &index) const;
    // Rows the view removed stay in the model, marked, until it is submitted; they no longer count.
    bool removalPending(int row) const;
    void calculateRowHours(const QModelIndex &index);
    void calculateTotalHours();
    int sumPersonCount() const;
    void collectPersonTypes();
    bool askDiscardChanges();
    // Reverts the model and takes it off the view.
    void discardChanges();

    void saveSettings();
    // True only when all four size keys were stored.
    bool restoreSettings();

    Ui_VLXTimeRecordingWidgetClass ui;
    VLXDocument *m_document = nullptr;
    VLXSqlTableModel *m_model = nullptr;
    int m_entryId = 0;
    int m_workforceId = 0;
    bool m_changesMade = false;
    int m_personCount = 0;
    double m_manHours = 0;
    bool m_hasManHours = false;
    QString m_personTypes;
    bool m_adjustColumnsOnShow = false;
    TableSectionSizes m_sizes;
};
