#pragma once

#include <QComboBox>

class VLXDocument;

// The cell editor of the company and person columns of the report tables. Its list opens as soon as it is
// shown, so that one click on the cell shows the choices; item 0 is "Neu...".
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

signals:
    // The creation of a new entry was cancelled. Hides QComboBox::clear(): empty the list through the base.
    void clear();

protected:
    void showEvent(QShowEvent *event) override;

private:
    VLXDocument *m_document = nullptr;
    int m_columnKind = 0;
};
