#pragma once

#include "ui_vlxentrywidget.h"

#include "diary/document/vlxdocument.h"

#include <QDate>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QSqlError;
class ReportNumberDialog;
class VLXDataWidgetMapper;
class VLXSqlTableModel;

// The editor of one daily report, the main window's central widget: the report's fields through the
// document's mapper, its fourteen sub-tables in table views. It shows the current row of the document's
// report model, keeps edits when its callers submit first and discards them when a report is loaded,
// and locks its fields while the report is finished.
class VLXEntryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryWidget(QWidget *parent = nullptr);
    // Unsubscribes from the event bus.
    ~VLXEntryWidget() override;

    // The row of the current report in the report model; -1 when there is none.
    int currentRow() const;
    // A report is current and it is not the first row.
    bool hasPrevious() const;
    // A document is open, a report is current and it is not the last row.
    bool hasNext() const;
    // Posts the editability to the table views and enables or locks the fields.
    void setEditable(bool editable);
    // Binds the form's fields to the report model's columns.
    void mapEntryFields();
    // Writes the head count of the current report's workforce; empty without a report.
    void updateWorkforceCount();
    // The caption of tab page index as the editor read it; empty for an index outside the pages.
    static QString tabTitle(int index);

signals:
    // Emitted by every actionGoto with the new row, also -1 and also when the row did not change.
    void currentRowChanged(int row);
    void displayPhotos1();
    void displayPhotos2();
    void displayPhotos3();
    void doOpenHelp(int page);

