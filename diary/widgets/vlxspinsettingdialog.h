#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;

// A dialog that edits one integer setting with a spin box. Every showing loads the stored value; OK (also
// Enter) stores the shown one, "Standardeinstellung" shows the default without storing it, "Abbrechen" stores
// nothing.
class VLXSpinSettingDialog : public QDialog
{
    Q_OBJECT

public:
    struct Setting {
        QString key;
        int defaultValue;   // shown while the setting is unset, and by "Standardeinstellung"
        int minimum;
        int maximum;
        int step;
        int widthInX;       // the spin box's width, in widths of "X"
    };

protected:
    // A picture, when given, stands left of the explanation.
    VLXSpinSettingDialog(QWidget *parent, const Setting &setting, const QString &title, const QString &explanation,
                         const QString &fieldLabel, QLabel *picture = nullptr);

    void showEvent(QShowEvent *event) override;
    QSpinBox *spinBox() const;

private slots:
    void save_clicked();
    void default_clicked();

private:
    Setting m_setting;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *defaultButton = nullptr;
    QSpinBox *m_spinBox = nullptr;
};
