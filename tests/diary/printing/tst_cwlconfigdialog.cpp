/*
 * Exercises the dialog in which the user picks the four printing fonts, driving it through its
 * real buttons while a script answers the font chooser. A chosen font goes to a sample line first;
 * CWlConfig and the settings file receive it with OK. Before each test init() puts the shared
 * CWlConfig instance and the stored settings into a known state. Widgets are found by their
 * visible text, so a changed caption breaks the lookups.
 */
#include "diary/document/helpers.h"
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlconfigdialog.h"
#include "diary/printing/cwltextdemo.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QFontDialog>
#include <QPushButton>
#include <QSettings>

namespace {

// Used as the font to choose because family and slant both differ from the fonts init() sets, so a
// change shows in more than the size.
QFont serifItalic(int pointSize)
{
    QFont font(QStringLiteral("Liberation Serif"), pointSize);
    font.setItalic(true);
    return font;
}

// Finds a push button by its exact caption, including the & of a shortcut: "&OK" matches where
// "OK" would not. Without a match the result is null.
QPushButton *button(QWidget *dialog, const QString &text)
{
    for (QPushButton *candidate : dialog->findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Finds a sample line by its text. It returns null when no line matches, and sampleFonts uses the
// result unchecked, so the entries of SampleTexts must match the dialog.
CWlTextDemo *sample(QWidget *dialog, const QString &text)
{
    for (CWlTextDemo *candidate : dialog->findChildren<CWlTextDemo *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Same order as configFonts(), header, headings, normal text, footer, so that the two font lists
// compare entry by entry and a row number indexes both.
const QStringList SampleTexts{"Beispiel Kopfzeile", "Beispiel Überschriften", "Beispiel Normaltext",
                              "Beispiel Fußzeile"};

// The four fonts the dialog edits, in the order of its rows.
QStringList configFonts()
{
    const CWlConfig *config = CWlConfig::instance();
    return {described(config->headerFont()), described(config->titleFont()), described(config->normalFont()),
            described(config->footerFont())};
}

QStringList sampleFonts(QWidget *dialog)
{
    QStringList fonts;
    for (const QString &text : SampleTexts)
        fonts << described(sample(dialog, text)->font());
    return fonts;
}

// Counts font changes of a widget.
class FontChanges : public QObject
{
public:
    int count = 0;

protected:
    // Returning false lets the event travel on, so the watched line still applies its new font
    // while the change is counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        return false;
    }
};

// Answers the font chooser: records what it was opened with, then ends it with the given font and result.
tests::ScriptedDialogs::DialogScript chooser(const QFont &font, int result, QString *openedWith = nullptr)
{
    // The font and result are captured by value, because the script runs later, when the chooser
    // opens. The string behind openedWith has to live until then.
    return [font, result, openedWith](QDialog *dialog) {
        auto *fontDialog = qobject_cast<QFontDialog *>(dialog);
        // Some other dialog is rejected and openedWith stays empty, so a wrong dialog shows as a
        // failed comparison.
        if (!fontDialog)
            return int(QDialog::Rejected);
        if (openedWith)
            *openedWith = described(fontDialog->currentFont());
        // The font is set even when the result is a rejection, so a cancelled chooser does hold
        // another font that the dialog must ignore.
        fontDialog->setCurrentFont(font);
        return result;
    };
}

} // namespace

class TestCWlConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // Installed fonts, so that the chooser shows them as they are.
        QSettings().clear();
        CWlConfig *config = CWlConfig::instance();
        config->setDefaults();
        // The header's Mono 12pt, the bold title and the two Sans sizes are all different, so a
        // sample that shows the wrong row's font is noticed.
        config->setHeaderFont(QFont(QStringLiteral("Liberation Mono"), 12));
        config->setTitleFont(QFont(QStringLiteral("Liberation Sans"), 17, QFont::Bold));
        config->setNormalFont(QFont(QStringLiteral("Liberation Sans"), 9));
        config->setFooterFont(QFont(QStringLiteral("Liberation Sans"), 7));
        config->save();
        // Puts the desktop size back to a fixed value, because formAndSize changes it for the
        // whole process.
        overrideDesktopAvailableSize(QSize(800, 600));
    }

    void formAndSize_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::addColumn<int>("width"); // 0: as narrow as the layout allows
        // 35 percent of 1600 is 560. On the 800 wide desktop it would be 280, and there the test
        // expects the layout's own minimum width.
        QTest::newRow("35 percent") << QSize(1600, 1200) << 560;
        QTest::newRow("narrow desktop") << QSize(800, 600) << 0;
    }

