#pragma once

#include "diary/document/settingsexchangereader.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

// Saves the user settings to a settings exchange file (*.sxf), loads such a file, or restores one of the
// automatic backups the document's save keeps in the data folder.
class VLXExchangeSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXExchangeSettingsDialog(QWidget *parent = nullptr);
    ~VLXExchangeSettingsDialog() override;

    // Asks for the target and writes the file; false when cancelled, or not written after a box that says why.
    bool saveSettings();
    // After a confirmation reads a chosen file (restore: one from the data folder) into the settings, whole or
    // not at all. True when it was stored; false when cancelled, or refused after a box that names the line and
    // why. A file of a newer layout asks whether the parts the program knows are to be loaded.
    bool loadSettings(bool restore);

private slots:
    void accept_clicked();

private:
    // Why the file is refused, naming its line.
    static QString refusal(const SettingsExchangeReader::Finding &failure);
    // Names the parts of the file the program does not know and asks whether the rest is to be loaded.
    bool confirmKnownParts(const QString &path, const QVector<SettingsExchangeReader::Finding> &unknownParts);

    QPushButton *m_cancel;
    QPushButton *m_ok;
    QRadioButton *m_save;
    QRadioButton *m_load;
    QRadioButton *m_restore;
};
