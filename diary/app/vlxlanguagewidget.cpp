/*
 * Ties the radio buttons to the stored language number through one table, which loading and
 * storing both walk. Loading runs on construction and again on every rejection, storing on every
 * acceptance. OK compares the number loaded with the number saved and, if they differ, asks
 * whether to restart now. A restart stores the file to reopen, closes the document and leaves the
 * event loop with a special exit code.
 */
#include "diary/app/vlxlanguagewidget.h"

#include "diary/app/diarystartup.h"
#include "diary/app/vlxmainwindow.h"
#include "diary/document/sharedsettings.h"
#include "diary/document/vlxdocument.h"
#include "diary/widgets/settingsdialoglayout.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QSettings>

using platform::ui::MessageBox;
using platform::ui::MessageRequest;

namespace {

const char LanguageKey[] = "language";

// The offered languages in the order in which loading and storing test them. The numbers are Qt's language
// numbers, except 51, 53, 54 and 55, which start-up takes for English variants of the program's own.
struct Language {
    int number;
    // A pointer to a member of the form class, so the table can be constant and each dialog
    // applies it to its own form with ui.*button.
    QRadioButton *Ui_VLXLanguageWidgetClass::*button;
};

const Language Languages[] = {
    {42, &Ui_VLXLanguageWidgetClass::radioButtonLangGerman},
    {53, &Ui_VLXLanguageWidgetClass::radioButtonLangGerman_2},
    {111, &Ui_VLXLanguageWidgetClass::radioButtonLangSpanish},
    {54, &Ui_VLXLanguageWidgetClass::radioButtonLangSpanish_2},
    {31, &Ui_VLXLanguageWidgetClass::radioButtonLangEnglish},
    {55, &Ui_VLXLanguageWidgetClass::radioButtonLangEnglish_2},
    {51, &Ui_VLXLanguageWidgetClass::radioButtonLangEnglishUS},
    {96, &Ui_VLXLanguageWidgetClass::radioButtonLangEnglishUS_2},
    {43, &Ui_VLXLanguageWidgetClass::radioButtonLangGriechisch},
    {95, &Ui_VLXLanguageWidgetClass::radioButtonLangRumaenisch},
    {36, &Ui_VLXLanguageWidgetClass::radioButtonLangFinnish},
};

} // namespace

VLXLanguageWidget::VLXLanguageWidget(QWidget *parent)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
{
    ui.setupUi(this);
    actionLoad();
    connect(this, &QDialog::accepted, this, &VLXLanguageWidget::actionSave);
    connect(this, &QDialog::rejected, this, &VLXLanguageWidget::actionLoad);
}

void VLXLanguageWidget::setDocument(VLXDocument *document)
{
    m_document = document;
}

void VLXLanguageWidget::setMainWindow(VLXMainWindow *window)
{
    m_mainWindow = window;
}

void VLXLanguageWidget::actionLoad()
{
    m_loadedLanguage = SharedSettings::Access()->value(QLatin1String(LanguageKey), 0).toInt();
    for (const Language &language : Languages) {
        QRadioButton *button = ui.*language.button;
        // An exclusive radio button refuses to be unchecked, and a number without a button unchecks them all.
        button->setAutoExclusive(false);
        // With 31 stored, radioButtonLangEnglish is checked and the other ten are unchecked; with
        // 0, the value for an unset key, none stays checked.
        button->setChecked(language.number == m_loadedLanguage);
        button->setAutoExclusive(true);
    }
}

void VLXLanguageWidget::actionSave()
{
    for (const Language &language : Languages) {
        if (!(ui.*language.button)->isChecked())
            continue;
        QSettings().setValue(QLatin1String(LanguageKey), language.number);
        m_savedLanguage = language.number;
    }
}

void VLXLanguageWidget::on_pushButtonOk_clicked()
{
    // accept() emits accepted(), which runs actionSave() before it returns. m_savedLanguage is
    // therefore up to date in the comparison below; comparing before accept() would use the number
    // of an earlier OK.
    accept();
    if (m_loadedLanguage == m_savedLanguage || !m_document || !m_mainWindow)
        return;

    MessageRequest request;
    request.icon = QMessageBox::Question;
    request.title = tr("Sprache wurde geändert");
    request.text = tr("Soll das Programm jetzt neu gestartet werden?");
    request.informativeText = tr("(Die neue Spracheinstellung erfordert einen Programm-Neustart)");
    request.buttons = QMessageBox::NoButton;
    request.customButtons = {{tr("Jetzt neu starten"), QMessageBox::YesRole},
                             {tr("Später neu starten"), QMessageBox::NoRole}};
    // Answers count by their place in customButtons, so 0 is the restart button. Otherwise the
    // stored number is loaded again, and a further OK without a change does not ask once more.
    if (MessageBox::ask(request).customButton == 0)
        restart();
    else
        actionLoad();
}

void VLXLanguageWidget::on_pushButtonCancel_clicked()
{
    reject();
}

void VLXLanguageWidget::restart()
{
    QSettings settings;
    // The path is stored while the document is still open. If the close does not go through, the
    // key is removed, so that a later ordinary start finds no file to reopen.
    settings.setValue(QLatin1String(DiaryStartup::ReopenFileKey), m_document->filepath());
    if (!m_mainWindow->closeDocument(true)) {
        settings.remove(QLatin1String(DiaryStartup::ReopenFileKey));
        return;
    }
    QCoreApplication::exit(DiaryStartup::RestartCode);
}
