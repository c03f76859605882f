/*
 * Checks the company dialog on its own, without a document or a combo box. The dialogs are never
 * shown or executed: the tests find the child widgets by object name, set texts, click buttons and
 * read the result and the getters. The mode given to the constructor fixes title, labels and
 * height, while kind() reports whether a person or a company is being entered.
 */
#include "diary/editor/vlxcompanydialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

class TestVLXCompanyDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void modes_data()
    {
        // Mode and kind are numbered differently: mode 1 yields kind 2 (company) and mode 2 yields
        // kind 1 (person). Mode 3 offers both and starts as kind 2.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<int>("height");
        QTest::newRow("company") << 1 << "Gewerk / Baufirma anlegen" << 2 << "Gewerk:" << false << 125;
        QTest::newRow("person") << 2 << "Am Bau beteiligte Person anlegen" << 1 << "Typ:" << false << 125;
        QTest::newRow("either") << 3 << "Am Bau beteiligte Person / Baufirma anlegen" << 2 << "Gewerk:" << true << 211;
    }

    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(int, kind);
        QFETCH(QString, typeLabel);
        QFETCH(bool, choice);
        QFETCH(int, height);
        QWidget parent;
        VLXCompanyDialog dialog(mode, &parent);
        QCOMPARE(dialog.objectName(), QString("VLXCompanyDialogClass"));
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.toolTip(), title);
        QCOMPARE(dialog.kind(), kind);
        QCOMPARE(dialog.findChild<QLabel *>("lbl_type")->text(), typeLabel);
        // isHidden() tells whether the group box was hidden explicitly. isVisible() would be false
        // for every child here, as the dialog is not shown.
        QCOMPARE(!dialog.findChild<QWidget *>("gBx_changeType")->isHidden(), choice);
        QCOMPARE(dialog.size(), QSize(400, height));
        // The layout keeps the window large enough for its texts.
        QCOMPARE(dialog.minimumSize(), QSize(0, 0));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(!dialog.windowIcon().isNull());
        // For a window that is not shown, this is the child that will receive the focus once the
        // window is activated.
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QWidget *>("le_company"));
        QVERIFY(dialog.company().isEmpty() && dialog.lastName().isEmpty() && dialog.type().isEmpty());
    }

    void choosingTheList()
    {
        VLXCompanyDialog dialog(3, nullptr);
        auto *person = dialog.findChild<QRadioButton *>("rdBt_addPerson");
        auto *company = dialog.findChild<QRadioButton *>("rdBt_addCompany");
        auto *typeLabel = dialog.findChild<QLabel *>("lbl_type");
        QVERIFY(company->isChecked());
        // The kind and the label have to follow the radio button at once, since the caller reads
        // kind() after the dialog has closed.
        person->click();
        QCOMPARE(dialog.kind(), 1);
        QCOMPARE(typeLabel->text(), QString("Typ:"));
        company->click();
        QCOMPARE(dialog.kind(), 2);
        QCOMPARE(typeLabel->text(), QString("Gewerk:"));
    }

    void confirming_data()
    {
        QTest::addColumn<QStringList>("typed"); // company, last name, type
        QTest::addColumn<int>("result");
        // OK with three empty texts counts as a rejection, while a type alone is enough to be
        // accepted.
        QTest::newRow("nothing typed") << QStringList{"", "", ""} << int(QDialog::Rejected);
        QTest::newRow("only the type") << QStringList{"", "", "Statik"} << int(QDialog::Accepted);
        // Nothing is trimmed: " Holz GmbH " keeps both outer spaces and the name stays two spaces.
        QTest::newRow("spaces are kept") << QStringList{" Holz GmbH ", "  ", ""} << int(QDialog::Accepted);
    }

    void confirming()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, result);
        VLXCompanyDialog dialog(1, nullptr);
        dialog.findChild<QLineEdit *>("le_company")->setText(typed.at(0));
        dialog.findChild<QLineEdit *>("le_name")->setText(typed.at(1));
        dialog.findChild<QLineEdit *>("le_type")->setText(typed.at(2));
        dialog.findChild<QPushButton *>("pBt_ok")->click();
        QCOMPARE(dialog.result(), result);
        // Holds for the rejected row as well, where the three texts are empty anyway.
        QCOMPARE((QStringList{dialog.company(), dialog.lastName(), dialog.type()}), typed);
    }

    void cancelForgetsTheTexts()
    {
        VLXCompanyDialog dialog(2, nullptr);
        dialog.findChild<QLineEdit *>("le_company")->setText("Holz GmbH");
        dialog.findChild<QLineEdit *>("le_name")->setText("Kurz");
        dialog.findChild<QPushButton *>("pBt_cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The getters must be empty although two fields had been filled, so a caller that ignores
        // the result still gets no texts.
        QVERIFY(dialog.company().isEmpty() && dialog.lastName().isEmpty() && dialog.type().isEmpty());
    }
};

WL_TEST_MAIN(TestVLXCompanyDialog)
#include "tst_vlxcompanydialog.moc"
