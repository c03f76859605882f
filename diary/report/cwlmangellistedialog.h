#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QShowEvent;
class VLXDateEdit;

// Starts one of the ten list printouts (defects, obstructions, delays, directives, additional services,
// materials, measures, plans and documents, site staffing, equipment): which reports, which companies, a date
// range and the order. The choices are kept in the settings group "MangelPrintDialog", shared by all kinds.
class CWlMangelListeDialog : public QDialog
{
    Q_OBJECT

public:
    CWlMangelListeDialog(QWidget *parent, int entryId, int listType, bool pdfOutput);
    ~CWlMangelListeDialog() override;

    // The first part of the proposed PDF name; set by the caller for PDF output.
    QString projectName;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void firma_changed(int state);
    void dateFilterChanged(int state);
    void print_clicked();
    void check_clicked();
    void uncheck_clicked();
    void reverse_clicked();
    void companyListOutputChanged(int state);

private:
    void read_data();
    void loadSettings();
    void saveSettings(const QList<int> &companyIds);
    // The ids of the checked companies and of every company row of the same name (the frozen copies of locked
    // reports); true when there is at least one.
    bool selectedCompanyIds(QList<int> &ids);
    void checkCompanies(const QList<int> &ids);
    // Staffing and equipment: the order by date is fixed and the additional company list is offered.
    bool isReportList() const;
    void setAllChecked(bool checked);

    int entryId;
    int listType;
    bool pdfOutput;
    int companyListOutput = 0;
    // Kinds without the additional company list write back what they read.
    bool storedCompanyOutput = false;
    bool filled = false;

    QRadioButton *allReports;
    QRadioButton *currentReport;
    QCheckBox *companyOnly;
    QCheckBox *withoutCompany;
    QCheckBox *dateFilter;
    VLXDateEdit *fromDate;
    VLXDateEdit *toDate;
    QRadioButton *sortByDate = nullptr;
    QRadioButton *sortByCompany = nullptr;
    QRadioButton *ascending;
    QRadioButton *descending;
    QCheckBox *companyListBox = nullptr;
    QListWidget *companies;
    QList<QPushButton *> companyButtons;
};
