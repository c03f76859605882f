/*
 * Checks the editable texts of the printouts: their defaults, the rules for editing them, and how
 * they are stored per language and merged back. Some tests edit the shared model behind CWlTexts,
 * which supplies the printout texts, others build a model of their own, which loads the stored
 * texts of the current language on construction. State therefore lives in two places, the settings
 * and the shared model: init() clears the first before a test, cleanup() returns the second to the
 * defaults after it. A test that wants stored texts has to write them before it builds its model.
 */
#include "diary/document/completerlists.h"
#include "diary/printing/cwltexts.h"
#include "diary/printing/vlxprinttextmodel.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QColor>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>

namespace {

// Translates one text of the printout texts' context and one of the model's.
class ContextTranslator : public QTranslator
{
public:
    // Context and source text together form the key, so the same words in another context stay
    // untranslated. For a null string Qt falls back to the source text, which is why the other
    // texts remain German.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        const QString key = QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
        if (key == QLatin1String("QObject|Wetter:"))
            return QStringLiteral("Weather:");
        if (key == QLatin1String("QAbstractTableModel|Vorlage"))
            return QStringLiteral("Template");
        return QString();
    }
    // A QTranslator without a loaded file reports itself as empty, and installTranslator() returns
    // false for an empty one.
    bool isEmpty() const override { return false; }
};

// Held as int because the language setting and the name of the settings group both use the number.
const int German = QLocale::German;
const int English = QLocale::English;

QString groupOf(int language)
{
    return QStringLiteral("printTexts_%1").arg(language);
}

// Stores rows as the model stores them, under a language and version of the test's choosing.
void store(int language, int version, const QVector<QPair<QString, QString>> &rows)
{
    QSettings settings;
    settings.beginGroup(groupOf(language));
    // Inside a group, an empty key removes everything in that group, so nothing of an earlier
    // store mixes with the new rows.
    settings.remove(QString());
    settings.setValue(QStringLiteral("version"), version);
    // The size is written at once, so an empty list is also stored as an array, one of size 0.
    settings.beginWriteArray(QStringLiteral("values"), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // The index counts from 0 here, but QSettings names the entries from 1: row 0 is stored
        // under "values/1".
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("centry"), rows.at(i).first);
        settings.setValue(QStringLiteral("transEntry"), rows.at(i).second);
    }
    settings.endArray();
}

QString cell(const VLXPrintTextModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

} // namespace

class TestCWlTexts : public QObject
{
    Q_OBJECT

private:
    ContextTranslator m_translator;

