#pragma once

#include <QChar>
#include <QDialog>
#include <QString>

class VLXDocument;
class VLXSqlTableModel;

namespace Ui {
class VLXExportoptionsDialog;
}

// Exchanges the two company lists with delimited text files: the user picks the lists, the fields and their
// order and the separator (kept in "exportoptions_companylist"); OK then exports (mode 0) or imports (mode 1).
class VLXExportoptionsDialog : public QDialog
{
    Q_OBJECT

public:
    VLXExportoptionsDialog(VLXDocument *document, int mode, QWidget *parent = nullptr);
    ~VLXExportoptionsDialog() override;

    // The label of a field key; "" when no field has that key.
    QString fieldLabel(const QString &key) const;
    // The key of the field with that label and its index; "" and -1 when none matches.
    QString fieldKey(const QString &label, int *index) const;

    bool exportCompanyList();
    // True when the whole file was taken and written; otherwise both lists are as before. Every failure is shown.
    bool importCompanyList();

private slots:
    void on_add_clicked();
    void on_substract_clicked();
    void on_up_clicked();
    void on_down_clicked();
    void on_ok_clicked();
    void on_cancel_clicked();
    void on_listWidgetAvail_itemDoubleClicked();
    void on_listWidgetSelected_itemDoubleClicked();

private:
    enum { MaxFields = 20 };

    void moveCurrentRow(int step);
    bool importRecords(const QString &text);
    void showImportFailed();

    QString m_fieldKeys[MaxFields];
    QString m_fieldLabels[MaxFields];
    int m_fieldCount = 0;
    int m_selectedFields[MaxFields] = {};
    int m_selectedFieldCount = 0;
    QChar m_separator;
    int m_categories = 0;
    VLXDocument *m_document;
    bool m_importMode;
    Ui::VLXExportoptionsDialog *m_ui;
};
