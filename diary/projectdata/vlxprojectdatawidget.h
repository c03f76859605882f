#pragma once

#include <QDialog>

class VLXDocument;

// The project data dialog. A later issue fills it; for now it only loads the company output formats.
class VLXProjectDataWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXProjectDataWidget(QWidget *parent = nullptr);

signals:
    void si_printProjectdata();
    void si_printCompanyList();

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void slot_rehighlight();
};