    // The model from which CWlTexts::text() answers. An edit made here is visible to later tests
    // unless cleanup() undoes it.
    static VLXPrintTextModel *shared() { return CWlTexts::instance()->model(); }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Language and translator are set before a test first asks for CWlTexts, whose text 0 is
        // expected in translation.
        QSettings().setValue(QStringLiteral("language"), German);
        QCoreApplication::installTranslator(&m_translator);
    }

    void init()
    {
        // Both languages used in the tests are cleared, so that a model built by a test starts
        // from the defaults unless the test stores something itself.
        QSettings().remove(groupOf(German));
        QSettings().remove(groupOf(English));
        QSettings().setValue(QStringLiteral("language"), German);
    }

    void cleanup()
    {
        // Takes back edits in the shared model only. Texts that a test saved stay in the settings
        // until the next init().
        CWlTexts::instance()->resetToDefaults();
    }

    // Runs first: the shared model is made while nothing is stored.
    void defaultsInIdOrder()
    {
        const CWlTexts *texts = CWlTexts::instance();
        QCOMPARE(CWlTexts::defaultTexts.size(), 72);
        QCOMPARE(shared()->rowCount(), 72);
        QCOMPARE(shared()->columnCount(), 2);
        // The id of a text is its row number, and the vertical header shows it starting from 0.
        for (int id = 0; id < 72; ++id) {
            QCOMPARE(cell(*shared(), id, 0), CWlTexts::defaultTexts.at(id));
            QCOMPARE(shared()->headerData(id, Qt::Vertical).toInt(), id);
        }
        // Translated as the scripts expect: the templates in the context "QObject".
        QCOMPARE(texts->text(0), QStringLiteral("Weather:"));
        QCOMPARE(texts->text(45), QStringLiteral("Dokument: %1"));
        QCOMPARE(texts->text(40), QStringLiteral("Seite ${page.cur}/${page.count}"));
        QCOMPARE(texts->text(44), QStringLiteral("Ort") + QString(8, ' ') + QStringLiteral("Datum") + QString(8, ' ')
                                      + QStringLiteral("Unterschrift Bauleitung"));
        QCOMPARE(texts->text(3), QStringLiteral(" um %1 Uhr"));
        QCOMPARE(texts->text(61), QStringLiteral("Stillstand: "));
        QCOMPARE(texts->text(64), QStringLiteral("Einsatzzeiten:\n"));
        QCOMPARE(texts->text(65), QStringLiteral("Stillstandszeiten:\n"));
        QVERIFY(texts->text(71).startsWith(QStringLiteral("Erstellt mit dem kostenlosen Ostrana Werklog - ")));
        QVERIFY(!texts->text(38).isEmpty());
        // The ids run from 0 to 71. One outside that range gives an empty text.
        QCOMPARE(texts->text(72), QString());
        QCOMPARE(texts->text(-1), QString());
        // Three defaults occur twice, under the ids 10 and 17, 19 and 20, and 49 and 55. Rows are
        // matched by their template, so these pairs behave differently from the rest in the tests
        // on saving and on lookup.
        QCOMPARE(CWlTexts::defaultTexts.at(10), CWlTexts::defaultTexts.at(17));
        QCOMPARE(CWlTexts::defaultTexts.at(19), CWlTexts::defaultTexts.at(20));
        QCOMPARE(CWlTexts::defaultTexts.at(49), CWlTexts::defaultTexts.at(55));

        // Only "Vorlage" is known to the translator in the context of the model, so the second
        // heading stays German.
        QCOMPARE(shared()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Template"));
        QCOMPARE(shared()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Druckausgabe"));
        QCOMPARE(shared()->data(shared()->index(5, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        QCOMPARE(shared()->data(shared()->index(5, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!(shared()->flags(shared()->index(5, 0)) & Qt::ItemIsEditable));
        QVERIFY(shared()->flags(shared()->index(5, 1)) & Qt::ItemIsEditable);
        QVERIFY(!shared()->isModified());
    }

    // An edit must contain the same placeholders as its template, equally often; their order and
    // the words around them are free.
    void editsKeepThePlaceholders_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("moved") << 33 << QStringLiteral("An %1 übergeben") << true;
        QTest::newRow("dropped") << 33 << QStringLiteral("Übergeben an:") << false;
        // The template has %1 once, so using it twice is refused, even though no other number
        // appears.
        QTest::newRow("twice") << 33 << QStringLiteral("%1 %1") << false;
        QTest::newRow("another number") << 8 << QStringLiteral("%2 Personen") << false;
        QTest::newRow("added") << 9 << QStringLiteral("Stand %1:") << false;
        // Placeholders may change places. The last "%" has no digit after it and does not count as
        // one.
        QTest::newRow("reordered") << 5 << QStringLiteral("%3 Uhr: %1°C bei %2%") << true;
        // The template holds ${page.cur} and ${page.count}, which are not of the form %1, so the
        // edit may leave them out.
        QTest::newRow("page variables are no placeholders") << 40 << QStringLiteral("Blatt") << true;
        QTest::newRow("per cent sign alone") << 2 << QStringLiteral("Feuchte %1 %") << true;
    }

    void editsKeepThePlaceholders()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        tests::ScriptedDialogs dialogs;
        // Only a refused edit opens a message box, so only then is an answer queued. The count of
        // calls below confirms that an accepted edit shows none.
        if (!accepted)
            dialogs.answer(QMessageBox::Ok);
        VLXPrintTextModel model(CWlTexts::defaultTexts);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        QCOMPARE(model.setData(model.index(id, 1), text), accepted);
        // A refused edit leaves the previous text, the modified flag and the number of change
        // signals as they were.
        QCOMPARE(model.text(id), accepted ? text : CWlTexts::defaultTexts.at(id));
        QCOMPARE(model.isModified(), accepted);
        QCOMPARE(changed.size(), accepted ? 1 : 0);
        QCOMPARE(dialogs.calls().size(), accepted ? 0 : 1);
        if (!accepted) {
            QCOMPARE(dialogs.last().message.icon, QMessageBox::Critical);
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Fehler in Parametern"));
            QCOMPARE(dialogs.last().message.text, QStringLiteral("Anzahl oder Format der Parameter stimmt nicht!"));
        }
        QCOMPARE(cell(model, id, 0), CWlTexts::defaultTexts.at(id));
    }

    void onlyThePrintoutTextIsEdited()
    {
        VLXPrintTextModel model(CWlTexts::defaultTexts);
        // The template column cannot be written, the print text only in the edit role, and row 72
        // lies behind the last row, 71.
        QVERIFY(!model.setData(model.index(4, 0), QStringLiteral("Std.")));
        QVERIFY(!model.setData(model.index(4, 1), QStringLiteral("Std."), Qt::DisplayRole));
        QVERIFY(!model.setData(model.index(72, 1), QStringLiteral("Std.")));
        QCOMPARE(model.text(4), QStringLiteral("Uhr"));
    }

    void savedTextsComeBackPerLanguage()
    {
        QVERIFY(shared()->setData(shared()->index(33, 1), QStringLiteral("An %1 übergeben")));
        // Row 20 repeats the template of row 19. This edit is there to show what becomes of a
        // change to the second row of a pair.
        QVERIFY(shared()->setData(shared()->index(20, 1), QStringLiteral("Nachträge:")));
        QCOMPARE(currentPrintTexts().value(QStringLiteral("Übergeben an: %1")), QStringLiteral("An %1 übergeben"));
        QVERIFY(shared()->save());

        QSettings settings;
        // Version 3 is also the one that loading accepts; unusableStoresAreIgnored() shows that
        // version 2 and a missing version are passed over.
        QCOMPARE(settings.value(groupOf(German) + QStringLiteral("/version")).toInt(), 3);
        QCOMPARE(settings.value(groupOf(German) + QStringLiteral("/values/size")).toInt(), 72);
        // Array entries are numbered from 1 in the settings, so id 33 is found under 34.
        QCOMPARE(settings.value(groupOf(German) + QStringLiteral("/values/34/centry")).toString(),
                 QStringLiteral("Übergeben an: %1"));
        QCOMPARE(settings.value(groupOf(German) + QStringLiteral("/values/34/transEntry")).toString(),
                 QStringLiteral("An %1 übergeben"));

        {
            VLXPrintTextModel fresh(CWlTexts::defaultTexts);
            QCOMPARE(fresh.text(33), QStringLiteral("An %1 übergeben"));
            // One row is left of each doubled default, the first, and every id finds the text it had: the edit of
            // the second "Zusatzleistungen:" row never reached a printout.
            QCOMPARE(fresh.rowCount(), 69);
            for (int id = 0; id < 72; ++id)
                QCOMPARE(fresh.text(id), shared()->text(id));
            // Id 20 finds the first row with its template, the one of id 19, which was not edited.
            QCOMPARE(fresh.text(20), QStringLiteral("Zusatzleistungen:"));
            QVERIFY(!fresh.isModified());
        }

        // Another language does not see them.
        QSettings().setValue(QStringLiteral("language"), English);
        VLXPrintTextModel english(CWlTexts::defaultTexts);
        QCOMPARE(english.text(33), QStringLiteral("Übergeben an: %1"));
        // Nothing is stored for English, so the doubled defaults keep both rows, unlike the 69
        // rows loaded for German.
        QCOMPARE(english.rowCount(), 72);
    }

    void saveReplacesTheWholeGroup()
    {
        store(German, 3, {{QStringLiteral("Uhr"), QStringLiteral("h")}});
        // A key that does not belong to the stored texts. After saving, only the version and the
        // array may be left in the group.
        QSettings().setValue(groupOf(German) + QStringLiteral("/stray"), 1);
        VLXPrintTextModel model(CWlTexts::defaultTexts);
        QVERIFY(model.save());
        QSettings settings;
        settings.beginGroup(groupOf(German));
        QCOMPARE(settings.childKeys(), QStringList{QStringLiteral("version")});
        QCOMPARE(settings.childGroups(), QStringList{QStringLiteral("values")});
    }

    void unusableStoresAreIgnored_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("rows");
        QTest::newRow("version 2") << 2 << 1;
        // -1 stands for a store without a version: the test removes the key again after store()
        // has written it.
        QTest::newRow("no version") << -1 << 1;
        QTest::newRow("no rows") << 3 << 0;
    }

    void unusableStoresAreIgnored()
    {
        QFETCH(int, version);
        QFETCH(int, rows);
        QVector<QPair<QString, QString>> stored;
        if (rows)
            stored << qMakePair(QStringLiteral("Übergeben an: %1"), QStringLiteral("An %1 übergeben"));
        store(German, version, stored);
        if (version < 0)
            QSettings().remove(groupOf(German) + QStringLiteral("/version"));

        VLXPrintTextModel model(CWlTexts::defaultTexts);
        QCOMPARE(model.rowCount(), 72);
        QCOMPARE(model.text(33), QStringLiteral("Übergeben an: %1"));
        // Calling load() directly reports the unusable store with false, while the texts stay at
        // the defaults.
        QVERIFY(!model.load());
    }

    void loadingMergesWithTheDefaults()
    {
        // The second row has a template that is not among the defaults, and the third belongs to
        // id 6, so the stored positions do not match the ids.
        store(German, 3,
              {{QStringLiteral("Uhr"), QStringLiteral("h")},
               {QStringLiteral("Nicht mehr vorhanden"), QStringLiteral("weg")},
               {QStringLiteral("Anwesende:"), QStringLiteral("Dabei:")}});
        VLXPrintTextModel model(CWlTexts::defaultTexts);
        QCOMPARE(model.text(4), QStringLiteral("h"));
        QCOMPARE(model.text(6), QStringLiteral("Dabei:"));
        QCOMPARE(model.textMap().value(QStringLiteral("Nicht mehr vorhanden")), QString());
        // Defaults without a stored row return to their places with their texts.
        QCOMPARE(model.rowCount(), 72);
        QCOMPARE(cell(model, 4, 0), QStringLiteral("Uhr"));
        QCOMPARE(cell(model, 5, 0), CWlTexts::defaultTexts.at(5));
        QCOMPARE(cell(model, 6, 1), QStringLiteral("Dabei:"));
        QCOMPARE(model.text(45), QStringLiteral("Dokument: %1"));
        for (int row = 0; row < model.rowCount(); ++row)
            QVERIFY(cell(model, row, 0) != QStringLiteral("Nicht mehr vorhanden"));
    }

    void textTakesTheFirstRowTheMapTheLast()
    {
        VLXPrintTextModel *model = shared();
        // Rows 10 and 17 have the same template. text() looks for the first row with the template
        // of the id, so for id 17 it answers with row 10, and the edit of row 17 shows only in the
        // map, where the later row replaces the earlier.
        QVERIFY(model->setData(model->index(17, 1), QStringLiteral("(Fotos anbei)")));
        QCOMPARE(CWlTexts::instance()->text(17), QStringLiteral("(siehe Fotos)"));
        QCOMPARE(CWlTexts::instance()->text(10), QStringLiteral("(siehe Fotos)"));
        QCOMPARE(currentPrintTexts().value(QStringLiteral("(siehe Fotos)")), QStringLiteral("(Fotos anbei)"));

        // The other way round, an edit of row 10 reaches both ids through text(), while the map
        // keeps the value of row 17.
        QVERIFY(model->setData(model->index(10, 1), QStringLiteral("(Bilder)")));
        QCOMPARE(CWlTexts::instance()->text(17), QStringLiteral("(Bilder)"));
        QCOMPARE(currentPrintTexts().value(QStringLiteral("(siehe Fotos)")), QStringLiteral("(Fotos anbei)"));
    }

    void resetToDefaultsStoresNothing()
    {
        VLXPrintTextModel *model = shared();
        QVERIFY(model->setData(model->index(33, 1), QStringLiteral("An %1 übergeben")));
        QVERIFY(model->isModified());
        QVERIFY(model->save());
        // Stored texts count as unmodified, and the defaults in memory leave the flag as it is.
        QVERIFY(!model->isModified());
        // Changes the texts in memory and leaves the settings alone, which is why the new model at
        // the end still loads the saved text.
        CWlTexts::instance()->resetToDefaults();
        QCOMPARE(model->rowCount(), 72);
        QCOMPARE(CWlTexts::instance()->text(33), QStringLiteral("Übergeben an: %1"));
        QVERIFY(!model->isModified());
        QCOMPARE(VLXPrintTextModel(CWlTexts::defaultTexts).text(33), QStringLiteral("An %1 übergeben"));
    }
};

WL_TEST_MAIN(TestCWlTexts)
#include "tst_cwltexts.moc"
