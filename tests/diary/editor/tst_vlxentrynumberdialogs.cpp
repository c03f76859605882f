/*
 * Tests the two dialogs that ask for a report number and an optional letter, one for inserting a
 * report and one for renumbering, together with the letter spin box they contain. Checks of form
 * and closing run against both dialogs through their common base class; parsing and letters are
 * checked on one of them. The range of the number box and the padding of the result depend on the
 * first report of the open document, so the number tests open a saved document before they
 * construct the dialog. That document is held by the test object and closed after each test.
 */
#include "diary/document/vlxdocument.h"
#include "diary/editor/qspinboxletter.h"
#include "diary/editor/vlxentryinsertdialog.h"
#include "diary/editor/vlxentrynumberdialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using projectfixture::Report;

namespace {

// The values go through the test data tables as int, so that the enum needs no metatype
// declaration for QFETCH.
enum DialogKind { Insert, Renumber };

// Any kind other than Insert gives the renumbering dialog. The base class pointer lets one test
// body run against both.
std::unique_ptr<ReportNumberDialog> makeDialog(int kind)
{
    if (kind == Insert)
        return std::make_unique<VLXEntryInsertDialog>();
    return std::make_unique<VLXEntryNumberDialog>();
}

QSpinBox *numberBox(QDialog *dialog)
{
    return dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxNumber"));
}

QSpinBoxLetter *letterBox(QDialog *dialog)
{
    return dialog->findChild<QSpinBoxLetter *>(QStringLiteral("spinBoxLetter"));
}

// Reads the line edit inside the spin box, because QAbstractSpinBox::lineEdit() is protected. This
// is the text on screen, which for the letter box is a letter or nothing while value() is a
// number.
QString shownText(QSpinBox *box)
{
    return box->findChild<QLineEdit *>()->text();
}

} // namespace

