/*
 * Builds the notice from the shared settings layout and keeps its outcome in two flags, which the
 * caller reads after the dialog has closed. Both button slots set the flags before they close the
 * dialog, so the getters hold the result as soon as it returns.
 */
#include "diary/app/vlxfilesizedialog.h"

#include "diary/widgets/settingsdialoglayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

VLXFileSizeDialog::VLXFileSizeDialog(QWidget *parent, const QString &text)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
{
    setWindowTitle(tr("Datei-Information"));
    okButton = SettingsDialogLayout::okButton();
    cancelButton = SettingsDialogLayout::cancelButton();
    checkBox = new QCheckBox;
    SettingsDialogLayout::apply(this, new QLabel(text), {checkBox, new QLabel(tr("für diese Datei nicht mehr anzeigen"))},
                                {}, {okButton, cancelButton});

    connect(okButton, &QPushButton::clicked, this, &VLXFileSizeDialog::ok_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &VLXFileSizeDialog::cancel_clicked);
}

bool VLXFileSizeDialog::doNotShowAgain() const
{
    return m_doNotShowAgain;
}

bool VLXFileSizeDialog::exportRequested() const
{
    return m_exportRequested;
}

void VLXFileSizeDialog::ok_clicked()
{
    // Copied here instead of being read in the getter: Escape calls reject() without these slots,
    // and a ticked box then still counts as not ticked.
    m_doNotShowAgain = checkBox->isChecked();
    m_exportRequested = true;
    accept();
}

void VLXFileSizeDialog::cancel_clicked()
{
    m_doNotShowAgain = checkBox->isChecked();
    m_exportRequested = false;
    reject();
}
