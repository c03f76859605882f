#pragma once

#include <QValidator>

// Judges a whole typed time of day: empty, or an hour 0 to 23 in digits, optionally followed by a colon and a
// minute 0 to 59 in digits. Leading zeros pass. Where the end of the day is allowed, 24, 24: and 24:00 pass as
// well. Nothing is ever Intermediate.
class CWlTimeValidator : public QValidator
{
    Q_OBJECT

public:
    explicit CWlTimeValidator(QObject *parent);
    ~CWlTimeValidator() override;

    State validate(QString &input, int &pos) const override;
    // Whether 24:00 passes; false after construction.
    void setEndOfDayAllowed(bool allowed);

    // Splits text at its first colon into hour and minute (an empty minute counts 0; the end of the day is hour
    // 24, minute 0, when endOfDay allows it); false when the text is empty or not acceptable.
    static bool parse(const QString &text, int *hour, int *minute, bool endOfDay = false);

private:
    bool m_endOfDayAllowed = false;
};
