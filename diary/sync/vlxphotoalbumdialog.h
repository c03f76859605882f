#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class VLXDocument;

// Picks one of four album layouts and lets the script host build and show the album of the open document.
class VLXPhotoAlbumDialog : public QDialog
{
    Q_OBJECT

public:
    VLXPhotoAlbumDialog(QWidget *parent, VLXDocument *document);

    // The box of one error that the script host reports.
    static void showScriptError(QWidget *parent, const QString &file, int line, const QString &message);

public slots:
    void ok_clicked();
    void scriptErrorOccured(const QString &file, int line, const QString &message);

private:
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QComboBox *m_layout = nullptr;
    VLXDocument *m_document = nullptr;
};
