#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
class QSettings;
class QTextStream;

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
    // After a confirmation reads a chosen file (restore: one from the data folder) into the settings.
    // True when the file was read to its end; false when cancelled, not readable or cut short.
    bool loadSettings(bool restore);
    // The next line into line, counting it; at the end of the file a box and false.
    bool readSettingsLine(QTextStream &in, int &lineNumber, QString &line);

private slots:
    void accept_clicked();

private:
    bool readMultiLineString(QTextStream &in, int &lineNumber, QString &text);
    // The sections write into the one settings object of the load, which writes the file once at its end.
    bool readPrintTexts(QTextStream &in, int &lineNumber, QSettings &settings);
    bool readCompleterTexts(QTextStream &in, int &lineNumber, bool restore, QSettings &settings);
    // Removes the group "completer_<languageCode>" with everything below it.
    void removeCompleterGroup(QSettings &settings, int languageCode);
    // The suggestion lists of every language.
    void removeAllCompleterGroups(QSettings &settings);

    QPushButton *m_cancel;
    QPushButton *m_ok;
    QRadioButton *m_save;
    QRadioButton *m_load;
    QRadioButton *m_restore;
};
