#include "diary/app/vlxmainwindow.h"
#include "diary/document/completerlists.h"
#include "diary/document/settingsexchangefile.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace diaryflow;
using tests::ModalHands;

namespace {

// The settings another computer exported: its photo size and a suggestion list.
QStringList exportedLines(const QString &path)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("foto/imagesize"), 1200);
        settings.setValue(QStringLiteral("completer_42/Witterung Wind/simple/values/1/centry"), QStringLiteral("Föhn"));
        settings.setValue(QStringLiteral("completer_42/Witterung Wind/simple/values/size"), 1);
    }
    writeSettingsExchangeFile(path);
    QSettings().clear();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast();
    return lines;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens the exchange dialog's choice by its text, a click on its circle as the rest of the row takes none, and
// confirms it.
void chooseInExchangeDialog(ModalHands &hands, const QString &choiceText)
{
    hands.expect("Einstellungen speichern/laden", [choiceText](QWidget *dialog) {
        for (QRadioButton *choice : dialog->findChildren<QRadioButton *>()) {
            if (choice->text() != choiceText)
                continue;
            ModalHands::clickAt(choice, QPoint(8, choice->height() / 2));
            QTRY_VERIFY(choice->isChecked());
        }
        ModalHands::clickButton(dialog, "OK");
    });
}

// The settings file chosen to load in the exchange dialog, after the question whether to overwrite.
void expectLoad(ModalHands &hands, const QString &file)
{
    chooseInExchangeDialog(hands, "Einstellungen laden");
    hands.expect("Vorhandene Einstellungen werden überschrieben", ModalHands::click("OK"))
        .expect("Einstellungen laden", ModalHands::chooseFile(file));
}

void expectExport(ModalHands &hands, const QString &file)
{
    chooseInExchangeDialog(hands, "Einstellungen speichern");
    hands.expect("Einstellungen speichern", ModalHands::chooseFile(file));
}

void exchangeSettings(VLXMainWindow *window, ModalHands &hands)
{
    chooseMenu(window, {"Einstellungen", "Einstellungen sichern/laden"});
    QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
    QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
}

} // namespace

class TestFlowSettingsExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpProgram();
    }

    // Through the menu and the dialog as a user loads a settings file: one cut short is named with its line and
    // changes nothing, and the dialog stays open for another; a newer program's file asks first, then loads what
    // the program knows and closes the dialog.
    void loadIsWholeOrNothing()
    {
        QTemporaryDir dir;
        const QString cut = dir.filePath("abgeschnitten.sxf");
        const QString newer = dir.filePath("neuer.sxf");
        const QStringList exported = exportedLines(dir.filePath("export.sxf"));
        const int companyFormats = exported.indexOf("$VLX$TOK_CompanyFormatSettings");
        writeLines(cut, exported.mid(0, companyFormats + 4));
        QStringList newerLines = exported;
        newerLines.insert(companyFormats, "$VLX$TOK_CloudSettings");
        writeLines(newer, newerLines);

        QByteArray settingsBefore;
        run([&](VLXMainWindow *window) {
            QSettings().setValue("foto/imagesize", 600);
            QSettings().sync();
            settingsBefore = SettingsFile().contents();
            ModalHands hands;
            expectLoad(hands, cut);
            hands.expect(QStringLiteral("unerwartetes Dateiende in Zeile %1!").arg(companyFormats + 5),
                         ModalHands::click("OK"))
                .expect("Einstellungen speichern/laden", ModalHands::click("Abbrechen"));
            exchangeSettings(window, hands);
            QCOMPARE(SettingsFile().contents(), settingsBefore);

            expectLoad(hands, newer);
            hands.expect("Abschnitt $VLX$TOK_CloudSettings", ModalHands::click("Bekannte Einstellungen laden"));
            exchangeSettings(window, hands);
        });

        const SettingsFile stored;
        QCOMPARE(stored.value("foto/imagesize").toInt(), 1200);
        QCOMPARE(stored.values("completer_42/Witterung Wind/simple").value(0), QStringLiteral("Föhn"));
    }

    // Settings exported on one computer, loaded by the program on another, which made its own lists at its first
    // start, and exported there again: the two files are the same, an empty selection of companies stays empty.
    // The first computer's list is longer than the one the second starts with; a load keeps a longer stored list.
    void exportLoadExportGivesTheSameFile()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath("erste.sxf");
        const QString second = dir.filePath("zweite.sxf");
        const QStringList weather{"Nebel über Gräben", "heiter; später Schauer", "wolkig", "Föhn",
                                  "stark bewölkt", "bedeckt"};
        QSettings().clear();
        {
            QSettings settings;
            settings.setValue("foto/imagesize", 1024);
            settings.setValue("MangelPrintDialog/Firms", QStringList());
            settings.setValue("Printout/Normaltext", "DejaVu Sans,11,-1,5,50,0,0,0,0,0");
            settings.setValue("CompanyOutputFormats/format2Field2", "firstname");
        }
        run([&](VLXMainWindow *window) {
            writeCompleterList(0, "Witterung Bewölkung", QString(), weather);
            ModalHands hands;
            expectExport(hands, first);
            exchangeSettings(window, hands);
        });

        const QString firstStore = QFileInfo(QFileInfo(QSettings().fileName()).path()).path();
        QTemporaryDir secondStore;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, secondStore.path());
        run([&](VLXMainWindow *window) {
            ModalHands hands;
            expectLoad(hands, first);
            exchangeSettings(window, hands);
            expectExport(hands, second);
            exchangeSettings(window, hands);
        });
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, firstStore);

        const QByteArray exported = contentsOf(first);
        QVERIFY(exported.contains("$VLX$TOK_SelectedCompanies\n\n$VLX$"));
        QVERIFY(exported.contains("$VLX$ImageSize\n1024\n"));
        QVERIFY(exported.contains("heiter; später Schauer"));
        QCOMPARE(contentsOf(second), exported);
    }
};

WL_FLOW_TEST_MAIN(TestFlowSettingsExchange)
#include "tst_flow_settingsexchange.moc"
