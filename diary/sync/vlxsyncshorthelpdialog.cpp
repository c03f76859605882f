/*
 * Lays out a text view with a close button centred below it. The text arrives separately through
 * setText(), so the view is empty until the caller sets it.
 */
#include "diary/sync/vlxsyncshorthelpdialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

namespace {

const int SpacerWidth = 200;
const int TextMinimum = 400;
const int TextMaximum = 1000;
const QColor TextBackground(229, 229, 233);

} // namespace

VLXSyncShortHelpDialog::VLXSyncShortHelpDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , closeButton(new QPushButton(tr("Schließen"), this))
    , textView(new QTextEdit(this))
{
    textView->setReadOnly(true);
    textView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textView->setMinimumSize(TextMinimum, TextMinimum);
    textView->setMaximumSize(TextMaximum, TextMaximum);
    // Only the Base colour, which the view paints behind its text, changes in this copy; the other
    // colours stay as the style gave them.
    QPalette palette = textView->palette();
    palette.setColor(QPalette::Base, TextBackground);
    textView->setPalette(palette);

    auto *buttonRow = new QHBoxLayout;
    // The equal spacers keep at least 200 pixels free on both sides of the button.
    buttonRow->addItem(new QSpacerItem(SpacerWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttonRow->addWidget(closeButton);
    buttonRow->addItem(new QSpacerItem(SpacerWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *grid = new QGridLayout(this);
    grid->addWidget(textView, 0, 1);
    grid->addLayout(buttonRow, 1, 1);

    connect(closeButton, &QPushButton::clicked, this, &VLXSyncShortHelpDialog::closeClicked);
}

void VLXSyncShortHelpDialog::setText(const QString &text)
{
    textView->setText(text);
}

void VLXSyncShortHelpDialog::closeClicked()
{
    // Closing by the button gives Accepted, while Escape gives QDialog's Rejected.
    accept();
}
