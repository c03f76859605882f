/*
 * Lets the user try out printout fonts on sample lines before they take effect. Opening copies the
 * fonts from CWlConfig onto the samples, the font chooser and the defaults button change only the
 * samples, and OK copies them back and saves. Cancel therefore needs no undo step. The small
 * footer font has no sample of its own and changes only through the normal font.
 */
#include "diary/printing/cwlconfigdialog.h"

#include "diary/document/helpers.h"
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwltextdemo.h"
#include "diary/widgets/settingsdialoglayout.h"
#include "platform/ui/modaldialog.h"

#include <QFontDialog>
#include <QGroupBox>
#include <QPushButton>

// Cancel is wired straight to reject(), while OK goes through accept_clicked() so that the fonts
// are stored first. The samples are filled last, from the fonts now in CWlConfig.
CWlConfigDialog::CWlConfigDialog(QWidget *parent)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
    , cancelButton(SettingsDialogLayout::cancelButton(tr("&Abbrechen")))
    , okButton(SettingsDialogLayout::okButton(tr("&OK")))
    , defaultButton(SettingsDialogLayout::defaultButton(tr("&Standardeinstellungen")))
    , headerSample(new CWlTextDemo(tr("Beispiel Kopfzeile")))
    , titleSample(new CWlTextDemo(tr("Beispiel Überschriften")))
    , contentsSample(new CWlTextDemo(tr("Beispiel Normaltext")))
    , footerSample(new CWlTextDemo(tr("Beispiel Fußzeile")))
    , headerButton(new QPushButton(tr("Kopfzeile")))
    , titleButton(new QPushButton(tr("Überschriften")))
    , contentsButton(new QPushButton(tr("Normaltext")))
    , footerButton(new QPushButton(tr("Fußzeile")))
{
    setWindowTitle(tr("Schriftarten ändern"));
    SettingsDialogLayout::apply(this,
                                SettingsDialogLayout::rowGroup(QString(), {{headerSample, headerButton},
                                                                           {titleSample, titleButton},
                                                                           {contentsSample, contentsButton},
                                                                           {footerSample, footerButton}}),
                                {defaultButton}, {okButton, cancelButton});

    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(okButton, &QPushButton::clicked, this, &CWlConfigDialog::accept_clicked);
    connect(defaultButton, &QPushButton::clicked, this, &CWlConfigDialog::default_clicked);
    connect(headerButton, &QPushButton::clicked, this, &CWlConfigDialog::header_clicked);
    connect(titleButton, &QPushButton::clicked, this, &CWlConfigDialog::title_clicked);
    connect(contentsButton, &QPushButton::clicked, this, &CWlConfigDialog::contents_clicked);
    connect(footerButton, &QPushButton::clicked, this, &CWlConfigDialog::footer_clicked);
    load_fonts();
}

void CWlConfigDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Placed over its window as it opens.
    resizeWidthToDesktop(this, 35, false);
}

// Reads the fonts held in memory, not the settings file, so a font set by other code but not yet
// saved shows up as well.
void CWlConfigDialog::load_fonts()
{
    const CWlConfig *config = CWlConfig::instance();
    headerSample->setFont(config->headerFont());
    titleSample->setFont(config->titleFont());
    contentsSample->setFont(config->normalFont());
    footerSample->setFont(config->footerFont());
}

void CWlConfigDialog::store_fonts()
{
    // The normal font goes through setNormalFont, which the small footer font follows.
    CWlConfig *config = CWlConfig::instance();
    // The setters change only memory, so save() has to follow all four of them.
    config->setHeaderFont(headerSample->font());
    config->setTitleFont(titleSample->font());
    config->setNormalFont(contentsSample->font());
    config->setFooterFont(footerSample->font());
    config->save();
}

void CWlConfigDialog::accept_clicked()
{
    // Stored before accept() ends the dialog, so that a caller who reads CWlConfig after the modal
    // run gets the new fonts.
    store_fonts();
    accept();
}

// Leaves CWlConfig's stored fonts alone, so Cancel still drops the defaults. After OK the small
// footer takes the default normal font but keeps its present point size, because store_fonts()
// goes through setNormalFont().
void CWlConfigDialog::default_clicked()
{
    CWlConfig *config = CWlConfig::instance();
    headerSample->setFont(config->defaultHeaderFont());
    titleSample->setFont(config->defaultTitleFont());
    contentsSample->setFont(config->defaultNormalFont());
    footerSample->setFont(config->defaultFooterFont());
}

void CWlConfigDialog::header_clicked()
{
    chooseFont(headerSample, tr("Kopfzeile"));
}

void CWlConfigDialog::title_clicked()
{
    chooseFont(titleSample, tr("Überschriften"));
}

void CWlConfigDialog::contents_clicked()
{
    chooseFont(contentsSample, tr("Normaltext"));
}

void CWlConfigDialog::footer_clicked()
{
    chooseFont(footerSample, tr("Fußzeile"));
}

void CWlConfigDialog::chooseFont(CWlTextDemo *sample, const QString &title)
{
    const QFont current = sample->font();
    // The chooser lives on the stack and is destroyed on return, before its parent could delete
    // it. It starts from the sample's font, so a second visit continues from the last choice, even
    // one not yet confirmed with OK.
    QFontDialog chooser(current, this);
    chooser.setWindowTitle(title);
    if (platform::ui::ModalDialog::exec(&chooser) != QDialog::Accepted)
        return;
    const QFont chosen = chooser.currentFont();
    if (chosen != current)
        sample->setFont(chosen);
}