public slots:
    // The title line, the editability and the head count.
    void updateGui();
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);

    // Moves that tell the report list the new row; none of them submits the report being left.
    void actionToFirst();
    void actionToLast();
    void actionToNext();
    void actionToPrevious();
    void actionToInvalid();
    // Loads row of the report model, discarding what was not submitted; a row outside the model leaves no
    // report current. tab 1 to 7 also shows page tab - 1.
    void actionGoto(int row, int tab = -1);
    // The first row whose number, without the draft suffix, is exactly number; false and no change otherwise.
    bool actionGotoNumber(QString number);
    // The first row of the inspection date; false and no change otherwise.
    bool actionGotoDate(QDate date);

    void actionNew();
    void actionInsert();
    void actionCopy();
    void actionDelete();
    // Commits the fields and the report's models; a failed commit is shown and leaves the report marked. False then.
    bool actionSubmit();
    void actionRevert();
    void actionAlterNumber();
    // Takes the field being edited into the model, then submits when the report has changes. False, after one box
    // that says why, when input stays that the document does not hold: a date or time that a field or cell cannot
    // read, or an edit the working copy did not take. The input stays where it is, so whatever would write or leave
    // the document stops.
    bool actionAskForSubmit();
    // The last actionAskForSubmit stopped at edits the working copy's file refused, which wait in their models: a
    // save as to another disk takes them there.
    bool editsRefusedByWorkingCopy() const { return m_editsRefusedByWorkingCopy; }
    void slot_rehighlight();

    void on_pushButtonPhotos3_clicked();
    // Asks, then discards the report's changes.
    void on_pushButtonRevert_clicked();
    void on_pushButtonPhotos2_clicked();
    void on_pushButtonPhotos1_clicked();
    void on_pushButton_help8_clicked();
    void on_pushButton_help7_clicked();
    void on_pushButton_help6_clicked();
    void on_pushButton_help5_clicked();
    void on_pushButton_help4_clicked();
    void on_pushButton_help3_clicked();
    void on_pushButton_help2_clicked();
    void on_pushButton_help1_clicked();
    void on_pushButtonFinish_clicked();
    // Marks the report as changed; a change of another report's row in the report model does not count.
    void dataChangedHandler(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    void slot_entrydataAttendees_addButtonClicked();
    void slot_entrydataWorkforce_addButtonClicked();
    void slot_entrydataDelay_addButtonClicked();
    void slot_entrydataObstruction_addButtonClicked();
    void slot_entrydataDfcy_addButtonClicked();
    void slot_entrydataAcceptance_addButtonClicked();
    void slot_entrydataDirective_addButtonClicked();
    void slot_entrydataAuxiliaryService_addButtonClicked();
    void slot_entrydataConstructionMeasures_addButtonClicked();
    void slot_entrydataConstructionMaterial_addButtonClicked();
    void slot_entrydataScheduledDelivery_addButtonClicked();
    void slot_entrydataConstructionMaterialSample_stateChanged(int state);
    void slot_entrydataPrintNotice_stateChanged(int state);
    void slot_entrydataPrintTelephoneNotice_stateChanged(int state);
    void slot_entrydataTelephoneNotice_addButtonClicked();
    void slot_entrydataConcern_addButtonClicked();
    void slot_entrydataEquipment_addButtonClicked();
    void slot_entrydataWorkforce_startTimeRecording(int row, int id, int entryId);

protected:
    // Event 1001: the report list chose a row.
    void customEvent(QEvent *event) override;
    // The editor takes the focus only so that the field being edited commits (actionAskForSubmit), and nothing of it
    // shows the focus: the whole editor is not painted anew when it takes or gives up the focus.
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The bus events the editor takes and posts.
    enum BusEvent { ReportChosenEvent = 1001, ShowReportRowEvent = 1003, ReportEditableEvent = 1006 };

    // The id of the current report (0 without one).
    int currentEntryId() const;
    // The rows of the report model, all fetched; 0 without a document.
    int entryCount() const;
    // The fourteen sub-table models of a report in the editor's order, null where one has not been made yet;
    // good only until another report's models are asked for.
    QVector<VLXSqlTableModel *> subTableModels(int entryId) const;
    // A model made for the report shown tells the editor of its changes.
    void followEntryModel(VLXDocument::EntryModel kind, int entryId, VLXSqlTableModel *model);
    // Gives the sub-table views of the page shown the current report's models.
    void bindSubTables();
    // Loads row and tells the report list.
    void moveTo(int row);
    // False when a date or time field or cell keeps a text it cannot read; it has the focus then, and a box said so.
    bool datesAndTimesRead();
    // The box of a commit the document refused: the system's reason where the working copy failed it.
    // Why the working copy's disk refused a submit that failed with failure; empty for a refusal of the statement.
    QString diskRefusal(const QSqlError &failure) const;
    void showSubmitFailure(const QSqlError &failure, const QString &diskRefusal);
    // The field journal could not be written beside the working copy for the reason, and is kept at keptAt instead.
    void showFieldJournalRefused(const QString &reason, const QString &keptAt);

    // Report commands and sub-table rows.
    //
    // Runs a number dialog preset with the current report's number: the chosen number, null when cancelled.
    QString chooseNumber(ReportNumberDialog &dialog);
    // False, after the user was told or declined, when a report other than exceptRow has the number or a
    // predecessor file used it and the user does not want it again.
    bool acceptNumber(const QString &number, int exceptRow, QWidget *questionParent);
    // Raises the project's report counter to the value of a number without a letter.
    void raiseEntryCounter(const QString &number);
    // Writes the number into the current stored report, stores both models and shows the report in its new place.
    void applyNumber(const QString &number);
    // Appends a report and stores it: its id, -1 when the document refused the append.
    int appendStoredReport();
    // Makes the report of that id current, wherever the model sorted it; false when it is not found.
    bool showReport(int entryId);
    // Appends a row for the current report through one of the document's sub-table appends.
    void appendSubTableRow(int (VLXDocument::*append)(int entryId));

    Ui_VLXEntryWidgetClass ui;
    VLXDocument *document = nullptr;
    VLXDataWidgetMapper *mapper = nullptr;
    int m_currentRow = -1;
    bool dirty = false;
    bool m_editsRefusedByWorkingCopy = false;
};

// The captions of the editor's tab pages in index order, read by the editor at its construction.
extern QStringList tabTitles;
