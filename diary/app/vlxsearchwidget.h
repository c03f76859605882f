#pragma once

#include <QString>
#include <QWidget>

class VLXDocument;

// The full-text search in the dock "Volltextsuche". A later issue fills it.
class VLXSearchWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXSearchWidget(QWidget *parent = nullptr);

signals:
    // The report id of a hit, the search text, case sensitivity and whole-word matching.
    void entryClicked(int entryId, QString text, bool caseSensitive, bool wholeWord);

public slots:
    void slotDocumentOpened(VLXDocument *document);
    void slotDocumentClosed(VLXDocument *document);
};
