#pragma once

#include <QDialog>
#include <QString>

class QSpinBox;
class QSpinBoxLetter;

// What the two report number dialogs share: a number box and a letter box, preset from a report number and
// read back as the chosen number. The digit width is that of the first report of the current document, read
// afresh by every call: 3 without a document and never less.
class ReportNumberDialog : public QDialog
{
    Q_OBJECT

public:
    static int digitWidth();

    // Drops the letter of a number longer than the width; a text that is no number selects the minimum.
    void setNumber(const QString &text);
    // Zero-padded to the width.
    QString number() const;
    // 0 and every character before the letter a select no letter, those after z select z.
    void setLetter(char letter);
    // The lower-case letter, or 0.
    char letter() const;

protected:
    explicit ReportNumberDialog(QWidget *parent);
    // Takes the form's boxes and sets their ranges; called once the form is built.
    void setBoxes(QSpinBox *number, QSpinBoxLetter *letter);

protected slots:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();

private:
    QSpinBox *m_number = nullptr;
    QSpinBoxLetter *m_letter = nullptr;
};
