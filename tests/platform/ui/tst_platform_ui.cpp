#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDialog>
#include <QLineEdit>

using platform::ui::FileDialog;
using platform::ui::MessageBox;
using platform::ui::ModalDialog;

class TestPlatformUi : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuestionIsAnsweredAndRecorded()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Yes);
        const auto result = MessageBox::question(nullptr, "Speichern", "Änderungen speichern?",
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                 QMessageBox::Cancel);
        QCOMPARE(result, QMessageBox::Yes);
        QCOMPARE(dialogs.calls().size(), 1);
        const tests::RecordedDialog call = dialogs.last();
        QCOMPARE(call.kind, tests::RecordedDialog::Message);
        QCOMPARE(call.message.title, QStringLiteral("Speichern"));
        QCOMPARE(call.message.text, QStringLiteral("Änderungen speichern?"));
        QCOMPARE(call.message.icon, QMessageBox::Question);
        QCOMPARE(call.message.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(call.message.defaultButton, QMessageBox::Cancel);
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    void iconsFollowTheCall_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << 0 << int(QMessageBox::Information);
        QTest::newRow("warning") << 1 << int(QMessageBox::Warning);
        QTest::newRow("critical") << 2 << int(QMessageBox::Critical);
    }

    void iconsFollowTheCall()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        using Show = QMessageBox::StandardButton (*)(QWidget *, const QString &, const QString &,
                                                     QMessageBox::StandardButtons, QMessageBox::StandardButton);
        const Show show[] = {&MessageBox::information, &MessageBox::warning, &MessageBox::critical};
        QCOMPARE(show[kind](nullptr, "Titel", "Text", QMessageBox::Ok, QMessageBox::NoButton), QMessageBox::Ok);
        QCOMPARE(int(dialogs.last().message.icon), icon);
    }

    void customButtonsAndCheckBox()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answerCustom("Später neu starten", true);
        platform::ui::MessageRequest request;
        request.title = "Sprachauswahl";
        request.text = "Neu starten?";
        request.buttons = QMessageBox::NoButton;
        request.customButtons = {{"Jetzt neu starten", QMessageBox::AcceptRole},
                                 {"Später neu starten", QMessageBox::RejectRole}};
        request.checkBoxText = "Nicht mehr anzeigen";
        const platform::ui::MessageAnswer answer = MessageBox::ask(request);
        QCOMPARE(answer.customButton, 1);
        QVERIFY(answer.checkBoxChecked);
        QCOMPARE(dialogs.last().message.customButtons.at(0).text, QStringLiteral("Jetzt neu starten"));
    }

    void fileDialogsAreScripted()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile("/tmp/Haus.wl2").answerFile(QString());
        QString filter = "Werklog (*.wl2)";
        QCOMPARE(FileDialog::getSaveFileName(nullptr, "Datei speichern", "/tmp", "Werklog (*.wl2)", &filter),
                 QStringLiteral("/tmp/Haus.wl2"));
        QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Datei speichern"));
        QCOMPARE(dialogs.last().file.directory, QStringLiteral("/tmp"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("Werklog (*.wl2)"));
        QVERIFY(FileDialog::getExistingDirectory(nullptr, "Ordner").isEmpty());
        QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Directory);
    }

    void modalDialogIsFilledAndEnded()
    {
        tests::ScriptedDialogs dialogs;
        QDialog dialog;
        dialog.setWindowTitle("Datensicherung Backups");
        auto *edit = new QLineEdit(&dialog);
        dialogs.answerDialog([](QDialog *shown) {
            shown->findChild<QLineEdit *>()->setText("12");
            return int(QDialog::Accepted);
        });
        QCOMPARE(ModalDialog::exec(&dialog), int(QDialog::Accepted));
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Datensicherung Backups"));
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QDialog"));
    }

    void noticeNeedsNoAnswer()
    {
        tests::ScriptedDialogs dialogs;
        platform::ui::MessageRequest request;
        request.title = "Umstellung der Datenbank";
        QWidget *notice = MessageBox::notice(request);
        delete notice;
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::Notice);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Umstellung der Datenbank"));
    }
};

WL_TEST_MAIN(TestPlatformUi)
#include "tst_platform_ui.moc"
