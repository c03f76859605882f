#pragma once

#include <QDialog>

// Asks which reports a print or export covers. A later issue gives it its form; the choice is kept here.
class VLXEntrySelectorWidget : public QDialog
{
    Q_OBJECT

public:
    // The choices of selection().
    enum Selection { AllEntries = 1, LockedEntries = 2, DraftEntries = 3, CurrentEntry = 4, NumberRange = 5 };

    explicit VLXEntrySelectorWidget(QWidget *parent = nullptr);

    void setSelection(int selection);
    int selection() const;
    void setFromNumber(int number);
    void setToNumber(int number);
    int fromNumber() const;
    int toNumber() const;

private:
    int m_selection = AllEntries;
    int m_fromNumber = 0;
    int m_toNumber = 0;
};
