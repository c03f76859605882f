#pragma once

#include <QDialog>

class CWlTextDemo;
class QPushButton;

// "Schriftarten ändern": the header, headings, normal-text and footer fonts of the printouts, each on a sample
// line with a button that opens the font chooser. The sample lines are the whole working state; only OK
// writes them to CWlConfig and the settings.
class CWlConfigDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CWlConfigDialog(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void accept_clicked();
    void default_clicked();
    void header_clicked();
    void title_clicked();
    void contents_clicked();
    void footer_clicked();

private:
    void load_fonts();
    void store_fonts();
    // Runs the font chooser on the sample's font; an accepted, different font goes onto the sample.
    void chooseFont(CWlTextDemo *sample, const QString &title);

    QPushButton *cancelButton;
    QPushButton *okButton;
    QPushButton *defaultButton;
    CWlTextDemo *headerSample;
    CWlTextDemo *titleSample;
    CWlTextDemo *contentsSample;
    CWlTextDemo *footerSample;
    QPushButton *headerButton;
    QPushButton *titleButton;
    QPushButton *contentsButton;
    QPushButton *footerButton;
};
