/*
 * Presets a number box and a letter box and reads them back. setBoxes() must run before the number
 * and letter are set or read, because these methods use the box pointers, null until then, without
 * a check.
 */
#include "diary/editor/reportnumberdialog.h"

#include "diary/document/vlxdocument.h"
#include "diary/editor/qspinboxletter.h"

namespace {

constexpr int MinimumDigits = 3;
constexpr int LetterCount = 26;
constexpr int LetterOffset = 96;

} // namespace

ReportNumberDialog::ReportNumberDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
}

int ReportNumberDialog::digitWidth()
{
    return currentDocument ? currentDocument->entryNumberWidth() : MinimumDigits;
}

void ReportNumberDialog::setBoxes(QSpinBox *number, QSpinBoxLetter *letter)
{
    m_number = number;
    m_letter = letter;
    const int width = digitWidth();
    // Width 3 allows 1 to 999, width 4 up to 9999, any other up to 99999.
    m_number->setRange(1, width == 3 ? 999 : width == 4 ? 9999 : 99999);
    m_letter->setRange(0, LetterCount);
}

void ReportNumberDialog::setNumber(const QString &text)
{
    if (!currentDocument)
        return;
    QString digits = text;
    // At width 3, "012b" has four characters and loses its last, which gives 12; "012" is kept
    // whole.
    if (digits.size() > digitWidth())
        digits.chop(1);
    // Beyond the int range the value turns negative and is clamped like any other.
    m_number->setValue(static_cast<int>(digits.toUInt(nullptr, 10)));
}

QString ReportNumberDialog::number() const
{
    return QStringLiteral("%0").arg(m_number->value(), digitWidth(), 10, QLatin1Char('0'));
}

void ReportNumberDialog::setLetter(char letter)
{
    // The letter c has code 99 and selects 3; letter() adds the offset again.
    m_letter->setValue(letter == 0 ? 0 : static_cast<signed char>(letter) - LetterOffset);
}

char ReportNumberDialog::letter() const
{
    const int value = m_letter->value();
    return value == 0 ? 0 : static_cast<char>(value + LetterOffset);
}

void ReportNumberDialog::on_pushButtonOK_clicked()
{
    accept();
}

void ReportNumberDialog::on_pushButtonCancel_clicked()
{
    reject();
}
