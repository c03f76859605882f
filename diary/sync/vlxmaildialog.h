#pragma once

#include "ui_vlxmaildialog.h"

#include <QDialog>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QVector>

class VLXDocument;
class VLXSqlTableModel;

// Sends a daily report by e-mail: keeps the project's named address lists with their recipients and the
// subject and body templates, and hands the report as PDF with the filled templates and the chosen list's
// recipients to the user's mail program.
class VLXMailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXMailDialog(QWidget *parent = nullptr);

    void setEntryId(int entryId);
    // Writes the entry's report as PDF and passes it with the filled templates and the list's active
    // recipients to the mail program. True when the mail program took it (or its user cancelled).
    bool sendMail(int addressListId);

    static QString defaultSubject();
    static QString defaultBody();
    // Replaces each placeholder where it stands, left to right, without reading inserted values again.
    static QString replacePlaceholders(const QString &text, const QVector<QPair<QString, QString>> &values);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void actionRevert();
    void actionSubmit();
    void revertMailContent();
    void on_pushButtonImportCompanies_clicked();
    void on_tableViewAddresslist_clicked(const QModelIndex &index);
    void on_tableViewAddresslist_signalButtonAddClicked();
    void on_tableViewAddresslist_signalButtonDeleteClicked();
    void on_tableViewAddresslistItem_signalButtonAddClicked();
    void on_pushButtonRevertMailContent_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonSend_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows the document's lists and reverts to its stored templates, once per document.
    void bindDocument();
    // No list current: the item table empty and disabled, the import button disabled.
    void clearCurrentList();
    // The item model of every list, then the list model: reverted and submitted together.
    QVector<VLXSqlTableModel *> addressModels() const;

    Ui_VLXMailDialogClass ui;
    VLXDocument *m_document = nullptr;
    // Whether the dialog shows m_document yet.
    bool m_bound = false;
    int m_entryId = -1;
    int m_currentAddressListId = -1;
};
