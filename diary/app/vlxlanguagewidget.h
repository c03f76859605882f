#pragma once

#include "ui_vlxlanguagewidget.h"

#include <QDialog>

class VLXDocument;
class VLXMainWindow;

// The choice of the program language: the setting "language", which the next start reads. After a change
// it offers to restart at once, reopening the open project file.
class VLXLanguageWidget : public QDialog
{
    Q_OBJECT

public:
    explicit VLXLanguageWidget(QWidget *parent = nullptr);

    // The document to reopen and the window that closes it for a restart; without both OK only stores.
    void setDocument(VLXDocument *document);
    void setMainWindow(VLXMainWindow *window);

public slots:
    // Checks the button of the stored language; none when no button has its number.
    void actionLoad();
    // Stores the number of the checked button; nothing when none is checked.
    void actionSave();

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    // Stores the open file for the next start, closes the document with its save question and ends the event
    // loop with the restart code. A cancelled close cancels the restart.
    void restart();

    Ui_VLXLanguageWidgetClass ui;
    VLXDocument *m_document = nullptr;
    VLXMainWindow *m_mainWindow = nullptr;
    int m_loadedLanguage = 0;
    int m_savedLanguage = 0;
};
