/*
 * Gives small dialogs a common look by building their buttons and arranging widgets the caller
 * hands in. The button functions without a text pass a translated standard one to those that take
 * a text, and these add the icon. Both forms of apply() end with the same button row. Widgets are
 * created without a parent here and get one when the layout holding them is set on the dialog.
 * Connecting the buttons is left to the caller.
 */
#include "diary/widgets/settingsdialoglayout.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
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
    return okButton(tr("OK"));
}

QPushButton *SettingsDialogLayout::cancelButton()
{
    return cancelButton(tr("Abbrechen"));
}

QPushButton *SettingsDialogLayout::defaultButton()
{
    return defaultButton(tr("Standardeinstellung"));
}

QPushButton *SettingsDialogLayout::okButton(const QString &text)
{
    return button(text, ":/VLXMainWindow/Resources/icon-allgemein-ok.png");
}

QPushButton *SettingsDialogLayout::cancelButton(const QString &text)
{
    return button(text, ":/VLXMainWindow/Resources/icon-allgemein-cancel.png");
}

QPushButton *SettingsDialogLayout::defaultButton(const QString &text)
{
    return button(text, ":/VLXMainWindow/Resources/icon-allgemein-standardeinstellungen.png");
}

void SettingsDialogLayout::apply(QDialog *dialog, QLabel *text, const QList<QWidget *> &fields,
                                 const QList<QWidget *> &leadingButtons, const QList<QWidget *> &trailingButtons)
{
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(4, 20, 4, 10);
    for (QWidget *field : fields)
        fieldRow->addWidget(field);
    // Keeps the fields together at the left when the dialog is wider than they need.
    fieldRow->addStretch();

    auto *column = new QVBoxLayout;
    column->addWidget(text);
    column->addLayout(fieldRow);
    column->addStretch();
    auto *content = new QHBoxLayout;
    content->addLayout(column);

    // The dialog must not have a layout yet, as Qt does not replace an existing one; so apply() is
    // for one call per dialog.
    auto *top = new QVBoxLayout(dialog);
    top->addLayout(content);
    top->addLayout(buttonRow(leadingButtons, trailingButtons));
}

void SettingsDialogLayout::apply(QDialog *dialog, QWidget *content, const QList<QWidget *> &leadingButtons,
                                 const QList<QWidget *> &trailingButtons)
{
    auto *top = new QVBoxLayout(dialog);
    top->addWidget(content);
    top->addLayout(buttonRow(leadingButtons, trailingButtons));
}

// The group comes back without a parent: the caller has to place it in a layout or give it one. In
// each pair the first widget goes to column 0 and the second to column 1.
QGroupBox *SettingsDialogLayout::rowGroup(const QString &title, const QList<QPair<QWidget *, QWidget *>> &rows)
{
    auto *group = new QGroupBox(title);
    auto *grid = new QGridLayout(group);
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows.at(row).first, row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
    }
    return group;
}

QHBoxLayout *SettingsDialogLayout::buttonRow(const QList<QWidget *> &leadingButtons,
                                             const QList<QWidget *> &trailingButtons)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : leadingButtons)
        row->addWidget(button);
    // The stretch parts the two lists: with a default button leading and OK and Cancel trailing,
    // the first stands at the left edge and the others at the right. It also holds the trailing
    // buttons right when no leading ones are given.
    row->addStretch();
    for (QWidget *button : trailingButtons)
        row->addWidget(button);
    return row;
}
