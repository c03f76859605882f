/*
 * Saves the settings to an exchange file, loads one or restores a backup, as the checked radio
 * button says; the dialog closes only when the chosen action succeeded. Loading and restoring
 * share one path that differs in the start folder and in the flag passed to apply. It runs in
 * stages: confirm the overwriting, choose the file, read all of it, ask about unknown parts,
 * store. Each stage before the store can stop with the settings untouched. Afterwards values
 * already held in memory are refreshed from the stored ones.
 */
#include "diary/projectdata/vlxexchangesettingsdialog.h"

#include "diary/document/diaryglobals.h"
#include "diary/document/savefailurebox.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/settingsexchangefile.h"
#include "diary/projectdata/companyoutputformatsettings.h"
#include "platform/files/programsidefolder.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

using platform::ui::FileDialog;
using platform::ui::MessageBox;
using platform::ui::MessageRequest;

namespace {

const QString SxfFilter = QStringLiteral("Settings Exchange Files (*.sxf)");
// The unknown parts a box names, so that it stays on the screen.
constexpr int ShownUnknownParts = 10;

// Exchange files are offered beside the program, or in the user's documents where the program folder is read-only.
QString exchangeFileFolder()
{
    return platform::files::ProgramSideFolder::writable(QCoreApplication::applicationDirPath(),
                                                        QStandardPaths::DocumentsLocation);
}

} // namespace

