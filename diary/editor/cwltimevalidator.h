#pragma once

#include <QValidator>

// Accepts a time of day as typed: empty, or an hour 0 to 23 in digits, optionally followed by a colon and a
// minute 0 to 59 in digits. Leading zeros pass; nothing is ever Intermediate.
class CWlTimeValidator : public QValidator
{
    Q_OBJECT

public:
    explicit CWlTimeValidator(QObject *parent);
    ~CWlTimeValidator() override;

    State validate(QString &input, int &pos) const override;

    // Splits text at its first colon into hour and minute (an empty minute counts 0); false when the
    // text is empty or not acceptable.
    static bool parse(const QString &text, int *hour, int *minute);
};
