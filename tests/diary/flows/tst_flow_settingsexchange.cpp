#include "diary/app/vlxmainwindow.h"
#include "diary/document/settingsexchangefile.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/diary/flows/diaryflow.h"
#include "tests/support/modalhands.h"
#include "tests/support/testmain.h"

#include <QFile>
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
            const auto loadFile = [&hands](const QString &file) {
                hands.expect("Einstellungen speichern/laden", [](QWidget *dialog) {
                    for (QRadioButton *choice : dialog->findChildren<QRadioButton *>()) {
                        if (choice->text() != "Einstellungen laden")
                            continue;
                        // On its circle: the rest of the row takes no click.
                        ModalHands::clickAt(choice, QPoint(8, choice->height() / 2));
                        QTRY_VERIFY(choice->isChecked());
                    }
                    ModalHands::clickButton(dialog, "OK");
                });
                hands.expect("Vorhandene Einstellungen werden überschrieben", ModalHands::click("OK"))
                    .expect("Einstellungen laden", ModalHands::chooseFile(file));
            };
            loadFile(cut);
            hands.expect(QStringLiteral("unerwartetes Dateiende in Zeile %1!").arg(companyFormats + 5),
                         ModalHands::click("OK"))
                .expect("Einstellungen speichern/laden", ModalHands::click("Abbrechen"));
            chooseMenu(window, {"Einstellungen", "Einstellungen sichern/laden"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QCOMPARE(SettingsFile().contents(), settingsBefore);

            loadFile(newer);
            hands.expect("Abschnitt $VLX$TOK_CloudSettings", ModalHands::click("Bekannte Einstellungen laden"));
            chooseMenu(window, {"Einstellungen", "Einstellungen sichern/laden"});
            QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
            QVERIFY2(hands.unexpected().isEmpty(), qPrintable(hands.state()));
        });

        const SettingsFile stored;
        QCOMPARE(stored.value("foto/imagesize").toInt(), 1200);
        QCOMPARE(stored.values("completer_42/Witterung Wind/simple").value(0), QStringLiteral("Föhn"));
    }
};

WL_FLOW_TEST_MAIN(TestFlowSettingsExchange)
#include "tst_flow_settingsexchange.moc"
