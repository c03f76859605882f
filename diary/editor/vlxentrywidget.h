#pragma once

#include <QWidget>

class VLXDocument;

// The editor of one daily report, the main window's central widget. A later issue fills it.
class VLXEntryWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryWidget(QWidget *parent = nullptr);

    // Submits the current report's pending edits.
    void actionAskForSubmit();
    // Makes row of the report model the current report.
    void actionGoto(int row, int column);
    // The row of the current report; -1 when there is none.
    int currentRow() const;

signals:
    void currentRowChanged(int row);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
    void slot_rehighlight();
};
