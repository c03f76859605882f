/*
 * Checks the tips dialog against real settings: the wording of its tips, which one it shows on
 * construction and after each click, when its check box writes, and the form's fixed properties.
 * The stored value is an index from 0 while the displayed number counts from 1, so the expected
 * values differ by one throughout. Settings are cleared before each test and data row, and each
 * test writes its starting values before it builds the widget.
 */
#include "diary/app/vlxtipswidget.h"
#include "diary/document/diaryapplicationnames.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

namespace {

const QString LastShownTip = QStringLiteral("tips/lastShownTip");
const QString ShowTipsOnStart = QStringLiteral("tips/showTipsOnStart");

// The number of the tip on display; 0 when it shows none.
int shownTip(const VLXTipsWidget &tips)
{
    // The line break after the heading becomes a newline in the plain text, so a text starting
    // "Nr. 7:" and a newline gives 7.
    const QRegularExpression number(QStringLiteral("^Nr\\. (\\d+):\\n"));
    const QString text = tips.findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

// The tips dialog steps through its tips and remembers the last one shown.
class TestVLXTipsWidget : public QObject
{
    Q_OBJECT

private slots:
    // A default QSettings finds its storage through the application names, so they must be set
    // before init clears it.
    void initTestCase() { setDiaryApplicationNames(); }
    void init() { QSettings().clear(); }

    void everyTipIsAParagraphOfItsNumber()
    {
        const QStringList tips = VLXTipsWidget::tipText();
        QCOMPARE(tips.size(), 21);
        QCOMPARE(tips.first(),
                 QStringLiteral("<span style=\" font-weight:600;\">Nr. 1:</span><br />Hinweis: Um Hinweise zu dem "
                                "jeweiligen Eingabefeld zu erhalten, können Sie den Mauszeiger über das "
                                "entsprechende Element bewegen, es erscheint dann eine kurze Beschreibung."));
        // Starts at the second tip: the first was compared in full above and is shorter than the
        // 300 characters required here.
        for (int i = 1; i < tips.size(); ++i) {
            const QString head = QStringLiteral("<span style=\" font-weight:600;\">Nr. %1:</span><br />").arg(i + 1);
            QVERIFY2(tips.at(i).startsWith(head), qPrintable(tips.at(i)));
            // Only the text after the heading counts; the markup of the heading is taken off.
            const int length = tips.at(i).size() - head.size();
            QVERIFY2(length >= 300 && length <= 450, qPrintable(QString::number(i + 1)));
        }
    }

    // The construction shows the tip after the stored one and stores its index.
    void constructionShowsTheNextTip_data()
    {
        // An invalid QVariant means that the key is not written at all, which differs from storing
        // a value.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("no setting") << QVariant() << 1;
        QTest::newRow("none shown yet") << QVariant(-1) << 1;
        // Index 5 is tip 6, so tip 7 follows. Index 20 is the last of 21 and wraps to tip 1, as do
        // values outside the list.
        QTest::newRow("sixth shown") << QVariant(5) << 7;
        QTest::newRow("last shown") << QVariant(20) << 1;
        QTest::newRow("beyond the list") << QVariant(57) << 1;
        QTest::newRow("below the list") << QVariant(-5) << 1;
    }

    void constructionShowsTheNextTip()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        if (stored.isValid())
            QSettings().setValue(LastShownTip, stored);
        QSettings settings;
        VLXTipsWidget tips(settings);
        QCOMPARE(shownTip(tips), shown);
        // A new QSettings object sees the widget's write at once, because instances in one process
        // share their data.
        QCOMPARE(QSettings().value(LastShownTip).toInt(), shown - 1);
        // The bold heading survives in the document, so the tip was set as rich text and not as
        // literal markup.
        QVERIFY(tips.findChild<QTextBrowser *>()->toHtml().contains(QStringLiteral("font-weight:600")));
    }

    void nextStepsThroughEveryTip()
    {
        QSettings().setValue(LastShownTip, 18);
        QSettings settings;
        VLXTipsWidget tips(settings);
        QCOMPARE(shownTip(tips), 20);
        auto *next = tips.findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
        QList<int> seen;
        // As many clicks as tips make one full lap: from tip 20 to 21, then 1, and back to 20 at
        // the end.
        for (int i = 0; i < 21; ++i) {
            next->click();
            seen << shownTip(tips);
            QCOMPARE(QSettings().value(LastShownTip).toInt(), seen.last() - 1);
        }
        QCOMPARE(seen.first(), 21);
        QCOMPARE(seen.at(1), 1);
        QCOMPARE(seen.last(), 20);
        // Once sorted, the numbers must be exactly 1 to 21, so no tip was skipped or repeated.
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < 21; ++i)
            QCOMPARE(seen.at(i), i + 1);
    }

    // The check box writes the setting only when it differs from the stored one; 1 stands for a stored true
    // that a write would turn into "true".
    void checkBoxWritesOnlyADifference_data()
    {
        // atStart is stored before the widget is built and sets the box; beforeClick is stored
        // afterwards, so that box and setting can disagree when the click comes.
        QTest::addColumn<QVariant>("atStart");
        QTest::addColumn<QVariant>("beforeClick");
        QTest::addColumn<QString>("after");
        QTest::newRow("tick while false") << QVariant() << QVariant() << QStringLiteral("true");
        QTest::newRow("tick while true") << QVariant() << QVariant(1) << QStringLiteral("1");
        QTest::newRow("untick while true") << QVariant(1) << QVariant(1) << QStringLiteral("false");
        // The box starts ticked from 1, then the setting becomes 0. Unticking agrees with it, so
        // "0" stays and is not rewritten as "false".
        QTest::newRow("untick while false") << QVariant(1) << QVariant(0) << QStringLiteral("0");
    }

    void checkBoxWritesOnlyADifference()
    {
        QFETCH(QVariant, atStart);
        QFETCH(QVariant, beforeClick);
        QFETCH(QString, after);
        if (atStart.isValid())
            QSettings().setValue(ShowTipsOnStart, atStart);
        QSettings settings;
        VLXTipsWidget tips(settings);
        auto *box = tips.findChild<QCheckBox *>(QStringLiteral("checkBoxShowTips"));
        QCOMPARE(box->isChecked(), atStart.toBool());
        if (beforeClick.isValid())
            QSettings().setValue(ShowTipsOnStart, beforeClick);
        box->click();
        // Compared as a string, since toBool would not tell an untouched 1 from a newly written
        // true.
        QCOMPARE(QSettings().value(ShowTipsOnStart).toString(), after);
    }

    void form()
    {
        QSettings settings;
        VLXTipsWidget tips(settings);
        QCOMPARE(tips.objectName(), QStringLiteral("VLXTipsWidgetClass"));
        QCOMPARE(tips.windowTitle(), QStringLiteral("Tipps und Tricks"));
        QCOMPARE(tips.size(), QSize(480, 220));
        // The layout keeps the window large enough for its texts.
        QCOMPARE(tips.minimumSize(), QSize(0, 0));
        // Compared as a whole, so an additional flag such as a close button hint would fail too.
        QCOMPARE(tips.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        auto *close = tips.findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
        QCOMPARE(close->text(), QStringLiteral("Schließen"));
        // Push buttons inside a QDialog are auto default unless this is turned off, and would then
        // react to Enter.
        QVERIFY(!close->autoDefault());
    }
};

WL_TEST_MAIN(TestVLXTipsWidget)
#include "tst_vlxtipswidget.moc"
