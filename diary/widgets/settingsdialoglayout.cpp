#include "diary/widgets/settingsdialoglayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *button(const QString &text, const char *icon)
{
    return new QPushButton(QIcon(QLatin1String(icon)), text);
}

} // namespace

QPushButton *SettingsDialogLayout::okButton()
{
    return button(tr("OK"), ":/VLXMainWindow/Resources/icon-allgemein-ok.png");
}

QPushButton *SettingsDialogLayout::cancelButton()
{
    return button(tr("Abbrechen"), ":/VLXMainWindow/Resources/icon-allgemein-cancel.png");
}

QPushButton *SettingsDialogLayout::defaultButton()
{
    return button(tr("Standardeinstellung"), ":/VLXMainWindow/Resources/icon-allgemein-standardeinstellungen.png");
}

void SettingsDialogLayout::apply(QDialog *dialog, QLabel *text, const QList<QWidget *> &fields,
                                 const QList<QWidget *> &leadingButtons, const QList<QWidget *> &trailingButtons)
{
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(4, 20, 4, 10);
    for (QWidget *field : fields)
        fieldRow->addWidget(field);
    fieldRow->addStretch();

    auto *column = new QVBoxLayout;
    column->addWidget(text);
    column->addLayout(fieldRow);
    column->addStretch();
    auto *content = new QHBoxLayout;
    content->addLayout(column);

    auto *buttonRow = new QHBoxLayout;
    for (QWidget *button : leadingButtons)
        buttonRow->addWidget(button);
    buttonRow->addStretch();
    for (QWidget *button : trailingButtons)
        buttonRow->addWidget(button);

    auto *top = new QVBoxLayout(dialog);
    top->addLayout(content);
    top->addLayout(buttonRow);
}
