/*
 * Checks the margin dialog CWlPrintoutSettings against the two places that hold its values: the
 * CWlConfig singleton and the stored settings. Before each test the margins 33 to 36 are written
 * and loaded again, so nothing one test changes reaches the next. A test then opens a dialog,
 * reads its boxes with shown(), may close it with a button or Enter, and compares configured() and
 * stored() with the expected lists. These lists share the order left, right, top, bottom, so they
 * can be compared directly.
 */
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlprintoutsettings.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/testmain.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {

// The order has to match the rows of the dialog and the list in configured(): init() gives key i
// the value 33 + i, and the tests compare the lists position by position.
const QStringList MarginKeys{"Printout/Left Margin", "Printout/Right Margin", "Printout/Top Margin",
                             "Printout/Bottom Margin"};

// Finds a button by its exact text, so the German labels are part of what is tested. Gives nullptr
// when no button matches; the callers use the result unchecked, so a renamed label crashes the
// test instead of failing it.
QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// The spin boxes in the order of their rows: left, right, top, bottom.
QList<QSpinBox *> spinBoxes(QWidget *dialog)
{
    // Relies on the first group box found having a grid layout with a spin box in column 1 of
    // every row; an empty cell would be dereferenced as null.
    auto *grid = qobject_cast<QGridLayout *>(dialog->findChild<QGroupBox *>()->layout());
    QList<QSpinBox *> boxes;
    for (int row = 0; row < grid->rowCount(); ++row)
        boxes << qobject_cast<QSpinBox *>(grid->itemAtPosition(row, 1)->widget());
    return boxes;
}

QList<int> shown(QWidget *dialog)
{
    QList<int> values;
    for (QSpinBox *box : spinBoxes(dialog))
        values << box->value();
    return values;
}

// Reads the margins through a SettingsFile made anew on each call and not through CWlConfig, so
// that a value changed only in memory shows up as a difference between stored() and configured().
QList<int> stored()
{
    const SettingsFile file;
    QList<int> values;
    for (const QString &key : MarginKeys)
        values << file.value(key).toInt();
    return values;
}

QList<int> configured()
{
    const CWlConfig *config = CWlConfig::instance();
    return {config->leftMargin(), config->rightMargin(), config->topMargin(), config->bottomMargin()};
}

} // namespace

class TestCWlPrintoutSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    // Margins 33, 34, 35, 36 stored and loaded.
    void init()
    {
        // The singleton outlives the single test, so rewriting the settings is not enough: load()
        // has to follow, or CWlConfig would keep the margins of the test before.
        QSettings settings;
        settings.clear();
        for (int i = 0; i < MarginKeys.size(); ++i)
            settings.setValue(MarginKeys.at(i), 33 + i);
        settings.sync();
        CWlConfig::instance()->load();
    }

    void form()
    {
        QWidget parent;
        CWlPrintoutSettings dialog(&parent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Druckeinstellungen"));
        // The flags are compared as a whole, so an additional one, such as a context help button,
        // fails as well as a missing one.
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Seitenränder"));
        auto *grid = qobject_cast<QGridLayout *>(dialog.findChild<QGroupBox *>()->layout());
        QStringList labels;
        for (int row = 0; row < grid->rowCount(); ++row)
            labels << qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget())->text();
        QCOMPARE(labels, QStringList({"Links:", "Rechts:", "Oben:", "Unten:"}));
        for (QSpinBox *box : spinBoxes(&dialog)) {
            QCOMPARE(box->minimum(), 0);
            QCOMPARE(box->maximum(), 70);
            QCOMPARE(box->suffix(), QStringLiteral(" mm"));
        }
        QCOMPARE(shown(&dialog), QList<int>({33, 34, 35, 36}));
        QVERIFY(button(&dialog, QStringLiteral("OK"))->isDefault());
        for (const QString &text : {"OK", "Abbrechen", "Standardeinstellungen"})
            QVERIFY2(!button(&dialog, text)->icon().pixmap(16, 16).isNull(), qPrintable(text));
    }

    // The boxes are filled once: a later change of CWlConfig does not reach an open dialog.
    void filledOnceAtConstruction()
    {
        CWlPrintoutSettings dialog;
        // Changed before show(), so boxes filled on showing would give 5 instead of 33.
        CWlConfig::instance()->setLeftMargin(5);
        dialog.show();
        QCOMPARE(shown(&dialog), QList<int>({33, 34, 35, 36}));
    }

    // The boxes range from 0 to 70: a stored 85 is shown as 70, a stored -4 as 0.
    void outOfRangeShowsAndStoresTheBound_data()
    {
        QTest::addColumn<int>("storedLeft");
        QTest::addColumn<int>("shownLeft");
        QTest::newRow("above") << 85 << 70;
        QTest::newRow("below") << -4 << 0;
    }

    void outOfRangeShowsAndStoresTheBound()
    {
        QFETCH(int, storedLeft);
        QFETCH(int, shownLeft);
        QSettings().setValue(MarginKeys.first(), storedLeft);
        CWlConfig::instance()->load();
        CWlPrintoutSettings dialog;
        QCOMPARE(shown(&dialog).first(), shownLeft);
        // OK without any edit is enough to replace the stored 85 by 70, in CWlConfig as well as in
        // the settings; the other three margins stay.
        button(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(configured(), QList<int>({shownLeft, 34, 35, 36}));
        QCOMPARE(stored(), QList<int>({shownLeft, 34, 35, 36}));
    }

    void closing_data()
    {
        QTest::addColumn<QString>("closedWith"); // a button, or "Enter" in a spin box
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("margins");
        QTest::newRow("OK") << "OK" << int(QDialog::Accepted) << QList<int>({20, 15, 10, 15});
        QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted) << QList<int>({20, 15, 10, 15});
        QTest::newRow("Abbrechen") << "Abbrechen" << int(QDialog::Rejected) << QList<int>({33, 34, 35, 36});
    }

    // After "Standardeinstellungen": OK and Enter store the defaults, "Abbrechen" nothing.
    void closing()
    {
        QFETCH(QString, closedWith);
        QFETCH(int, result);
        QFETCH(QList<int>, margins);
        CWlPrintoutSettings dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        button(&dialog, QStringLiteral("Standardeinstellungen"))->click();
        QCOMPARE(shown(&dialog), QList<int>({20, 15, 10, 15}));
        // "Standardeinstellungen" changes the boxes only; the settings still hold the old margins
        // until the dialog is accepted.
        QCOMPARE(stored(), QList<int>({33, 34, 35, 36}));
        if (closedWith == QLatin1String("Enter")) {
            QSpinBox *top = spinBoxes(&dialog).at(2);
            top->setFocus();
            // A spin box passes Return on to its dialog, which presses the default button. That is
            // OK here, so Enter has to give the same result as the OK row.
            QTest::keyClick(top, Qt::Key_Return);
        } else {
            button(&dialog, closedWith)->click();
        }
        QCOMPARE(dialog.result(), result);
        QCOMPARE(configured(), margins);
        QCOMPARE(stored(), margins);
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
WL_TEST_MAIN(TestCWlPrintoutSettings)
#include "tst_cwlprintoutsettings.moc"
