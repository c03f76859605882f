/*
 * Tests the settings dialogs, the line field that takes pasted text whole, and the search for the
 * widest text. The dialog tests put a value into QSettings, open the dialog, work its field and
 * buttons as a user would, and then compare what is shown with what is stored. The stored values
 * outlive a dialog, so each of these tests has to start from a known state of its key. Layouts are
 * checked as lists of strings through rowsOf() and rowContents().
 */
#include "diary/widgets/settingsdialoglayout.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "diary/widgets/vlxspinsettingdialog.h"
#include "diary/widgets/wholetextlineedits.h"
#include "diary/widgets/widesttext.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/widgets/dialogrows.h"
#include "tests/support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

#include <memory>

using dialogrows::rowContents;
using dialogrows::rowsOf;

namespace {

const QString CountKey = QStringLiteral("test/Count");

// Sets up the base dialog with numbers that the tests rely on: default 8, range 2 to 40, step 2,
// and a field at most five "X" wide. The using line makes spinBox() public for the tests.
class CountDialog : public VLXSpinSettingDialog
{
public:
    explicit CountDialog(QWidget *parent = nullptr)
        : VLXSpinSettingDialog(parent, {CountKey, 8, 2, 40, 2, 5}, QStringLiteral("Zähler"),
                               QStringLiteral("Wie viele?"), QStringLiteral("Anzahl:"))
    {
    }
    using VLXSpinSettingDialog::spinBox;
};

// Gives the first button with exactly this text, or null if there is none, so callers verify the
// result before they click.
QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

class TestDiaryWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Qt Test runs this before each data row, so a count stored by one row cannot become the
    // starting value of the next; the row that starts unset needs that.
    void init()
    {
        QSettings().remove(CountKey);
    }

    void picturesLoad_data()
    {
        QTest::addColumn<QString>("name");
        // Empty for a picture that no button shows; such a row ends after the check of the file
        // itself.
        QTest::addColumn<QString>("buttonText");   // the button of SettingsDialogLayout that shows it
        QTest::newRow("open") << "icon-datei-oeffnen.png" << "";
        QTest::newRow("previous page") << "icon-navigation-vor.png" << "";
        QTest::newRow("next page") << "icon-navigation-zurueck.png" << "";
        QTest::newRow("OK") << "icon-allgemein-ok.png" << "OK";
        QTest::newRow("cancel") << "icon-allgemein-cancel.png" << "Abbrechen";
        QTest::newRow("default") << "icon-allgemein-standardeinstellungen.png" << "Standardeinstellung";
    }

    void picturesLoad()
    {
        QFETCH(QString, name);
        QFETCH(QString, buttonText);
        // QPixmap reports a missing or unreadable resource just by being null, so a wrong name
        // would otherwise go unnoticed.
        QVERIFY(!QPixmap(QStringLiteral(":/VLXMainWindow/Resources/") + name).isNull());
        if (buttonText.isEmpty())
            return;
        // The button has no parent here to delete it, so the unique_ptr does. A text other than
        // "OK" and "Abbrechen" leads to the default button, and the comparison of texts below then
        // catches a wrong row.
        const std::unique_ptr<QPushButton> made(buttonText == QLatin1String("OK") ? SettingsDialogLayout::okButton()
                                                : buttonText == QLatin1String("Abbrechen")
                                                    ? SettingsDialogLayout::cancelButton()
                                                    : SettingsDialogLayout::defaultButton());
        QCOMPARE(made->text(), buttonText);
        QVERIFY(!made->icon().pixmap(16, 16).isNull());
    }