    void formAndSize()
    {
        QFETCH(QSize, desktop);
        QFETCH(int, width);
        // The size has to be in place before the dialog is constructed, so that the dialog can
        // take its width from it.
        overrideDesktopAvailableSize(desktop);
        QWidget parent;
        CWlConfigDialog dialog(&parent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Schriftarten ändern"));
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        for (const QString &text : {"&OK", "&Abbrechen", "&Standardeinstellungen"}) {
            QPushButton *found = button(&dialog, text);
            QVERIFY2(found && !found->icon().pixmap(16, 16).isNull(), qPrintable(text));
        }
        for (const QString &text : {"Kopfzeile", "Überschriften", "Normaltext", "Fußzeile"})
            QVERIFY2(button(&dialog, text), qPrintable(text));
        QCOMPARE(sampleFonts(&dialog), configFonts());

        dialog.show();
        // The width is compared after show(), once the layout has had its say; 0 in the table
        // stands for the minimum size hint.
        QCOMPARE(dialog.width(), width ? width : dialog.minimumSizeHint().width());
    }

    // A sample line shows, never edits, takes no focus and keeps no selection.
    void sampleLinesOnlyShow()
    {
        CWlConfigDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CWlTextDemo *line = sample(&dialog, QStringLiteral("Beispiel Normaltext"));
        QVERIFY(line->isReadOnly());
        // A selection made by code and one made by a double click are tried separately, since they
        // reach the line by different routes.
        line->setSelection(0, 4);
        QVERIFY(!line->hasSelectedText());
        QTest::mouseDClick(line, Qt::LeftButton);
        QVERIFY(!line->hasSelectedText());
        QVERIFY(!line->hasFocus());
        // Keys are sent straight to the line even though it has no focus, which shows that it
        // refuses the input itself.
        QTest::keyClicks(line, QStringLiteral("x"));
        QCOMPARE(line->text(), QStringLiteral("Beispiel Normaltext"));
    }

    void chooserPerButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::newRow("header") << "Kopfzeile" << 0;
        QTest::newRow("headings") << "Überschriften" << 1;
        QTest::newRow("normal text") << "Normaltext" << 2;
        QTest::newRow("footer") << "Fußzeile" << 3;
    }

    // Each button opens the chooser on its own sample's font, titled like the button, and changes that sample
    // alone.
    void chooserPerButton()
    {
        // The fetched variable hides the helper function of the same name, which is why the click
        // below calls ::button.
        QFETCH(QString, button);
        QFETCH(int, row);
        tests::ScriptedDialogs dialogs;
        QString openedWith;
        // The answer is queued before the click, because the chooser opens and closes within
        // click().
        dialogs.answerDialog(chooser(serifItalic(13), QDialog::Accepted, &openedWith));
        CWlConfigDialog dialog;
        // The fonts are read before the click. Afterwards one entry is replaced by the chosen
        // font, so the final comparison also covers the three samples that must stay as they were.
        QStringList expected = sampleFonts(&dialog);
        ::button(&dialog, button)->click();

        QCOMPARE(dialogs.last().dialogTitle, button);
        QCOMPARE(openedWith, expected.at(row));
        expected[row] = QStringLiteral("Liberation Serif 13pt weight 50 italic");
        QCOMPARE(sampleFonts(&dialog), expected);
    }

