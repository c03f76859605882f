#pragma once

#include <QDialog>

class VLXDocument;

// The dialog that sends the current report by e-mail. A later issue fills it.
class VLXMailDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXMailDialog(QWidget *parent = nullptr);

    // The report to be sent, by its id.
    void setEntryId(int entryId);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);

private:
    int m_entryId = 0;
};