    void spinSettingDialogLayout()
    {
        QWidget parent;
        CountDialog dialog(&parent);
        QCOMPARE(dialog.parentWidget(), &parent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Zähler"));
        QCOMPARE(dialog.windowFlags(), SettingsDialogLayout::WindowFlags);
        QSpinBox *spin = dialog.spinBox();
        QCOMPARE(spin->minimum(), 2);
        QCOMPARE(spin->maximum(), 40);
        QCOMPARE(spin->singleStep(), 2);
        // The limit follows the font of the dialog: five times the advance of "X", not a fixed
        // number of pixels.
        QCOMPARE(spin->maximumWidth(), 5 * dialog.fontMetrics().horizontalAdvance(QLatin1Char('X')));

        const dialogrows::DialogRows rows = rowsOf(&dialog);
        QVERIFY(rows.column && rows.fields && rows.buttons);
        QCOMPARE(qobject_cast<QLabel *>(rows.column->itemAt(0)->widget())->text(), QStringLiteral("Wie viele?"));
        QCOMPARE(rows.fields->contentsMargins(), QMargins(4, 20, 4, 10));
        QCOMPARE(rowContents(rows.fields), QStringList({"Anzahl:", "spin", "~"}));
        QCOMPARE(rowContents(rows.buttons), QStringList({"Standardeinstellung", "~", "OK", "Abbrechen"}));
        // Without a picture the content row holds the text column alone, which rowsOf() accepts as
        // well.
        QVERIFY(!rows.picture);
    }

    void photoSizeDialog()
    {
        VLXFotoConfigDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Fotos komprimieren"));
        QCOMPARE(dialog.windowFlags(), SettingsDialogLayout::WindowFlags);
        auto *spin = dialog.findChild<QSpinBox *>();
        QCOMPARE(spin->minimum(), 300);
        QCOMPARE(spin->maximum(), 5000);
        QCOMPARE(spin->singleStep(), 10);
        QCOMPARE(spin->suffix(), QStringLiteral(" Pixel"));
        QCOMPARE(spin->minimumWidth(), 12 * dialog.fontMetrics().horizontalAdvance(QLatin1Char('X')));
        // Equal limits fix the width of the field, unlike in the spin dialog above, where just the
        // maximum is checked.
        QCOMPARE(spin->maximumWidth(), spin->minimumWidth());

        const dialogrows::DialogRows rows = rowsOf(&dialog);
        QVERIFY(rows.column && rows.fields && rows.buttons && rows.picture);
        QCOMPARE(qobject_cast<QLabel *>(rows.column->itemAt(0)->widget())->text(),
                 QStringLiteral("Hier können Sie festlegen auf welche Pixelanzahl große Fotos komprimiert werden "
                                "sollen.\nMit höheren Werten, steigt sowohl die Bildqualität als auch die "
                                "Dateigröße."));
        QCOMPARE(rowContents(rows.fields), QStringList({"Fotos komprimieren auf:", "spin", "~"}));
        QCOMPARE(rowContents(rows.buttons), QStringList({"Standardeinstellung", "~", "OK", "Abbrechen"}));
        // The splash picture, fitted into 100 x 100.
        const QPixmap picture = rows.picture->pixmap(Qt::ReturnByValue);
        QVERIFY(!picture.isNull());
        // The picture keeps to a square of 100, so its longer side is exactly 100 and the shorter
        // one may be less.
        QCOMPARE(qMax(picture.width(), picture.height()), 100);
        QCOMPARE(rows.picture->alignment(), Qt::AlignTop | Qt::AlignHCenter);
    }

    void photoSizeDialogStoresOnOk_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");   // into the field, its text replaced
        QTest::addColumn<QString>("press");   // buttons by text, or the keys "Enter" and "Escape"
        // What the field shows right after opening, before anything is typed or pressed.
        QTest::addColumn<int>("shown");
        QTest::addColumn<QVariant>("storedAfter");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("unset shows 600") << QVariant() << "" << "OK" << 600 << QVariant(600) << true;
        // 8000 is above the maximum of 5000, so the field shows 5000, and OK writes that back over
        // the stored 8000.
        QTest::newRow("too large is stored clamped") << QVariant(8000) << "" << "OK" << 5000 << QVariant(5000)
                                                     << true;
        // The default button changes the field alone: after cancel the stored 1200 is still there.
        QTest::newRow("default then cancel") << QVariant(1200) << "" << "Standardeinstellung,Abbrechen" << 1200
                                             << QVariant(1200) << false;
        QTest::newRow("Enter takes the typed value") << QVariant() << "1200" << "Enter" << 600 << QVariant(1200)
                                                     << true;
        // Enter has to act as OK even after the default button was pressed: the dialog closes and
        // the 600 now in the field replaces the stored 1200.
        QTest::newRow("Enter after the default") << QVariant(1200) << "" << "Standardeinstellung,Enter" << 1200
                                                 << QVariant(600) << true;
        QTest::newRow("Escape keeps the stored value") << QVariant(900) << "1200" << "Escape" << 900
                                                       << QVariant(900) << false;
    }

