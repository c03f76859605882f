#pragma once

#include "ui_vlxentryselectorwidget.h"



// Asks which reports a print or export covers: all, the finished ones, the drafts, the current one or a range of
// report numbers. It knows nothing of the document; the caller presets and reads the choice.
class VLXEntrySelectorWidget : public QDialog
{
    Q_OBJECT

public:
    // The choices of selection().
    enum Selection { AllEntries = 1, LockedEntries = 2, DraftEntries = 3, CurrentEntry = 4, NumberRange = 5 };

    explicit VLXEntrySelectorWidget(QWidget *parent = nullptr);

    // Checks the button of the choice; any other value leaves none checked.
    void setSelection(int selection);
    // The first checked choice; 0 when none is checked.
    int selection() const;
    void setFromNumber(int number);
    void setToNumber(int number);
    // A range text that is no number reads as 0.
    int fromNumber() const;
    int toNumber() const;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    QList<QRadioButton *> choiceButtons() const;

    Ui_VLXEntrySelectorWidgetClass ui;
};