VLXExchangeSettingsDialog::VLXExchangeSettingsDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_cancel(new QPushButton(tr("Abbrechen"), this))
    , m_ok(new QPushButton(tr("OK"), this))
    , m_save(new QRadioButton(tr("Einstellungen speichern"), this))
    , m_load(new QRadioButton(tr("Einstellungen laden"), this))
    , m_restore(new QRadioButton(tr("automatische Sicherung der Einstellungen wiederherstellen"), this))
{
    setWindowTitle(tr("Einstellungen speichern/laden"));

    auto *choices = new QVBoxLayout;
    choices->addWidget(m_save);
    choices->addWidget(m_load);
    choices->addStretch();
    choices->addWidget(m_restore);
    // The radio buttons have the same parent, so Qt keeps them exclusive; checking one here gives
    // OK an action from the start.
    m_save->setChecked(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok->setIcon(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-ok.png")));
    m_cancel->setIcon(QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-allgemein-cancel.png")));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &VLXExchangeSettingsDialog::accept_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

VLXExchangeSettingsDialog::~VLXExchangeSettingsDialog() = default;

void VLXExchangeSettingsDialog::accept_clicked()
{
    // Stays false when the action was cancelled or failed, so the dialog remains open for another
    // try.
    bool done = false;
    if (m_save->isChecked())
        done = saveSettings();
    else if (m_load->isChecked())
        done = loadSettings(false);
    else if (m_restore->isChecked())
        done = loadSettings(true);
    if (done)
        accept();
}

bool VLXExchangeSettingsDialog::saveSettings()
{
    const QString path =
        FileDialog::getSaveFileName(this, tr("Einstellungen speichern"), exchangeFileFolder(), SxfFilter);
    if (path.isEmpty())
        return false;
    QString reason;
    if (writeSettingsExchangeFile(path, &reason))
        return true;
    SaveFailureBox::show(this, path, reason);
    return false;
}

bool VLXExchangeSettingsDialog::loadSettings(bool restore)
{
    // Asked before the file is chosen, for loading and restoring alike; any answer but OK ends the
    // call.
    if (MessageBox::question(this, tr("Einstellungen laden"),
                             tr("Vorhandene Einstellungen werden überschrieben und gehen verloren.\n"
                                "Möchten Sie dennoch Einstellungen laden?"),
                             QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return false;

    QString folder = exchangeFileFolder();
    if (restore) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // Without the data folder there can be no backup, so a box says so instead of a file
        // dialog opening for nothing.
        if (!QDir(folder).exists()) {
            MessageBox::critical(this, tr("Fehler"), tr("Es existieren keine gespeicherten Einstellungen."),
                                 QMessageBox::Ok);
            return false;
        }
    }
    const QString path = FileDialog::getOpenFileName(this, tr("Einstellungen laden"), folder, SxfFilter);
    if (path.isEmpty())
        return false;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Die Datei %1 konnte nicht geöffnet werden.").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return false;
    }
    // The whole file is read and checked before anything is stored.
    SettingsExchangeReader reader;
    const bool read = reader.read(file);
    // The reader holds what it read, so the file need not stay open for the question and the store
    // below.
    file.close();
    if (!read) {
        // The box can promise that nothing was changed because apply, the step that stores, has
        // not run yet.
        MessageBox::critical(this, tr("Fehler"),
                             refusal(reader.failure()) + QLatin1Char('\n') + tr("Es wurde keine Einstellung geändert."),
                             QMessageBox::Ok);
        return false;
    }
    // A file without unknown parts goes on without a question, as the second condition is
    // evaluated only when there are some.
    if (!reader.unknownParts().isEmpty() && !confirmKnownParts(path, reader.unknownParts()))
        return false;
    // The failure box names the place the program's own settings are kept, not the chosen file,
    // since that is where the store failed.
    if (!reader.apply(restore)) {
        MessageBox::critical(this, tr("Fehler"),
                             tr("Die Einstellungen konnten nicht gespeichert werden (%1).\n"
                                "Es wurde keine Einstellung geändert.")
                                 .arg(QDir::toNativeSeparators(QSettings().fileName())),
                             QMessageBox::Ok);
        return false;
    }
    // The formats also live in process-wide values. Without loading them anew the program would go
    // on with the old ones, and a later saveCompanyOutputFormat1 or saveCompanyOutputFormat2 would
    // write those over the loaded settings. A file without formats leaves them as they are.
    if (reader.hasCompanyFormats())
        loadCompanyOutputFormats();
    // The slot is called by its name, so this code needs no class of the main window; the compiler
    // does not notice when the slot is renamed, and the call then merely fails at run time.
    if (mainWindow)
        QMetaObject::invokeMethod(mainWindow, "updateCompleterLists");
    return true;
}

QString VLXExchangeSettingsDialog::refusal(const SettingsExchangeReader::Finding &failure)
{
    // There is no default label, so a compiler can warn about a new kind that has no case here.
    // The kinds that only break out share the general text on the file's end.
    switch (failure.kind) {
    case SettingsExchangeReader::Finding::FileTooLarge:
        // Whole megabytes by integer division: a limit of 3145728 bytes would read as 3.
        return tr("Die Datei ist größer als %1 MB; so große Einstellungen schreibt das Programm nicht.")
            .arg(MaxSettingsExchangeBytes / (1024 * 1024));
    case SettingsExchangeReader::Finding::TextTooLong:
        // QLocale groups the digits of the limit, as in 10.000 for German, while the line number
        // is put in plainly.
        return tr("Der Text ab Zeile %1 ist länger als %2 Zeichen.")
            .arg(failure.line)
            .arg(QLocale().toString(MaxSettingsExchangeTextLength));
    case SettingsExchangeReader::Finding::ListTooLong:
        return tr("Die Liste %1 in Zeile %2 hat mehr als %3 Einträge.")
            .arg(failure.name)
            .arg(failure.line)
            .arg(QLocale().toString(MaxSettingsArrayEntries));
    case SettingsExchangeReader::Finding::EndOfFile:
    case SettingsExchangeReader::Finding::UnknownSection:
    case SettingsExchangeReader::Finding::UnknownType:
        break;
    }
    return tr("unerwartetes Dateiende in Zeile %1!").arg(failure.line);
}

bool VLXExchangeSettingsDialog::confirmKnownParts(const QString &path,
                                                  const QVector<SettingsExchangeReader::Finding> &unknownParts)
{
    QStringList named;
    for (const SettingsExchangeReader::Finding &part : unknownParts.mid(0, ShownUnknownParts)) {
        // Every kind other than UnknownSection is worded as an unknown data type, so this list
        // must hold no other findings.
        named << (part.kind == SettingsExchangeReader::Finding::UnknownSection
                      ? tr("Abschnitt %1 in Zeile %2").arg(part.name).arg(part.line)
                      : tr("Datentyp %1 im Abschnitt Completertexte in Zeile %2").arg(part.name).arg(part.line));
    }
    // For 12 unknown parts the box shows ten lines and then the remaining 2 as a number; for
    // exactly ten there is no such line.
    if (unknownParts.size() > ShownUnknownParts)
        named << tr("und %n weitere", nullptr, unknownParts.size() - ShownUnknownParts);

    MessageRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.title = tr("Einstellungen laden");
    // Both values go into one arg call, which replaces them in a single pass: a "%2" within the
    // path stays as it is instead of taking the list of parts.
    request.text = tr("Die Datei %1 stammt aus einer neueren Programmversion. Diese Teile kennt das Programm "
                      "nicht:\n%2\n\nSollen die bekannten Einstellungen geladen und diese Teile übergangen werden?")
                       .arg(QDir::toNativeSeparators(path), named.join(QLatin1Char('\n')));
    // No standard buttons, so the two custom ones are the only answers offered.
    request.buttons = QMessageBox::NoButton;
    request.customButtons = {{tr("Bekannte Einstellungen laden"), QMessageBox::AcceptRole},
                             {tr("Abbrechen"), QMessageBox::RejectRole}};
    // Index 1 is the cancelling button, so confirming the box without reading it loads nothing.
    // This number and the 0 compared below depend on the order of customButtons and must change
    // with it.
    request.defaultCustomButton = 1;
    return MessageBox::ask(request).customButton == 0;
}
