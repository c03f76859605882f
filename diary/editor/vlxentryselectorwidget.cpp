/*
 * Offers five choices as radio buttons and two number fields, and closes as accepted or rejected.
 * Setting and reading the choice both go through the order of choiceButtons(), counted from 1, so
 * a reordered list changes which button a number means.
 */
#include "diary/editor/vlxentryselectorwidget.h"

VLXEntrySelectorWidget::VLXEntrySelectorWidget(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    ui.setupUi(this);
}

QList<QRadioButton *> VLXEntrySelectorWidget::choiceButtons() const
{
    return {ui.radioButtonEntry1, ui.radioButtonEntry2, ui.radioButtonEntry3, ui.radioButtonEntry4,
            ui.radioButtonEntry5};
}

// A number outside 1 to 5 leaves no button checked: with the third checked, 0 matches no i + 1,
// and the third is unchecked.
void VLXEntrySelectorWidget::setSelection(int selection)
{
    const QList<QRadioButton *> buttons = choiceButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        QRadioButton *button = buttons.at(i);
        if (i + 1 == selection) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            // An exclusive button cannot be unchecked while it is the checked one.
            button->setAutoExclusive(false);
            button->setChecked(false);
            // Exclusive again, so that checking another button later unchecks this one.
            button->setAutoExclusive(true);
        }
    }
}

int VLXEntrySelectorWidget::selection() const
{
    const QList<QRadioButton *> buttons = choiceButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i + 1;
    }
    // No button is checked, as after setSelection(0).
    return 0;
}

void VLXEntrySelectorWidget::setFromNumber(int number)
{
    ui.lineEditEntry5From->setText(QString::number(number));
}

void VLXEntrySelectorWidget::setToNumber(int number)
{
    ui.lineEditEntry5To->setText(QString::number(number));
}

int VLXEntrySelectorWidget::fromNumber() const
{
    // An empty text or one that is no decimal integer reads as 0, like a typed 0.
    return ui.lineEditEntry5From->text().toInt(nullptr, 10);
}

int VLXEntrySelectorWidget::toNumber() const
{
    return ui.lineEditEntry5To->text().toInt(nullptr, 10);
}

void VLXEntrySelectorWidget::on_pushButtonOk_clicked()
{
    accept();
}

void VLXEntrySelectorWidget::on_pushButtonCancel_clicked()
{
    reject();
}
