/*
 * Fits its labels and title to the mode, then copies the fields into members when OK is pressed,
 * which the getters read. Modes other than 3 fix the kind at once and hide the choice; in mode 3
 * the radio button slots set it together with the label.
 */
#include "diary/editor/vlxcompanydialog.h"

#include "diary/widgets/wholetextlineedits.h"

VLXCompanyDialog::VLXCompanyDialog(int mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    ui.setupUi(this);
    takeWholeTextsInside(this);
    QString title;
    if (mode == 3) {
        title = tr("Am Bau beteiligte Person / Baufirma anlegen");
        ui.rdBt_addPerson->setChecked(false);
        ui.rdBt_addCompany->setChecked(true);
    } else {
        const bool person = mode == 2;
        m_kind = person ? 1 : 2;
        title = person ? tr("Am Bau beteiligte Person anlegen") : tr("Gewerk / Baufirma anlegen");
        ui.lbl_type->setText(person ? tr("Typ:") : tr("Gewerk:"));
        ui.gBx_changeType->hide();
        resize(width(), 125);
    }
    setWindowTitle(title);
    setToolTip(title);
    ui.le_company->setFocus();
}

QString VLXCompanyDialog::company() const
{
    return m_company;
}

QString VLXCompanyDialog::lastName() const
{
    return m_lastName;
}

QString VLXCompanyDialog::type() const
{
    return m_type;
}

int VLXCompanyDialog::kind() const
{
    return m_kind;
}

void VLXCompanyDialog::on_pBt_ok_clicked()
{
    m_company = ui.le_company->text();
    m_lastName = ui.le_name->text();
    m_type = ui.le_type->text();
    // OK with three empty fields counts as cancelling. The texts are not trimmed, so a single
    // space is enough to accept.
    if (m_company.isEmpty() && m_lastName.isEmpty() && m_type.isEmpty())
        reject();
    else
        accept();
}

void VLXCompanyDialog::on_pBt_cancel_clicked()
{
    // Drops what an earlier OK stored, in case the dialog is shown again.
    m_company.clear();
    m_lastName.clear();
    m_type.clear();
    reject();
}

void VLXCompanyDialog::on_rdBt_addPerson_toggled(bool checked)
{
    // Switching between the two buttons toggles both; only the one that became checked acts.
    if (!checked)
        return;
    ui.lbl_type->setText(tr("Typ:"));
    m_kind = 1;
}

void VLXCompanyDialog::on_rdBt_addCompany_toggled(bool checked)
{
    if (!checked)
        return;
    ui.lbl_type->setText(tr("Gewerk:"));
    m_kind = 2;
}
