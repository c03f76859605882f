#include "diary/printing/cwlprintoutsettings.h"

#include "diary/printing/cwlconfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

CWlPrintoutSettings::CWlPrintoutSettings(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , okButton(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")), tr("OK")))
    , cancelButton(new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")),
                                   tr("Abbrechen")))
    , defaultButton(
          new QPushButton(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-standardeinstellungen.png")),
                          tr("Standardeinstellungen")))
    , leftMargin(new QSpinBox)
    , rightMargin(new QSpinBox)
    , topMargin(new QSpinBox)
    , bottomMargin(new QSpinBox)
{
    setWindowTitle(tr("Druckeinstellungen"));
    okButton->setDefault(true);

    const CWlConfig *config = CWlConfig::instance();
    const QList<QPair<QSpinBox *, int>> margins{{leftMargin, config->leftMargin()},
                                                {rightMargin, config->rightMargin()},
                                                {topMargin, config->topMargin()},
                                                {bottomMargin, config->bottomMargin()}};
    const QStringList labels{tr("Links:"), tr("Rechts:"), tr("Oben:"), tr("Unten:")};
    auto *group = new QGroupBox(tr("Seitenränder"));
    auto *grid = new QGridLayout(group);
    for (int row = 0; row < margins.size(); ++row) {
        QSpinBox *spinBox = margins.at(row).first;
        spinBox->setSuffix(QStringLiteral(" mm"));
        spinBox->setRange(0, 70);
        // Out of range stored margins show, and are saved, as the nearest bound.
        spinBox->setValue(margins.at(row).second);
        grid->addWidget(new QLabel(labels.at(row)), row, 0);
        grid->addWidget(spinBox, row, 1);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(defaultButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &CWlPrintoutSettings::save_clicked);
    connect(defaultButton, &QPushButton::clicked, this, &CWlPrintoutSettings::default_clicked);
}

void CWlPrintoutSettings::save_clicked()
{
    CWlConfig *config = CWlConfig::instance();
    config->setLeftMargin(leftMargin->value());
    config->setRightMargin(rightMargin->value());
    config->setTopMargin(topMargin->value());
    config->setBottomMargin(bottomMargin->value());
    config->save();
    accept();
}

void CWlPrintoutSettings::default_clicked()
{
    leftMargin->setValue(CWlConfig::defaultLeftMargin());
    rightMargin->setValue(CWlConfig::defaultRightMargin());
    topMargin->setValue(CWlConfig::defaultTopMargin());
    bottomMargin->setValue(CWlConfig::defaultBottomMargin());
}
