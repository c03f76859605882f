/*
 * Places two logo panels on tabs under a common pair of OK and Cancel buttons. Each panel keeps
 * its own pending changes, and accept_clicked has them written, the first logo before the second.
 * Cancel just rejects the dialog, and the panels are discarded with their changes.
 */
#include "diary/printing/cwlprojectlogodialog.h"

#include "diary/document/helpers.h"
#include "diary/printing/cwlprojectlogopanel.h"
#include "diary/widgets/settingsdialoglayout.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/ui/modaldialog.h"

#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

CWlProjectLogoDialog::CWlProjectLogoDialog(QWidget *parent)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
    , firstPanel(new CWlProjectLogoPanel(0))
    , secondPanel(new CWlProjectLogoPanel(1))
    , settingsButton(SettingsDialogLayout::defaultButton(tr("Einstellungen")))
    , cancelButton(SettingsDialogLayout::cancelButton())
    , okButton(SettingsDialogLayout::okButton())
{
    setWindowTitle(tr("Logo bearbeiten"));
    // Enter alone must not store anything.
    cancelButton->setDefault(true);

    auto *tabs = new QTabWidget;
    tabs->addTab(firstPanel, tr("Erstes Logo"));
    tabs->addTab(secondPanel, tr("Zweites Logo"));
    SettingsDialogLayout::apply(this, tabs, {settingsButton}, {okButton, cancelButton});
    // The dialog has no layout until apply has run, so the margins and spacing can be set only
    // after it.
    layout()->setContentsMargins(4, 4, 4, 4);
    layout()->setSpacing(4);

    connect(okButton, &QPushButton::clicked, this, &CWlProjectLogoDialog::accept_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(settingsButton, &QPushButton::clicked, this, &CWlProjectLogoDialog::settings_clicked);
}

void CWlProjectLogoDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed over its window as it opens.
    resizeToDesktop(this, 40, 30, false);
}

void CWlProjectLogoDialog::settings_clicked()
{
    // The size chosen there limits the pictures the next OK stores.
    VLXFotoConfigDialog dialog(this);
    // The result is not needed, because append_new_image looks up the size limit again when it
    // stores a picture.
    platform::ui::ModalDialog::exec(&dialog);
}

void CWlProjectLogoDialog::accept_clicked()
{
    // save_logo ends its transaction, by commit or rollback, before it returns, so the second
    // panel can begin its own. A failure of the first does not keep the second from being stored.
    firstPanel->save_logo();
    secondPanel->save_logo();
    accept();
}
