#pragma once

class QLineEdit;
class QWidget;

// Qt cuts a line edit's text at 32767 characters without a word. The diary's fields take texts as long as the
// project file holds, so that what the user pasted is stored whole, and as the field shows it (PastedTextFilter).
void takeWholeTexts(QLineEdit *edit);
// Every line edit inside the form.
void takeWholeTextsInside(QWidget *form);