    void photoSizeDialogStoresOnOk()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(int, shown);
        QFETCH(QVariant, storedAfter);
        QFETCH(bool, accepted);
        const QString key = QStringLiteral("foto/imagesize");
        // init() clears just the count, so this key is removed here; a value left by the row
        // before would break the rows that start unset.
        QSettings().remove(key);
        if (stored.isValid())
            QSettings().setValue(key, stored);
        VLXFotoConfigDialog dialog;
        dialog.show();
        auto *field = dialog.findChild<QSpinBox *>();
        QCOMPARE(field->value(), shown);
        if (!typed.isEmpty()) {
            field->setFocus();
            // Selects the text of the field first, so that the typed digits replace the old number
            // instead of being added to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, typed);
        }
        for (const QString &step : press.split(QLatin1Char(','))) {
            if (step == QLatin1String("Enter") || step == QLatin1String("Escape")) {
                // The key goes to the field, not to the dialog, as it would for a user who has
                // just typed; the dialog must still react to it.
                QTest::keyClick(field, step == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
                continue;
            }
            QPushButton *pressed = button(&dialog, step);
            QVERIFY(pressed);
            pressed->click();
        }
        // The last step of each row has to close the dialog; the default button alone would leave
        // it open.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(accepted ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(QSettings().value(key).toInt(), storedAfter.toInt());
    }

    void spinSettingDialogStoresOnlyOnOk_data()
    {
        QTest::addColumn<QVariant>("stored");
        // -1 leaves the field as the dialog filled it.
        QTest::addColumn<int>("entered");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("shownAfter");
        QTest::addColumn<QVariant>("storedAfter");
        QTest::newRow("OK") << QVariant(12) << 20 << "OK" << 20 << QVariant(20);
        QTest::newRow("OK while unset keeps the default") << QVariant() << -1 << "OK" << 8 << QVariant(8);
        // 99 lies above the maximum of 40: the field shows 40, and OK stores the 40.
        QTest::newRow("out of range is clamped") << QVariant(99) << -1 << "OK" << 40 << QVariant(40);
        QTest::newRow("default shows, stores nothing") << QVariant(12) << 20 << "Standardeinstellung" << 8
                                                       << QVariant(12);
        QTest::newRow("cancel") << QVariant(12) << 20 << "Abbrechen" << 20 << QVariant(12);
    }

