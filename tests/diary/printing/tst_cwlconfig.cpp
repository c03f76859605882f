/*
 * Checks the printing settings kept by CWlConfig: its defaults, how load() treats stored, missing
 * and malformed values, and what save() writes. The tests share one CWlConfig instance and one
 * settings store, so those after the first set the state they need themselves. The first relies on
 * an empty store and an untouched instance and must stay in front.
 */
#include "diary/printing/cwlconfig.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include <sys/stat.h>

namespace {

// The keys save() is expected to write. saveWritesAllElevenKeys compares the whole set, so a key
// added to or dropped from save() has to change here too.
const QStringList AllKeys{"Printout/Kopfzeile",     "Printout/Überschriften", "Printout/Normaltext",
                          "Printout/Fußzeile",      "Printout/Fußzeile klein", "Printout/PDF directory",
                          "Printout/Left Margin",   "Printout/Right Margin",  "Printout/Top Margin",
                          "Printout/Bottom Margin", "Logo/logo directory"};

} // namespace

class TestCWlConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // A value left over in the store would make the defaults test compare against that value,
        // so an unclean start fails here at once.
        QCOMPARE(QSettings().allKeys(), QStringList());
    }

    // Runs first, while nothing is stored.
    void emptySettingsGiveTheDefaults()
    {
        const CWlConfig *config = CWlConfig::instance();
        QCOMPARE(config->parent(), QCoreApplication::instance());
        // Weights are on the scale of Qt 5, where 50 is QFont::Normal and 75 is QFont::Bold.
        QCOMPARE(described(config->headerFont()), QStringLiteral("Arial 10pt weight 75"));
        QCOMPARE(described(config->titleFont()), QStringLiteral("Arial 17pt weight 75"));
        QCOMPARE(described(config->normalFont()), QStringLiteral("Arial 9pt weight 50"));
        QCOMPARE(described(config->footerFont()), QStringLiteral("Arial 7pt weight 50"));
        QCOMPARE(described(config->smallFooterFont()), QStringLiteral("Arial 5pt weight 50"));
        QCOMPARE(QList<int>({config->leftMargin(), config->rightMargin(), config->topMargin(), config->bottomMargin()}),
                 QList<int>({20, 15, 10, 15}));
        QCOMPARE(config->pdfDirectory(), QCoreApplication::applicationDirPath());
        QCOMPARE(config->logoDirectory(), QCoreApplication::applicationDirPath());
    }

    void storedValuesLoad_data()
    {
        // A row stores one key, or none when the variant is invalid, and lists the state after
        // load(). The rows fix a difference: a missing margin falls back to the default 20, while
        // a missing font or folder keeps what the instance held before.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: the key is missing
        QTest::addColumn<int>("leftMargin");
        QTest::addColumn<QString>("normalFont");
        QTest::addColumn<QString>("pdfDirectory");

        const QString kept = QStringLiteral("Liberation Mono 12pt weight 50");
        // The key exists but its text is no number, so the margin becomes 0, which is what
        // QVariant::toInt gives, and not the default 20.
        QTest::newRow("margin no number") << "Printout/Left Margin" << QVariant("abc") << 0 << kept << "/kept";
        QTest::newRow("margin") << "Printout/Left Margin" << QVariant(33) << 33 << kept << "/kept";
        QTest::newRow("margin missing") << "Printout/Left Margin" << QVariant() << 20 << kept << "/kept";
        // This is the text form of QFont::toString: family, point size 11, pixel size -1 for
        // unset, style hint, weight 50, then 1 for italic.
        QTest::newRow("font") << "Printout/Normaltext" << QVariant("Liberation Serif,11,-1,5,50,1,0,0,0,0") << 20
                              << "Liberation Serif 11pt weight 50 italic" << "/kept";
        QTest::newRow("font missing") << "Printout/Normaltext" << QVariant() << 20 << kept << "/kept";
        QTest::newRow("folder") << "Printout/PDF directory" << QVariant("/srv/pdf") << 20 << kept << "/srv/pdf";
    }

    void storedValuesLoad()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(int, leftMargin);
        QFETCH(QString, normalFont);
        QFETCH(QString, pdfDirectory);
        QSettings settings;
        settings.clear();
        if (stored.isValid())
            settings.setValue(key, stored);
        settings.sync();

        CWlConfig *config = CWlConfig::instance();
        // The values set before load() differ from the defaults and from the stored ones. A margin
        // of 20 afterwards therefore comes from the default, since a value left alone would still
        // be 7.
        config->setLeftMargin(7);
        config->setNormalFont(QFont(QStringLiteral("Liberation Mono"), 12));
        config->setPdfDirectory(QStringLiteral("/kept"));
        config->load();
        QCOMPARE(config->leftMargin(), leftMargin);
        QCOMPARE(described(config->normalFont()), normalFont);
        QCOMPARE(config->pdfDirectory(), pdfDirectory);
        // No row stores the right margin, so it has to come out as its default whichever key was
        // set.
        QCOMPARE(config->rightMargin(), 15);
    }

    void smallFooterFollowsTheNormalFontAndKeepsItsSize()
    {
        CWlConfig *config = CWlConfig::instance();
        // The defaults give the small footer 5pt. Setting an 11pt italic serif as the normal font
        // must change its family and slant but leave the 5.
        config->setDefaults();
        QFont serif(QStringLiteral("Liberation Serif"), 11);
        serif.setItalic(true);
        config->setNormalFont(serif);
        QCOMPARE(described(config->normalFont()), QStringLiteral("Liberation Serif 11pt weight 50 italic"));
        QCOMPARE(described(config->smallFooterFont()), QStringLiteral("Liberation Serif 5pt weight 50 italic"));
    }

    void defaultFontsLeaveTheStoredOnes()
    {
        CWlConfig *config = CWlConfig::instance();
        // A header font unlike the default shows that the default getters neither return the
        // current font nor reset it.
        config->setHeaderFont(QFont(QStringLiteral("Liberation Mono"), 14));
        QCOMPARE(described(config->defaultHeaderFont()), QStringLiteral("Arial 10pt weight 75"));
        QCOMPARE(described(config->defaultTitleFont()), QStringLiteral("Arial 17pt weight 75"));
        QCOMPARE(described(config->defaultNormalFont()), QStringLiteral("Arial 9pt weight 50"));
        QCOMPARE(described(config->defaultFooterFont()), QStringLiteral("Arial 7pt weight 50"));
        QCOMPARE(described(config->headerFont()), QStringLiteral("Liberation Mono 14pt weight 50"));
        QCOMPARE(QList<int>({CWlConfig::defaultLeftMargin(), CWlConfig::defaultRightMargin(),
                             CWlConfig::defaultTopMargin(), CWlConfig::defaultBottomMargin(),
                             CWlConfig::defaultImageSize()}),
                 QList<int>({20, 15, 10, 15, 600}));
    }

    void saveWritesAllElevenKeys()
    {
        // Emptying the store first keeps a key written by an earlier test from hiding one that
        // save() leaves out.
        QSettings().clear();
        CWlConfig *config = CWlConfig::instance();
        config->setDefaults();
        QFont serif(QStringLiteral("Liberation Serif"), 11);
        serif.setItalic(true);
        config->setNormalFont(serif);
        config->setBottomMargin(22);
        config->setLogoDirectory(QStringLiteral("/srv/logos"));
        config->save();

        QSettings fresh;
        QStringList keys = fresh.allKeys();
        // Both lists are sorted because AllKeys is grouped by meaning, while allKeys() returns its
        // own order.
        keys.sort();
        QStringList expected = AllKeys;
        expected.sort();
        QCOMPARE(keys, expected);
        QFont smallFooter;
        QVERIFY(smallFooter.fromString(fresh.value(QStringLiteral("Printout/Fußzeile klein")).toString()));
        QCOMPARE(described(smallFooter), QStringLiteral("Liberation Serif 5pt weight 50 italic"));
        QFont title;
        QVERIFY(title.fromString(fresh.value(QStringLiteral("Printout/Überschriften")).toString()));
        QCOMPARE(described(title), QStringLiteral("Arial 17pt weight 75"));
        QCOMPARE(fresh.value(QStringLiteral("Printout/Bottom Margin")).toInt(), 22);
        QCOMPARE(fresh.value(QStringLiteral("Logo/logo directory")).toString(), QStringLiteral("/srv/logos"));

        // What was saved loads back.
        config->setDefaults();
        // 1 is neither the default 15 nor the saved 22, so finding 22 after load() proves that it
        // was read from the store.
        config->setBottomMargin(1);
        config->load();
        QCOMPARE(described(config->smallFooterFont()), QStringLiteral("Liberation Serif 5pt weight 50 italic"));
        QCOMPARE(config->bottomMargin(), 22);
    }

    // Every printout saves on its end; the settings file is written only when a value changed.
    void saveWithoutChangesLeavesTheFile()
    {
        QSettings().clear();
        CWlConfig *config = CWlConfig::instance();
        config->setDefaults();
        config->save();
        const QString file = QSettings().fileName();
        // QSettings replaces its file by renaming a newly written one over it, so a rewrite shows
        // as another inode even when the contents are equal. A failed stat gives 0.
        const auto inode = [&file] {
            struct stat info {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
        };
        const ino_t written = inode();
        // Rules out the failure value, since two failed calls would compare equal below. It also
        // shows that the file exists as soon as save() returns.
        QVERIFY(written != 0);

        config->save();
        QCOMPARE(inode(), written);

        // One changed value, 23 in place of the default 15, has to be enough to have the file
        // written again.
        config->setBottomMargin(23);
        config->save();
        QVERIFY(inode() != written);
        QCOMPARE(QSettings().value(QStringLiteral("Printout/Bottom Margin")).toInt(), 23);
    }
};

WL_TEST_MAIN(TestCWlConfig)
#include "tst_cwlconfig.moc"
