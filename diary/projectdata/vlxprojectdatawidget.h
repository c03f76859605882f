#pragma once

#include "ui_vlxprojectdatawidget.h"

#include <QDialog>
#include <QStringList>

class AllCompanyModel;
class VLXCompanyTableView;
class VLXDocument;
class VLXSqlTableModel;

// The project data dialog: the project row of the open file (name, number, headers, footers, address,
// description, what the project data sheet shows, three participants), the two company lists and the two company
// output formats, on three tabs. OK stores, Cancel and Escape revert; while it runs the company lists show the
// live rows only, and every way out shows the frozen copies again.
class VLXProjectDataWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXProjectDataWidget(QWidget *parent = nullptr);
    ~VLXProjectDataWidget() override;

    // 0 the project data, 1 the company lists, any other the output formats.
    void setCurrentTab(int tab);

    // The example company of the format previews, one text per field index; built on first use.
    static QStringList formatExampleCompany();
    // The choosers' titles, one per field index.
    static QStringList companyOutputFieldTitles();

    void loadFormat2Settings();
    void loadFormat1Settings();
    void saveFormat2Settings();
    void saveFormat1Settings();
    // The format controls and previews from the process-wide values.
    void syncFormatControls();
    void updateFormat2Preview();
    void updateFormat1Preview();

signals:
    void si_printProjectdata();
    void si_printCompanyList();

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    // Narrows the company lists to the live rows and runs the dialog modally.
    int exec() override;
    void slot_rehighlight();
    // Load: the project row into the fields, the company lists without their unsubmitted changes.
    void actionRevert();
    // Store: the company lists and the fields into the file.
    void actionSubmit();
    void on_lineEditHeadlineLeft_editingFinished();
    void on_lineEditProjectname_editingFinished();
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_tableViewCompanies1_signalButtonAddClicked();
    void on_tableViewCompanies1_signalButtonDeleteClicked();
    void on_tableViewCompanies2_signalButtonAddClicked();
    void sl_printProjectData();
    void slot_updateCompanyOutputFormat2FieldIdx1(int index);
    void slot_updateCompanyOutputFormat2FieldIdx2(int index);
    void slot_updateCompanyOutputFormat2FieldIdx3(int index);
    void slot_updateCompanyOutputFormat2FieldIdx4(int index);
    void slot_updateCompanyOutputFormat2Field3InBrackets(int state);
    void slot_updateCompanyOutputFormat2Field4InBrackets(int state);
    void slot_updateCompanyOutputFormat1FieldIdx1(int index);
    void slot_updateCompanyOutputFormat1FieldIdx2(int index);
    void slot_updateCompanyOutputFormat1FieldIdx3(int index);
    void slot_updateCompanyOutputFormat1Field2InBrackets(int state);
    void slot_updateCompanyOutputFormat1Field3InBrackets(int state);
    void slot_tabChanged(int index);
    void on_pbFormat2Defaults_clicked();
    void on_pbFormat1Defaults_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Fills the dialog from the document once it is shown, not at the open.
    void bindDocument();
    void setUpCompanyList(VLXCompanyTableView *view, VLXSqlTableModel *model);
    // After "+" of a company list: the document changed by the row appended at row, or the box of its refusal.
    void companyAppended(int row);
    // Live rows only while the dialog runs; with the frozen copies otherwise.
    void setCompanyFilters(bool narrow);
    bool companyFiltersWide() const;
    // The fields, choices and lists as the document holds them, changes dropped.
    void showDocument();
    void resetCompanySort();
    void sortCompanyListsByCreation();
    // The company list printouts' order: as the lists open, by creation.
    static void resetCompanySortMemory();
    void setFormat2Controls();
    void setFormat1Controls();
    void connectFormatControls();

    Ui_VLXProjectDataWidgetClass ui;
    VLXDocument *projectDocument = nullptr;
    AllCompanyModel *allCompanyModel = nullptr;
    bool modifiedAtExec = true;
    VLXSqlTableModel *companiesModel1 = nullptr;
    VLXSqlTableModel *companiesModel2 = nullptr;
    // Set while the modal run is under way, which reaches exec() again through the dialog provider.
    bool m_running = false;
    // The lists, fields and choices show the document.
    bool m_bound = false;
};
