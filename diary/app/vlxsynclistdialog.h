#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class VLXMainWindow;

// The documents whose synchronisation through Dropbox is on; the chosen one opens in the main window.
class VLXSyncListDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXSyncListDialog(QWidget *parent = nullptr);

    void setMainWindow(VLXMainWindow *window);
    // Adds the main window's synchronised documents to the list.
    void fillList();

public slots:
    void cancelClicked();
    void openFileClicked();
    void SyncFileDoubleClicked(QListWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Opens the item's document; the dialog stays only when the user cancelled the save question.
    void openListedFile(const QListWidgetItem *item);

    VLXMainWindow *mainWindow = nullptr;
    QPushButton *cancelButton;
    QPushButton *openButton;
    QLabel *hintLabel;
    QLabel *headingLabel;
    QListWidget *fileList;
};
