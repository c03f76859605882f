#pragma once

#include <QValidator>

#include <functional>

// What the digits-only edit style (ES_NUMBER) lets the user do: add digits, and keep or delete
// whatever else a program put into the field (the full stops of "1.234"). A typed, pasted or
// dropped text that adds any other character is refused whole, and `refused` is told.
class DigitsOnlyValidator : public QValidator
{
    Q_OBJECT

public:
    DigitsOnlyValidator(QObject *parent, std::function<void()> refused);

    State validate(QString &input, int &pos) const override;

    // The field's text now: its characters other than digits may stay.
    void Accept(const QString &text);

private:
    QString m_strAllowed;
    std::function<void()> m_refused;
};