    void spinSettingDialogStoresOnlyOnOk()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, entered);
        QFETCH(QString, press);
        QFETCH(int, shownAfter);
        QFETCH(QVariant, storedAfter);
        if (stored.isValid())
            QSettings().setValue(CountKey, stored);
        CountDialog dialog;
        dialog.show();
        if (entered >= 0)
            dialog.spinBox()->setValue(entered);
        QPushButton *pressed = button(&dialog, press);
        QVERIFY(pressed);
        pressed->click();
        QCOMPARE(dialog.spinBox()->value(), shownAfter);
        QSettings settings;
        // A missing key becomes an invalid QVariant, so it differs from a stored 0. A present
        // value is turned into an int first, because a settings file may give it back as a string.
        QCOMPARE(settings.contains(CountKey) ? QVariant(settings.value(CountKey).toInt()) : QVariant(), storedAfter);

        // Shown again, it shows what is stored, not what was left in the field.
        dialog.hide();
        // 14 is within the range and differs from the values used in the rows, so it can come from
        // nowhere but the settings. The dialog therefore has to read them when it is shown, not
        // just when it is made.
        QSettings().setValue(CountKey, 14);
        dialog.show();
        QCOMPARE(dialog.spinBox()->value(), 14);
    }

    // A line field puts what is pasted or dropped into it in as it shows it, at the caret, whichever way it comes;
    // a text the program sets, as from a project file, keeps its characters.
    void lineFieldTakesPastedTextAsShown_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("set");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");

        const QString bell(QChar(0x07));
        // Three control characters around "sonnig" and a blank at the end. Pasted at caret 8,
        // right behind "Wetter: ", what remains is "sonnig ", which gives "Wetter: sonnig
        // trocken".
        const QString controls = QChar(0x01) + QStringLiteral("sonnig") + bell + QChar(0x1b) + " ";
        for (const QString &way : {"Strg+V", "Kontextmenü", "mittlere Maustaste", "Ziehen"}) {
            QTest::addRow("%s, control characters amid the text", qPrintable(way))
                << way << "Wetter: trocken" << 8 << controls << "Wetter: sonnig trocken";
        }
        // Both "\r\n" and a lone "\r" become one "\n", and the character that stands for an
        // embedded object, U+FFFC, is dropped.
        QTest::newRow("other programs' line ends and a picture")
            << "Strg+V" << QString() << 0 << QStringLiteral("Regen\r\nWind\rFrost") + QChar(0xfffc)
            << "Regen\nWind\nFrost";
        // The tab is kept and the form feed dropped from the pasted text, while the bell that was
        // already in the field stays: just the new part is changed.
        QTest::newRow("a set control character stays")
            << "Strg+V" << "Föhn" + bell << 0 << QStringLiteral("\tböig\f") << "\tböigFöhn" + bell;
        // QLineEdit holds 32767 characters by default, so a paste of 40000 would be cut without
        // takeWholeTexts().
        QTest::newRow("longer than Qt's limit")
            << "Strg+V" << QString() << 0 << QString(40000, QLatin1Char('x')) + QChar(0x0b)
            << QString(40000, QLatin1Char('x'));
    }

    void lineFieldTakesPastedTextAsShown()
    {
        QFETCH(QString, way);
        QFETCH(QString, set);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);

        QLineEdit edit;
        takeWholeTexts(&edit);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setText(set);
        // Checked before the paste, so that a change made by setText() is not mistaken for one
        // made by pasting.
        QCOMPARE(edit.text(), set);
        edit.setCursorPosition(caret);
        // Where a click or a drop puts the caret where it is.
        QPoint caretPoint(0, edit.height() / 2);
        // Moves right one pixel at a time until the position under the point is the caret. For
        // caret 0 the point stays at the left edge. The text has to be set by now, as the
        // positions depend on it.
        while (edit.cursorPositionAt(caretPoint) < caret)
            caretPoint.rx() += 1;
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (way == "Strg+V") {
            clipboard->setText(pasted);
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Kontextmenü") {
            clipboard->setText(pasted);
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, caretPoint, edit.mapToGlobal(caretPoint));
            QCoreApplication::sendEvent(&edit, &menuEvent);
            QMenu *menu = nullptr;
            // The menu may open a little after the event, so this waits for it; the assignment
            // inside the condition keeps the menu for the lines below.
            QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            for (QAction *action : menu->actions()) {
                // The text is looked up in the translation in use, and just its start is compared
                // because Qt can append the shortcut to it.
                if (action->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                    action->trigger();
            }
            menu->close();
        } else if (way == "mittlere Maustaste") {
            // Not every platform has a selection beside the clipboard; there this row is skipped
            // and the others still run.
            if (!clipboard->supportsSelection())
                QSKIP("the system has no selection to paste");
            clipboard->setText(pasted, QClipboard::Selection);
            QTest::mouseClick(&edit, Qt::MiddleButton, Qt::NoModifier, caretPoint);
        } else {
            // The events hold no more than a pointer to this data, so it has to outlive both of
            // them.
            QMimeData dragged;
            dragged.setText(pasted);
            // The drop goes where the drag entered.
            QDragEnterEvent enterEvent(caretPoint, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edit, &enterEvent);
            QDropEvent dropEvent(caretPoint, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&edit, &dropEvent);
            QVERIFY(dropEvent.isAccepted());
        }
        QCOMPARE(edit.text(), shown);
        // The caret ends behind the inserted part, whose length is the growth of the text: in the
        // first rows 8 + 22 - 15 = 15, just before "trocken".
        QCOMPARE(edit.cursorPosition(), caret + shown.size() - set.size());
    }
    // The widest advance of a list is that of the widest text measured alone, in every font the system has, in
    // fonts with and without digits of one width, and with characters beside the digits that a font may kern.
    void widestAdvanceIsThatOfTheWidestText_data()
    {
        QTest::addColumn<QStringList>("texts");
        QStringList numbers;
        QStringList prefixed;
        QStringList kernable;
        QStringList mixed;
        for (int i = 1; i <= 2000; ++i) {
            // Each third number is a draft: "1", "2", "3 (Entwurf)". The next lists begin with
            // "BT-0001/2021" and with "T1", "7V." and "Y1'A".
            numbers << (i % 3 ? QString::number(i) : QStringLiteral("%1 (Entwurf)").arg(i));
            prefixed << QStringLiteral("BT-%1/%2").arg(i, 4, 10, QLatin1Char('0')).arg(2020 + i % 7);
            kernable << QStringLiteral("T%1").arg(i) << QStringLiteral("%1V.").arg(i * 7) << QStringLiteral("Y%1'A").arg(i % 97);
            mixed << QString::number(i * 13 % 1000) << QStringLiteral("Nr. %1 W").arg(i % 50);
        }
        // One long text at the very end of the list, so a search that stops early or looks at the
        // numbers alone would miss it.
        mixed << QStringLiteral("001 Nachtrag zur Abnahme der Bodenplatte");
        QTest::newRow("numbers and drafts") << numbers;
        QTest::newRow("prefixed numbers") << prefixed;
        QTest::newRow("letters a font may kern") << kernable;
        QTest::newRow("one long text among numbers") << mixed;
        // Where digits differ in width "00" and "11" do too, although both have two characters.
        QTest::newRow("few") << QStringList{QStringLiteral("11"), QStringLiteral("00"), QStringLiteral("1 (Entwurf)")};
        QTest::newRow("none") << QStringList();
    }

    void widestAdvanceIsThatOfTheWidestText()
    {
        QFETCH(QStringList, texts);
        const QStringList families = QFontDatabase().families();
        // Without a font the loop would pass without having checked anything.
        QVERIFY(!families.isEmpty());
        for (const QString &family : families) {
            for (const int pixels : {11, 17}) {
                QFont font(family);
                font.setPixelSize(pixels);
                const QFontMetrics metrics(font);
                // Measures the texts one by one as the reference. It starts at -1, which is also
                // what widestAdvance() must give for an empty list, as opposed to 0 for a list of
                // empty texts.
                int widest = -1;
                for (const QString &text : qAsConst(texts))
                    widest = qMax(widest, metrics.horizontalAdvance(text));
                QVERIFY2(widestAdvance(font, texts) == widest, qPrintable(QStringLiteral("%1 %2px: %3 against %4")
                                                                             .arg(family)
                                                                             .arg(pixels)
                                                                             .arg(widestAdvance(font, texts))
                                                                             .arg(widest)));
            }
        }
    }
};

WL_TEST_MAIN(TestDiaryWidgets)
#include "tst_diarywidgets.moc"
