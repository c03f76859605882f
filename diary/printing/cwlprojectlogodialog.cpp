#include "diary/printing/cwlprojectlogodialog.h"

#include "diary/document/helpers.h"
#include "diary/printing/cwlprojectlogopanel.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/ui/modaldialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CWlProjectLogoDialog::CWlProjectLogoDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , firstPanel(new CWlProjectLogoPanel(0))
    , secondPanel(new CWlProjectLogoPanel(1))
    , settingsButton(
          new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-standardeinstellungen.png")),
                          tr("Einstellungen")))
    , cancelButton(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")),
                                   tr("Abbrechen")))
    , okButton(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")), tr("OK")))
{
    setWindowTitle(tr("Logo bearbeiten"));
    // Enter alone must not store anything.
    cancelButton->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(settingsButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *tabs = new QTabWidget;
    tabs->addTab(firstPanel, tr("Erstes Logo"));
    tabs->addTab(secondPanel, tr("Zweites Logo"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &CWlProjectLogoDialog::accept_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(settingsButton, &QPushButton::clicked, this, &CWlProjectLogoDialog::settings_clicked);
}

void CWlProjectLogoDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    resizeToDesktop(this, 40, 30, true);
}

void CWlProjectLogoDialog::settings_clicked()
{
    // The size chosen there limits the pictures the next OK stores.
    VLXFotoConfigDialog dialog(this);
    platform::ui::ModalDialog::exec(&dialog);
}

void CWlProjectLogoDialog::accept_clicked()
{
    firstPanel->save_logo();
    secondPanel->save_logo();
    accept();
}
