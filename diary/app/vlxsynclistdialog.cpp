/*
 * Lists the file paths that the main window reports as synchronised and opens the chosen one
 * through that window. setMainWindow() has to be called before the dialog is shown, because
 * showing it fills the list; without a main window the list stays empty and opening does nothing.
 * The open button and the double click both end in openListedFile(), where the result of the
 * opening decides whether the dialog closes.
 */
#include "diary/app/vlxsynclistdialog.h"

#include "diary/app/vlxmainwindow.h"
#include "platform/ui/messagebox.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::ui::MessageBox;

VLXSyncListDialog::VLXSyncListDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , cancelButton(new QPushButton(tr("Abbrechen"), this))
    , openButton(new QPushButton(tr("Datei öffnen"), this))
    , hintLabel(new QLabel(tr("Doppelklick auf einen Dateinamen öffnet die Datei.\n"), this))
    , headingLabel(new QLabel(tr("Für folgende Dateien ist die Synchronisation über Dropbox eingeschaltet:\n"), this))
    , fileList(new QListWidget(this))
{
    setWindowTitle(tr("Dropbox Synchronisation"));

    auto *layout = new QVBoxLayout(this);
    auto *headingRow = new QHBoxLayout;
    headingRow->addStretch();
    headingRow->addWidget(headingLabel);
    // The stretches between the rows share the surplus height, and those within a row centre or
    // align its widgets.
    layout->addStretch();
    layout->addLayout(headingRow);

    auto *listColumn = new QVBoxLayout;
    listColumn->setSpacing(0);
    listColumn->addWidget(fileList);
    layout->addStretch();
    layout->addLayout(listColumn);

    auto *hintRow = new QHBoxLayout;
    hintRow->addStretch();
    hintRow->addWidget(hintLabel);
    hintRow->addStretch();
    layout->addStretch();
    layout->addLayout(hintRow);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(openButton);
    buttonRow->addStretch();
    buttonRow->addWidget(cancelButton);
    buttonRow->addStretch();
    layout->addStretch();
    layout->addLayout(buttonRow);

    connect(cancelButton, &QPushButton::clicked, this, &VLXSyncListDialog::cancelClicked);
    connect(openButton, &QPushButton::clicked, this, &VLXSyncListDialog::openFileClicked);
    connect(fileList, &QListWidget::itemDoubleClicked, this, &VLXSyncListDialog::SyncFileDoubleClicked);
}

void VLXSyncListDialog::setMainWindow(VLXMainWindow *window)
{
    mainWindow = window;
}

void VLXSyncListDialog::fillList()
{
    if (!mainWindow)
        return;
    fileList->addItems(mainWindow->syncFilePaths());
}

void VLXSyncListDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Filled here and not in the constructor, since the main window is set only after
    // construction.
    fillList();
}

void VLXSyncListDialog::cancelClicked()
{
    // openListedFile() ends with accept() as well, so the result code of the dialog does not tell
    // the two apart.
    accept();
}

void VLXSyncListDialog::openFileClicked()
{
    if (!mainWindow)
        return;
    QListWidgetItem *item = fileList->currentItem();
    // A list can have a current item that is not selected, so both are checked before a file
    // counts as chosen.
    if (!item || !item->isSelected()) {
        MessageBox::warning(this, tr("Dropbox Synchronisation"), tr("Bitte wählen Sie zunächst eine Datei aus."),
                            QMessageBox::Ok);
        return;
    }
    openListedFile(item);
}

void VLXSyncListDialog::SyncFileDoubleClicked(QListWidgetItem *item)
{
    if (mainWindow && item)
        openListedFile(item);
}

// Uses the main window and the item unchecked; both callers test them first.
void VLXSyncListDialog::openListedFile(const QListWidgetItem *item)
{
    const int opened = mainWindow->openDocument(item->text(), true, false);
    // Result 1 keeps the dialog open, so that another file can be chosen.
    if (opened == 1)
        return;
    // Result 2 makes the main window start a new document before the dialog closes; other results
    // just close it.
    if (opened == 2)
        mainWindow->newDocument();
    accept();
}
