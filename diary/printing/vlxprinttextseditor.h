#pragma once

#include "diary/printing/vlxprinttextmodel.h"
#include "ui_vlxprinttextseditor.h"

#include <QDialog>

// "Drucktexte ändern": edits the printout texts in place, so an accepted edit is at once what the printouts
// get. OK stores them; discarding brings back the texts in effect when the dialog opened. The dialog's
// geometry and column layout are kept in the settings.
class VLXPrintTextsEditor : public QDialog
{
    Q_OBJECT

public:
    explicit VLXPrintTextsEditor(QWidget *parent = nullptr);
    ~VLXPrintTextsEditor() override;

    // True when the dialog may close without storing: nothing changed, or the user agrees to drop the changes.
    bool confirmDiscard();

public slots:
    // Abbrechen, Escape and closing the window (QDialog's closeEvent) all come here: after confirmDiscard the
    // texts in effect when the dialog opened are back.
    void reject() override;

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pb_factoryDefaults_clicked();

private:
    VLXPrintTextModel *model = nullptr;
    Ui::VLXPrintTextsEditorClass form;
    VLXPrintTextModel::State openingState;
};