    void chooserOutcome_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("sameFont");
        QTest::addColumn<QString>("shown");
        const QString first = QStringLiteral("Liberation Serif 11pt weight 50 italic");
        // The shown font in the first two rows is the one from the first choice, Serif 11pt, and
        // not the one from init(): cancelling returns to the last accepted font.
        QTest::newRow("cancelled") << false << false << first;
        QTest::newRow("same font") << true << true << first;
        QTest::newRow("other font") << true << false << "Liberation Mono 12pt weight 50";
    }

    // A second choice after a first one: only an accepted, different font reaches the sample, and nothing
    // reaches CWlConfig before OK.
    void chooserOutcome()
    {
        QFETCH(bool, accepted);
        QFETCH(bool, sameFont);
        QFETCH(QString, shown);
        tests::ScriptedDialogs dialogs;
        CWlConfigDialog dialog;
        CWlTextDemo *line = sample(&dialog, QStringLiteral("Beispiel Normaltext"));
        QPushButton *normalText = button(&dialog, QStringLiteral("Normaltext"));
        dialogs.answerDialog(chooser(serifItalic(11), QDialog::Accepted));
        normalText->click();
        const QFont first = line->font();

        // The filter goes in after the first choice, so the count covers the second one alone.
        FontChanges changes;
        line->installEventFilter(&changes);
        dialogs.answerDialog(chooser(sameFont ? first : QFont(QStringLiteral("Liberation Mono"), 12),
                                     accepted ? QDialog::Accepted : QDialog::Rejected));
        normalText->click();
        QCOMPARE(described(line->font()), shown);
        // Choosing the font already shown must not even send a change event, so the count is 0 for
        // it as well as for a cancelled chooser. One accepted, different font gives exactly 1.
        QCOMPARE(changes.count, accepted && !sameFont ? 1 : 0);
        QCOMPARE(configFonts().at(2), QStringLiteral("Liberation Sans 9pt weight 50"));
    }

    void okStoresTheFourFontsAndTheSmallFooterFollows()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog(chooser(serifItalic(11), QDialog::Accepted));
        CWlConfigDialog dialog;
        button(&dialog, QStringLiteral("Normaltext"))->click();
        // The choice has reached the sample line by now, but CWlConfig must still hold the 9pt
        // font from init().
        QCOMPARE(configFonts().at(2), QStringLiteral("Liberation Sans 9pt weight 50"));
        button(&dialog, QStringLiteral("&OK"))->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(configFonts(),
                 QStringList({"Liberation Mono 12pt weight 50", "Liberation Sans 17pt weight 75",
                              "Liberation Serif 11pt weight 50 italic", "Liberation Sans 7pt weight 50"}));
        // The dialog has no row for the small footer. It takes family and slant from the new
        // normal font and keeps its 5pt.
        QCOMPARE(described(CWlConfig::instance()->smallFooterFont()),
                 QStringLiteral("Liberation Serif 5pt weight 50 italic"));
        const SettingsFile stored;
        QFont normal;
        QVERIFY(normal.fromString(stored.value(QStringLiteral("Printout/Normaltext")).toString()));
        QCOMPARE(described(normal), QStringLiteral("Liberation Serif 11pt weight 50 italic"));
        QFont smallFooter;
        QVERIFY(smallFooter.fromString(stored.value(QStringLiteral("Printout/Fußzeile klein")).toString()));
        QCOMPARE(described(smallFooter), QStringLiteral("Liberation Serif 5pt weight 50 italic"));
    }

    void defaultsCountOnlyWithOk_data()
    {
        QTest::addColumn<QString>("closedWith");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("smallFooter");
        // With OK the small footer follows the default normal font to Arial yet keeps 6pt; the
        // default small footer would have 5pt. That tells a followed font from a reset one.
        QTest::newRow("OK") << "&OK" << "Arial 10pt weight 75" << "Arial 6pt weight 50";
        QTest::newRow("Abbrechen") << "&Abbrechen" << "Liberation Mono 12pt weight 50"
                                   << "Liberation Serif 6pt weight 50 italic";
    }

    void defaultsCountOnlyWithOk()
    {
        QFETCH(QString, closedWith);
        QFETCH(QString, header);
        QFETCH(QString, smallFooter);
        CWlConfig *config = CWlConfig::instance();
        config->setNormalFont(serifItalic(11));
        config->save();
        // The small footer keeps its own point size; give it one other than the default's.
        QFont footer = config->smallFooterFont();
        footer.setPointSize(6);
        // The point size is written to the store and loaded, since setting the normal font leaves
        // the small footer's size alone.
        QSettings().setValue(QStringLiteral("Printout/Fußzeile klein"), footer.toString());
        config->load();
        // The file's bytes are taken before the dialog exists, so that Abbrechen can be held to
        // leaving them exactly as they were.
        const QByteArray before = SettingsFile().contents();

        CWlConfigDialog dialog;
        button(&dialog, QStringLiteral("&Standardeinstellungen"))->click();
        // The samples show the defaults at once, whichever button closes the dialog afterwards.
        QCOMPARE(sampleFonts(&dialog), QStringList({"Arial 10pt weight 75", "Arial 17pt weight 75",
                                                    "Arial 9pt weight 50", "Arial 7pt weight 50"}));
        button(&dialog, closedWith)->click();

        QCOMPARE(described(config->headerFont()), header);
        QCOMPARE(described(config->smallFooterFont()), smallFooter);
        if (closedWith == QLatin1String("&Abbrechen"))
            QCOMPARE(SettingsFile().contents(), before);
        else
            QCOMPARE(SettingsFile().value(QStringLiteral("Printout/Kopfzeile")).toString(),
                     config->defaultHeaderFont().toString());
    }
};

WL_TEST_MAIN(TestCWlConfigDialog)
#include "tst_cwlconfigdialog.moc"