class TestVLXEntryNumberDialogs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    // Null in the tests that need no document. It is declared after the folder and so destroyed
    // before the folder is removed.
    std::unique_ptr<VLXDocument> m_document;

    // An open document whose first report has that number; no report for an empty one.
    void openWithFirstNumber(const QString &number)
    {
        // Named after the running test function, so the data rows of one function use the same
        // path in the temporary folder.
        const QString file = projectfixture::savedNewDocument(
            m_folder.filePath(QString::fromLatin1(QTest::currentTestFunction()) + QLatin1String(".wl2")));
        QVERIFY(!file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        // The second report, "7", is there to show that the first one alone decides the width:
        // with "0001 (Entwurf)" in front the range still goes to 9999.
        QVector<Report> reports;
        if (!number.isEmpty())
            reports << Report{number, false} << Report{QStringLiteral("7"), false};
        projectfixture::setReports(m_document.get(), reports);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QVERIFY(m_folder.isValid());
    }

    void cleanup()
    {
        // Runs after each data row, also after tests that opened nothing, hence the check. The
        // document is closed before it is destroyed.
        if (m_document)
            m_document->closeDocument();
        m_document.reset();
    }

    void form_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("explanation");
        QTest::newRow("insert") << int(Insert) << "VLXEntryInsertDialogClass"
                                << "Geben Sie die neue Bauberichtsnummer ein";
        QTest::newRow("renumber") << int(Renumber) << "VLXEntryNumberDialogClass"
                                  << "Vergeben Sie hier eine neue Bauberichtsnummer, sofern gewünscht.";
    }

    void form()
    {
        QFETCH(int, kind);
        QFETCH(QString, formName);
        QFETCH(QString, explanation);
        QWidget parent;
        std::unique_ptr<ReportNumberDialog> dialog = makeDialog(kind);
        // The flags are passed along because setParent() with a parent alone clears the window
        // type and would embed the dialog. The dialog is declared after its parent and is
        // therefore destroyed first, so the parent does not delete it a second time.
        dialog->setParent(&parent, dialog->windowFlags());

        QCOMPARE(dialog->objectName(), formName);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Nummer vergeben"));
        // Compared as a whole, so that an additional hint, such as a close button or the context
        // help button, fails the test too.
        QCOMPARE(dialog->windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        QCOMPARE(dialog->findChild<QLabel *>("label")->text(), explanation);
        // One line: a wrapped label is not given the height of its lines.
        QVERIFY(!dialog->findChild<QLabel *>("label")->wordWrap());
        QCOMPARE(dialog->findChild<QLabel *>("label_2")->text(), QStringLiteral("Nummer:"));
        auto *index = dialog->findChild<QLabel *>("label_3");
        QCOMPARE(index->text(), QStringLiteral("Index (optional):"));
        QVERIFY(index->alignment() & Qt::AlignRight);
        auto *ok = dialog->findChild<QPushButton *>("pushButtonOK");
        auto *cancel = dialog->findChild<QPushButton *>("pushButtonCancel");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QVERIFY(!ok->icon().isNull());
        QVERIFY(!cancel->icon().isNull());
        // Push buttons in a QDialog are auto-default unless told otherwise; a focused "Abbrechen"
        // would then take the Return key.
        QVERIFY(!cancel->autoDefault());

        // Without a document: three digits, and a new dialog shows 1 and no letter.
        QCOMPARE(numberBox(dialog.get())->maximum(), 999);
        QCOMPARE(numberBox(dialog.get())->value(), 1);
        // 0 stands for no letter and 1 to 26 for a to z.
        QCOMPARE(letterBox(dialog.get())->maximum(), 26);
        QCOMPARE(shownText(letterBox(dialog.get())), QString());
        QCOMPARE(dialog->letter(), char(0));

        // The focus goes from the number over the letter to "OK" and "Abbrechen".
        QWidget *focus = numberBox(dialog.get());
        const QVector<QWidget *> order{letterBox(dialog.get()), ok, cancel};
        // The focus chain also runs through labels and through the line edits inside the spin
        // boxes. The loop skips what takes no focus and what has another parent than the expected
        // widget, so just the siblings a user tabs through are compared.
        for (QWidget *next : order) {
            do
                focus = focus->nextInFocusChain();
            while (focus->focusPolicy() == Qt::NoFocus || focus->parentWidget() != next->parentWidget());
            QCOMPARE(focus, next);
        }
    }

    void closing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        // Both dialogs are crossed with the four ways of closing, which gives eight rows.
        for (int kind : {int(Insert), int(Renumber)}) {
            const QByteArray name = kind == Insert ? "insert " : "renumber ";
            QTest::newRow(name + "OK") << kind << "OK" << int(QDialog::Accepted);
            QTest::newRow(name + "Abbrechen") << kind << "Abbrechen" << int(QDialog::Rejected);
            QTest::newRow(name + "Return") << kind << "Return" << int(QDialog::Accepted);
            QTest::newRow(name + "Escape") << kind << "Escape" << int(QDialog::Rejected);
        }
    }

    void closing()
    {
        QFETCH(int, kind);
        QFETCH(QString, how);
        QFETCH(int, expected);
        std::unique_ptr<ReportNumberDialog> dialog = makeDialog(kind);
        // open() returns at once, whereas exec() would block here before anything could be
        // clicked.
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The keys go to the number box, where the user types, so they have to get from there to
        // the dialog.
        if (how == QLatin1String("OK"))
            dialog->findChild<QPushButton *>("pushButtonOK")->click();
        else if (how == QLatin1String("Abbrechen"))
            dialog->findChild<QPushButton *>("pushButtonCancel")->click();
        else
            QTest::keyClick(numberBox(dialog.get()), how == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(dialog->isHidden());
        QCOMPARE(dialog->result(), expected);
    }

    // The leading digits of the text count and the rest is dropped: "031c" gives 31, and with a
    // first report "001" it is written back with three digits as "031". Text without digits leaves
    // 1, and 12345 is cut to the maximum of 999. The maximum stops at five digits while the
    // padding does not: after "000001" a 7 is limited by 99999 but comes back as "000007".
    void numbers_data()
    {
        QTest::addColumn<QString>("firstNumber");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("number");
        QTest::newRow("letter dropped") << "001" << "031c" << 999 << 31 << "031";
        QTest::newRow("short number padded") << "001" << "5" << 999 << 5 << "005";
        QTest::newRow("no letter, nothing dropped") << "001" << "12" << 999 << 12 << "012";
        QTest::newRow("no number") << "001" << "abc" << 999 << 1 << "001";
        QTest::newRow("beyond the range") << "001" << "12345" << 999 << 999 << "999";
        QTest::newRow("draft of four digits") << "0001 (Entwurf)" << "0042" << 9999 << 42 << "0042";
        QTest::newRow("four digits, letter dropped") << "1000" << "0042b" << 9999 << 42 << "0042";
        QTest::newRow("five digits") << "00001" << "12345" << 99999 << 12345 << "12345";
        QTest::newRow("six digits") << "000001" << "7" << 99999 << 7 << "000007";
        QTest::newRow("no report") << "" << "7" << 999 << 7 << "007";
        QTest::newRow("first number without digits") << "x1" << "7" << 999 << 7 << "007";
    }

    void numbers()
    {
        QFETCH(QString, firstNumber);
        QFETCH(QString, text);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(QString, number);
        // The document has to be open before the dialog is constructed, as the maximum is checked
        // before setNumber() is called.
        openWithFirstNumber(firstNumber);
        VLXEntryInsertDialog dialog;
        QCOMPARE(numberBox(&dialog)->maximum(), maximum);
        QCOMPARE(numberBox(&dialog)->minimum(), 1);
        dialog.setNumber(text);
        QCOMPARE(numberBox(&dialog)->value(), value);
        QCOMPARE(dialog.number(), number);
    }

    // With no open document setNumber() has no effect: the 12 is not taken over and the box keeps
    // its initial 1.
    void withoutDocument()
    {
        VLXEntryNumberDialog dialog;
        dialog.setNumber(QStringLiteral("12"));
        QCOMPARE(numberBox(&dialog)->value(), 1);
        QCOMPARE(dialog.number(), QStringLiteral("001"));
    }

    // A letter becomes its distance from 'a' plus one, so 'd' (100) gives 100 - 97 + 1 = 4. Codes
    // above 'z' are cut to 26, and what lies below 'a' counts as no letter, upper case and digits
    // included. 0xe4 becomes -28 where char is signed and so falls below 'a' as well.
    void letters_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("boxValue");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("letter");
        QTest::newRow("none") << 0 << 0 << "" << 0;
        QTest::newRow("a") << int('a') << 1 << "a" << int('a');
        QTest::newRow("d") << int('d') << 4 << "d" << int('d');
        QTest::newRow("z") << int('z') << 26 << "z" << int('z');
        QTest::newRow("upper case") << int('A') << 0 << "" << 0;
        QTest::newRow("digit") << int('5') << 0 << "" << 0;
        QTest::newRow("after z") << 123 << 26 << "z" << int('z');
        QTest::newRow("DEL") << 127 << 26 << "z" << int('z');
        QTest::newRow("eight-bit") << 0xe4 << 0 << "" << 0;
    }

    void letters()
    {
        QFETCH(int, given);
        QFETCH(int, boxValue);
        QFETCH(QString, shown);
        QFETCH(int, letter);
        VLXEntryInsertDialog dialog;
        dialog.setLetter(static_cast<char>(given));
        QCOMPARE(letterBox(&dialog)->value(), boxValue);
        QCOMPARE(shownText(letterBox(&dialog)), shown);
        QCOMPARE(int(dialog.letter()), letter);
    }

    // Stepping is the spin box's own and does not wrap.
    void letterBoxSteps()
    {
        // The box is used without a dialog here, so the range that the dialog otherwise gives it
        // has to be set by hand.
        QSpinBoxLetter box;
        box.setRange(0, 26);
        box.stepDown();
        QCOMPARE(box.value(), 0);
        box.stepUp();
        QCOMPARE(shownText(&box), QStringLiteral("a"));
        box.stepDown();
        QCOMPARE(shownText(&box), QString());
        box.setValue(26);
        box.stepUp();
        QCOMPARE(shownText(&box), QStringLiteral("z"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the generated .moc has to be included at
// its end.
WL_TEST_MAIN(TestVLXEntryNumberDialogs)
#include "tst_vlxentrynumberdialogs.moc"
