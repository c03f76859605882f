/*
 * Edits the page margins held by the shared CWlConfig object. The spin boxes serve as a working
 * copy: the constructor fills them, default_clicked overwrites them, and save_clicked carries
 * their values back. Cancelling therefore needs no undo.
 */
#include "diary/printing/cwlprintoutsettings.h"

#include "diary/printing/cwlconfig.h"
#include "diary/widgets/settingsdialoglayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

CWlPrintoutSettings::CWlPrintoutSettings(QWidget *parent)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
    , okButton(SettingsDialogLayout::okButton())
    , cancelButton(SettingsDialogLayout::cancelButton())
    , defaultButton(SettingsDialogLayout::defaultButton(tr("Standardeinstellungen")))
    , leftMargin(new QSpinBox)
    , rightMargin(new QSpinBox)
    , topMargin(new QSpinBox)
    , bottomMargin(new QSpinBox)
{
    setWindowTitle(tr("Druckeinstellungen"));
    // Enter presses OK, and so saves.
    okButton->setDefault(true);

    const CWlConfig *config = CWlConfig::instance();
    const QList<QPair<QSpinBox *, int>> margins{{leftMargin, config->leftMargin()},
                                                {rightMargin, config->rightMargin()},
                                                {topMargin, config->topMargin()},
                                                {bottomMargin, config->bottomMargin()}};
    // Labels and margins are paired by index, so both lists must keep the order left, right, top,
    // bottom.
    const QStringList labels{tr("Links:"), tr("Rechts:"), tr("Oben:"), tr("Unten:")};
    QList<QPair<QWidget *, QWidget *>> rows;
    for (int row = 0; row < margins.size(); ++row) {
        QSpinBox *spinBox = margins.at(row).first;
        spinBox->setSuffix(QStringLiteral(" mm"));
        // With these bounds a stored 85 becomes 70 and a stored -5 becomes 0.
        spinBox->setRange(0, 70);
        // Out of range stored margins show, and are saved, as the nearest bound.
        spinBox->setValue(margins.at(row).second);
        rows.append({new QLabel(labels.at(row)), spinBox});
    }
    SettingsDialogLayout::apply(this, SettingsDialogLayout::rowGroup(tr("Seitenränder"), rows), {defaultButton},
                                {okButton, cancelButton});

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
    // Saving follows all four setters, so that one call covers the complete set of margins;
    // accept() then closes the dialog with the result Accepted.
    config->save();
    accept();
}

void CWlPrintoutSettings::default_clicked()
{
    // Only the boxes change here and the dialog stays open, so the defaults can still be adjusted
    // or dropped with Cancel. They pass through the same range limits as typed values.
    leftMargin->setValue(CWlConfig::defaultLeftMargin());
    rightMargin->setValue(CWlConfig::defaultRightMargin());
    topMargin->setValue(CWlConfig::defaultTopMargin());
    bottomMargin->setValue(CWlConfig::defaultBottomMargin());
}
