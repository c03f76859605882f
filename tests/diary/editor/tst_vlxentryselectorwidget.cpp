/*
 * Tests the dialog in which the user picks the reports to work on: all, the finished ones, the
 * drafts, the current one or a range of numbers. The tests drive the dialog through its setters,
 * its child widgets and the keyboard, and compare both what the getters return and what the
 * widgets show. Each test builds its own dialog and needs no open document.
 */
#include "diary/editor/vlxentryselectorwidget.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The number runs from 1 to 5 and equals the value that selection() returns for that button. No
// button is found for other numbers.
QRadioButton *choice(QDialog &dialog, int number)
{
    return dialog.findChild<QRadioButton *>(QStringLiteral("radioButtonEntry%1").arg(number));
}

// One character for each button in order, so the fourth choice reads "---x-". Comparing the whole
// string also catches a second button left checked.
QString checkedChoices(QDialog &dialog)
{
    QString checked;
    for (int number = 1; number <= 5; ++number)
        checked += choice(dialog, number)->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
    return checked;
}

// Reads the "text" property, so the same helper serves labels, radio buttons and line edits. An
// unknown name gives "<missing>" and thereby a readable failure in the comparison instead of a
// null access.
QString text(QDialog &dialog, const char *name)
{
    QObject *child = dialog.findChild<QObject *>(QLatin1String(name));
    return child ? child->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

class TestVLXEntrySelectorWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpDiaryApplication(); }

    void form()
    {
        VLXEntrySelectorWidget dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("VLXEntrySelectorWidgetClass"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bautagesberichte auswählen"));
        QCOMPARE(dialog.size(), QSize(364, 226));
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        QCOMPARE(text(dialog, "label"), QStringLiteral("Bitte wählen Sie hier die Bautagesberichte aus:"));
        QCOMPARE(text(dialog, "radioButtonEntry1"), QStringLiteral("Alle Bautagesberichte"));
        QCOMPARE(text(dialog, "radioButtonEntry2"), QStringLiteral("Alle abgeschlossenen Bautagesberichte"));
        QCOMPARE(text(dialog, "radioButtonEntry3"), QStringLiteral("Alle Entwürfe"));
        QCOMPARE(text(dialog, "radioButtonEntry4"), QStringLiteral("Aktuellen Bautagesbericht"));
        QCOMPARE(text(dialog, "radioButtonEntry5"),
                 QStringLiteral("Bestimmte Bautagesberichte (Bautagesbericht-Nr.):"));
        QCOMPARE(text(dialog, "label_2"), QStringLiteral("Von:"));
        QCOMPARE(text(dialog, "label_3"), QStringLiteral("Bis:"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QVERIFY(!ok->icon().isNull());
        QVERIFY(!cancel->icon().isNull());
        // Return has to accept the dialog, so "OK" is auto-default; "Abbrechen" is not, or it
        // could take the key when it has the focus.
        QVERIFY(ok->autoDefault());
        QVERIFY(!cancel->autoDefault());
        // A new dialog suggests nothing: no button is checked and the selection is 0 until one is
        // set or clicked.
        QCOMPARE(checkedChoices(dialog), QStringLiteral("-----"));
        QCOMPARE(dialog.selection(), 0);
    }

    // Two values are set one after the other, since a clearing shows only when something was
    // checked before. 1 to 5 check a button; 0, 6 and -1 lie outside and clear the choice, after
    // which selection() is 0 and not the value passed in.
    void selection_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("selection");

        QTest::newRow("current") << 0 << 4 << "---x-" << 4;
        QTest::newRow("changed") << 1 << 5 << "----x" << 5;
        QTest::newRow("cleared by 0") << 3 << 0 << "-----" << 0;
        QTest::newRow("cleared by 6") << 4 << 6 << "-----" << 0;
        QTest::newRow("cleared by -1") << 2 << -1 << "-----" << 0;
    }

    void selection()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, checked);
        QFETCH(int, selection);

        VLXEntrySelectorWidget dialog;
        dialog.setSelection(first);
        dialog.setSelection(second);
        QCOMPARE(checkedChoices(dialog), checked);
        QCOMPARE(dialog.selection(), selection);

        // The buttons stay exclusive after a clearing.
        choice(dialog, 2)->click();
        // Qt does not let the checked button of an exclusive group be unchecked directly, so a
        // clearing has to get round the exclusivity. Two clicks that leave one mark show that it
        // is in force again.
        choice(dialog, 3)->click();
        QCOMPARE(checkedChoices(dialog), QStringLiteral("--x--"));
    }

    // The whole text has to be a number. "007" gives 7, but "4a" gives 0, unlike in the number
    // dialogs, where the leading digits are enough. An empty field gives 0 too, so 0 means that no
    // usable number was entered.
    void range_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("number");

        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("zero padded") << "007" << 7;
        QTest::newRow("no number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("draft suffix") << "4a" << 0;
    }

    void range()
    {
        QFETCH(QString, typed);
        QFETCH(int, number);

        VLXEntrySelectorWidget dialog;
        // setText() does not pass through a validator, so texts such as "abc" reach the getters
        // whatever the field accepts from the keyboard.
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditEntry5From"))->setText(typed);
        dialog.findChild<QLineEdit *>(QStringLiteral("lineEditEntry5To"))->setText(typed);
        QCOMPARE(dialog.fromNumber(), number);
        QCOMPARE(dialog.toNumber(), number);

        // The setters replace what was typed and write plain decimals without padding.
        dialog.setFromNumber(1);
        dialog.setToNumber(20);
        QCOMPARE(text(dialog, "lineEditEntry5From"), QStringLiteral("1"));
        QCOMPARE(text(dialog, "lineEditEntry5To"), QStringLiteral("20"));
    }

    void buttonsAndKeys_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");

        QTest::newRow("OK") << "pushButtonOk" << int(QDialog::Accepted);
        QTest::newRow("Abbrechen") << "pushButtonCancel" << int(QDialog::Rejected);
        QTest::newRow("Return") << "Return" << int(QDialog::Accepted);
        QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
    }

    void buttonsAndKeys()
    {
        QFETCH(QString, action);
        QFETCH(int, result);

        VLXEntrySelectorWidget dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Rejected is 0, which is also the result of a dialog that nobody has answered. Starting
        // from -1 shows that the result comes from the button or key under test.
        dialog.setResult(-1);
        // The keys are sent to the dialog itself, where Return clicks the default button and
        // Escape rejects.
        if (action == QLatin1String("Return"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (action == QLatin1String("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton *>(action)->click();
        QCOMPARE(dialog.result(), result);
        QVERIFY(!dialog.isVisible());
    }
};

WL_TEST_MAIN(TestVLXEntrySelectorWidget)
#include "tst_vlxentryselectorwidget.moc"
