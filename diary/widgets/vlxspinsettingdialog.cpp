/*
 * Edits one whole-number setting in a spin box. The stored value is read when the dialog is shown,
 * changed in the field alone, and written back only by the OK button. Cancelling therefore leaves
 * the setting as it was, and a later show reads it afresh.
 */
#include "diary/widgets/vlxspinsettingdialog.h"

#include "diary/widgets/settingsdialoglayout.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

VLXSpinSettingDialog::VLXSpinSettingDialog(QWidget *parent, const Setting &setting, const QString &title,
                                           const QString &explanation, const QString &fieldLabel, QLabel *picture)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
    , m_setting(setting)
{
    setWindowTitle(title);
    okButton = SettingsDialogLayout::okButton();
    cancelButton = SettingsDialogLayout::cancelButton();
    defaultButton = SettingsDialogLayout::defaultButton();
    // Enter in the field takes the typed value; otherwise the first button, the default, would press.
    okButton->setDefault(true);

    m_spinBox = new QSpinBox;
    // The range must come before the value: a new QSpinBox ends at 99 and would cut a default of
    // 600 down to that.
    m_spinBox->setRange(setting.minimum, setting.maximum);
    m_spinBox->setSingleStep(setting.step);
    m_spinBox->setValue(setting.defaultValue);
    // Equal minimum and maximum fix the width: 12 X of 9 pixels each make 108 pixels.
    const int width = setting.widthInX * fontMetrics().horizontalAdvance(QLatin1Char('X'));
    m_spinBox->setMinimumWidth(width);
    m_spinBox->setMaximumWidth(width);

    SettingsDialogLayout::apply(this, new QLabel(explanation), {new QLabel(fieldLabel), m_spinBox}, {defaultButton},
                                {okButton, cancelButton}, picture);

    connect(defaultButton, &QPushButton::clicked, this, &VLXSpinSettingDialog::default_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &VLXSpinSettingDialog::save_clicked);
}

void VLXSpinSettingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The spin box pulls a stored number outside the range to the nearest limit: with a range of
    // 300 to 5000, 100 shows as 300.
    m_spinBox->setValue(QSettings().value(m_setting.key, m_setting.defaultValue).toInt());
}

QSpinBox *VLXSpinSettingDialog::spinBox() const
{
    return m_spinBox;
}

void VLXSpinSettingDialog::save_clicked()
{
    QSettings().setValue(m_setting.key, m_spinBox->value());
    accept();
}

void VLXSpinSettingDialog::default_clicked()
{
    // Nothing is stored yet; the default takes effect once the user confirms with OK.
    m_spinBox->setValue(m_setting.defaultValue);
}
