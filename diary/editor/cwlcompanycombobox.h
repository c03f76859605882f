#pragma once

#include <QComboBox>

class VLXCompanyDialog;
class VLXDocument;

// The cell editor of the company and person columns of the report tables. Opened by a click, its list opens as
// soon as it is shown, so that one click on the cell shows the choices; opened by keys it opens on Alt+Down or F4.
// Item 0 is "Neu...", which asks for a new entry only when taken from the open list.
class CWlCompanyComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CWlCompanyComboBox(QWidget *parent = nullptr);

    // The document whose company lists the box offers and extends; null until set.
    void setDocument(VLXDocument *document);
    VLXDocument *document() const;
    // The delegate's kind of the column: 1 persons, 2 and 3 companies in output format 1 and 2, 17 both lists.
    void setColumnKind(int kind);
    int columnKind() const;
    void hidePopup() override;

public slots:
    // The box's activated(int), by the column kind: 2 and 3, 1, 17. Any item marks the document changed;
    // "Neu..." taken from the open list asks for a new company, person or either, adds it to its list in the file
    // at once and makes it the current item.
    void slot_selectedCompanyChanged(int index);
    void slot_selectedPersonChanged(int index);
    void slot_selectedEntryChanged(int index);

signals:
    // The creation of a new entry was cancelled. Hides QComboBox::clear(): empty the list through the base.
    void clear();


protected:
    void showEvent(QShowEvent *event) override;

private:
    // mode: the dialog's mode, 1 company, 2 person, 3 either.
    void selectedChanged(int index, int mode);
    void addEntry(int mode, const VLXCompanyDialog &dialog);

    VLXDocument *m_document = nullptr;
    int m_columnKind = 0;
    // Set while the list closes with an entry taken from it.
    bool m_choosingFromList = false;
};
