/*
 * Qt Test cases that drive VLXSpellChecker with small dictionaries written to a temporary folder
 * and, in two tests, with the installed Debian German pair. A test typically builds its dictionary
 * and user list, makes a checker on those paths, loads it with init() or initOnDemand() and asks
 * for spellings. Added words are followed through the checker's answers, the bytes of the user
 * list on disk and a second checker on the same path. Expected debug lines are announced with
 * QTest::ignoreMessage before the call that logs them, because an announced message that never
 * comes fails the test. Where a message box matters, a ScriptedDialogs object is set up before the
 * call that opens it, and its recorded calls are examined afterwards.
 */
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellchecker.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/editor/dictionaryfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

// Not in the small dictionary: the tests that add this word first see it rejected, so a later
// acceptance must come from the adding.
const QString Wall = QStringLiteral("Zwischenwand");

} // namespace

// Qt Test runs the private slots as tests, apart from the reserved ones: initTestCase() runs once
// at the start, init() before each test function and data row, and a slot ending in _data fills
// the table for the function of the same name.
class TestVLXSpellChecker : public QObject
{
    Q_OBJECT

private:
    // Replaced by init() before every test, which deletes the previous folder with its files.
    // Checkers are locals of the test functions, so they are gone by then.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Builds the name only; nothing is created, so it also serves for files a test expects to be
    // absent.
    QString path(const QString &name) const { return m_dir->filePath(name); }

    // vlx_DE.DIC/.AFF in the test's folder, linked to the Debian German pair.
    bool linkGermanDictionary() const
    {
        // Only the extension changes case: /usr/share/hunspell/de_DE.dic is linked as vlx_DE.DIC.
        // Linking fails if the name is already taken, so this relies on the fresh folder of each
        // test.
        for (const QString &extension : {QStringLiteral(".dic"), QStringLiteral(".aff")}) {
            const QString debian = QStringLiteral("/usr/share/hunspell/de_DE") + extension;
            if (!QFile::exists(debian) || !QFile::link(debian, path(QStringLiteral("vlx_DE") + extension.toUpper())))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A failure here makes Qt Test skip the test function, so no test runs without a usable
        // folder.
        QVERIFY(m_dir->isValid());
    }

    void encodingOfTheAffixFile_data()
    {
        // The affix bytes name the encoding in the affix file's own terms, while
        // dictionaryEncoding is the codec name the fixture writes the words with. An empty logged
        // means that no encoding line is expected.
        QTest::addColumn<QByteArray>("affix");
        QTest::addColumn<QByteArray>("dictionaryEncoding");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("logged");

        // The words need letters outside ASCII, or a wrong encoding would go unnoticed: ö is the
        // one byte F6 in Latin-1 but the two bytes C3 B6 in UTF-8.
        const QString size = QStringLiteral("Größe");
        const QString measure = QStringLiteral("Maß");
        QTest::newRow("UTF-8 in line 1") << QByteArray("SET UTF-8\n") << QByteArray("UTF-8") << size
                                         << "Encoding set to UTF-8";
        QTest::newRow("Latin-1") << QByteArray("SET ISO8859-1\n") << QByteArray("ISO-8859-1") << measure
                                 << "Encoding set to ISO8859-1";
        QTest::newRow("lower case") << QByteArray("set UTF-8\n") << QByteArray("UTF-8") << size
                                    << "Encoding set to UTF-8";
        QTest::newRow("after a comment and an empty line")
            << QByteArray("# comment\n\nSET UTF-8\nTRY e\n") << QByteArray("UTF-8") << size
            << "Encoding set to UTF-8";
        // Without a SET line the words must still be read as Latin-1.
        QTest::newRow("no SET line") << QByteArray("TRY e\n") << QByteArray("ISO-8859-1") << measure << "";
        // The two names differ on purpose: the checker has to find the codec for microsoft-cp1251
        // by itself, yet logs the name as the affix file spells it.
        QTest::newRow("Windows code page") << QByteArray("SET microsoft-cp1251\n") << QByteArray("windows-1251")
                                           << QStringLiteral("Дом") << "Encoding set to microsoft-cp1251";
    }

    void encodingOfTheAffixFile()
    {
        QFETCH(QByteArray, affix);
        QFETCH(QByteArray, dictionaryEncoding);
        QFETCH(QString, word);
        QFETCH(QString, logged);

        const QString base = writeDictionary(m_dir->path(), QStringLiteral("fixture"), affix, {word},
                                             dictionaryEncoding.constData());
        QVERIFY(!base.isEmpty());
        VLXSpellChecker checker{QString()};
        if (!logged.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, logged.toUtf8().constData());
        // Logged because the checker was made with an empty user list path.
        QTest::ignoreMessage(QtDebugMsg, "User dictionary not set.");
        QVERIFY(checker.init(base));
        QVERIFY(checker.spell(word));
        // Guards against a checker that accepts everything, which would pass the line above.
        QVERIFY(!checker.spell(word + QStringLiteral("x")));
    }

    void unknownEncodingFallsBackToLatin1()
    {
        const QString measure = QStringLiteral("Maß");
        const QString base = writeDictionary(m_dir->path(), QStringLiteral("fixture"), "SET NO-SUCH-CODE\n",
                                             {measure}, "ISO-8859-1");
        VLXSpellChecker checker{QString()};
        QTest::ignoreMessage(QtDebugMsg, "Encoding set to NO-SUCH-CODE");
        // An unknown name is still logged as set first, then the fallback is reported; init()
        // succeeds all the same and the Latin-1 word is found.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("No codec .*NO-SUCH-CODE.*ISO8859-1")));
        QTest::ignoreMessage(QtDebugMsg, "User dictionary not set.");
        QVERIFY(checker.init(base));
        QVERIFY(checker.spell(measure));
    }

    void debianGermanDictionary()
    {
        // Without the Debian package the test fails instead of being skipped.
        QVERIFY2(linkGermanDictionary(), "hunspell-de-de is not installed");
        VLXSpellChecker checker(path(QStringLiteral("vlx_userDict_DE.txt")));
        QTest::ignoreMessage(QtDebugMsg, "Encoding set to UTF-8");
        QVERIFY(checker.init(path(QStringLiteral("vlx_DE"))));
        QVERIFY(checker.spell(QStringLiteral("Größe")));
        QVERIFY(checker.spell(QStringLiteral("Baustelle")));
        QVERIFY(!checker.spell(QStringLiteral("Bausetlle")));
        QVERIFY(checker.suggest(QStringLiteral("Bausetlle")).contains(QStringLiteral("Baustelle")));
        QVERIFY(checker.suggest(QStringLiteral("Grösse")).contains(QStringLiteral("Größe")));
    }

    // The dictionary loads in the background: whatever is asked first, right after init, waits for it.
    void firstCallAfterInitWaitsForTheDictionary_data()
    {
        // The value picks the branch of the test; "none" matches no branch, so destruction is the
        // first thing to happen after init().
        QTest::addColumn<QString>("firstCall");
        QTest::newRow("spell") << "spell";
        QTest::newRow("suggest") << "suggest";
        QTest::newRow("add word") << "addWord";
        QTest::newRow("add to user dictionary") << "addToUserDictionary";
        QTest::newRow("user dictionary word") << "userWord";
        QTest::newRow("destroyed while loading") << "none";
    }

    void firstCallAfterInitWaitsForTheDictionary()
    {
        QFETCH(QString, firstCall);
        QVERIFY2(linkGermanDictionary(), "hunspell-de-de is not installed");
        const QString misspelt = QStringLiteral("Bausetlle");
        const QString user = path(QStringLiteral("user.txt"));
        // The misspelt word goes into the user list before the checker exists. Its acceptance then
        // proves that the first query waited for the user list too, not just for the dictionary.
        // The QFile is closed at the end of this block, which flushes the word to disk.
        if (firstCall == QLatin1String("userWord")) {
            QFile file(user);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(misspelt.toUtf8() + '\n');
        }
        QTest::ignoreMessage(QtDebugMsg, "Encoding set to UTF-8");
        // Held by pointer so that the test decides when the checker is destroyed.
        auto checker = std::make_unique<VLXSpellChecker>(user);
        QVERIFY(checker->init(path(QStringLiteral("vlx_DE"))));

        if (firstCall == QLatin1String("spell")) {
            QVERIFY(!checker->spell(misspelt));
        } else if (firstCall == QLatin1String("suggest")) {
            QVERIFY(checker->suggest(misspelt).contains(QStringLiteral("Baustelle")));
        } else if (firstCall == QLatin1String("addWord")) {
            checker->addWord(misspelt);
            QVERIFY(checker->spell(misspelt));
        } else if (firstCall == QLatin1String("addToUserDictionary")) {
            checker->addToUserDictionary(misspelt);
            QVERIFY(checker->spell(misspelt));
            QCOMPARE(fileContents(user), QByteArray("Bausetlle\n"));
        } else if (firstCall == QLatin1String("userWord")) {
            QVERIFY(checker->spell(misspelt));
        }
        // In the "none" row the load may still be running here; the row passes if destruction
        // comes back without a crash or a hang.
        checker.reset();
    }

    void userDictionary()
    {
        const QString base = writeSmallDictionary(m_dir->path());
        const QString user = path(QStringLiteral("user.txt"));
        {
            VLXSpellChecker checker(user);
            QVERIFY(checker.init(base));
            QVERIFY(!checker.spell(Wall));
            // The spell() call above has waited for the load, which creates an absent user list as
            // an empty file.
            QVERIFY(QFile::exists(user));
            QCOMPARE(fileContents(user), QByteArray());

            // addWord() holds for this checker only: the word is accepted but the file stays
            // empty, and the fresh checker below rejects it.
            checker.addWord(QStringLiteral("Trennwand"));
            QVERIFY(checker.spell(QStringLiteral("Trennwand")));
            QCOMPARE(fileContents(user), QByteArray());

            // Accepted at once and also written to the file, one word per line, while the checker
            // is still alive.
            checker.addToUserDictionary(Wall);
            QVERIFY(checker.spell(Wall));
            QCOMPARE(fileContents(user), QByteArray("Zwischenwand\n"));
        }
        VLXSpellChecker fresh(user);
        QVERIFY(fresh.init(base));
        QVERIFY(fresh.spell(Wall));
        QVERIFY(!fresh.spell(QStringLiteral("Trennwand")));
    }

    // The checker remembers its answers; a word added is accepted from then on in every letter case the
    // dictionary takes it in, also where it was rejected before.
    void rememberedAnswersFollowAddedWords()
    {
        VLXSpellChecker checker{QString()};
        QVERIFY(checker.init(writeSmallDictionary(m_dir->path())));
        // Both letter cases are asked beforehand so that a rejection is remembered for each; the
        // adding of the lower-case form below has to overturn both.
        for (const QString &word : {QStringLiteral("trennwand"), QStringLiteral("Trennwand")}) {
            QVERIFY(!checker.spell(word));
            QCOMPARE(checker.knownSpelling(word), std::optional<bool>(false));
        }
        // Tests for an empty optional, not for a rejected word: an optional holding false would
        // count as true here. Wand has not been asked yet, so there is no answer to return.
        QVERIFY(!checker.knownSpelling(QStringLiteral("Wand")));
        checker.addWord(QStringLiteral("trennwand"));
        QVERIFY(checker.spell(QStringLiteral("Trennwand")));
        QVERIFY(checker.spell(QStringLiteral("trennwand")));
    }

    // A checker made on demand parses nothing until it is needed: whenLoaded starts the load, tells once it has
    // ended and answers true from then on; a query waits for a load nobody has asked for yet. A checker made by
    // init answers true at once, its queries waiting for the load it started.
    void dictionaryLoadedOnDemand_data()
    {
        QTest::addColumn<bool>("firstByQuery");
        QTest::newRow("first need a highlighter's") << false;
        QTest::newRow("first need a query") << true;
    }

    void dictionaryLoadedOnDemand()
    {
        QFETCH(bool, firstByQuery);
        QFile file(path(QStringLiteral("user.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A word from the user list shows further down that the load on demand reads this list as
        // well.
        file.write("Mauer\n");
        file.close();
        VLXSpellChecker checker(path(QStringLiteral("user.txt")));
        QVERIFY(checker.initOnDemand(writeSmallDictionary(m_dir->path())));
        QObject receiver;
        int told = 0;
        if (firstByQuery) {
            // The query starts the load itself and waits for it, so no callback is ever registered
            // before the load has ended.
            QVERIFY(!checker.spell(QStringLiteral("Wnad")));
        } else {
            QVERIFY(!checker.whenLoaded(&receiver, [&told] { ++told; }));
            // Asking twice for the same receiver must not lead to two calls: told ends at 1, not
            // 2.
            QVERIFY(!checker.whenLoaded(&receiver, [&told] { ++told; }));
            // Runs the event loop while waiting, which the callback needs in order to be
            // delivered.
            QTRY_COMPARE(told, 1);
        }
        QVERIFY(checker.whenLoaded(&receiver, [&told] { ++told; }));
        QVERIFY(checker.spell(QStringLiteral("Wand")));
        QVERIFY(checker.spell(QStringLiteral("Mauer")));
        // Gives a surplus callback the chance to arrive before counting. Once whenLoaded() answers
        // true it does not call back, so told stays 0 after a query and 1 after the highlighter's
        // way.
        QCoreApplication::processEvents();
        QCOMPARE(told, firstByQuery ? 0 : 1);

        VLXSpellChecker eager{QString()};
        QVERIFY(eager.init(writeSmallDictionary(m_dir->path())));
        QVERIFY(eager.whenLoaded(&receiver, [&told] { ++told; }));
        QVERIFY(!eager.spell(QStringLiteral("Wnad")));
    }

    // A load started ahead, for a report about to be shown, that has ended before the event loop could tell: the
    // dictionary answers at once, so that the report's first paint carries its marks.
    void dictionaryLoadedAhead()
    {
        VLXSpellChecker checker{QString()};
        QVERIFY(checker.initOnDemand(writeSmallDictionary(m_dir->path())));
        checker.loadAhead();
        QObject receiver;
        bool answered = false;
        // Waits at most 6000 times 10 ms, about a minute. Sleeping does not run the event loop, so
        // the answer has to turn true without any event being delivered.
        for (int polls = 0; polls < 6000 && !answered; ++polls) {
            answered = checker.whenLoaded(&receiver, [] {});
            if (!answered)
                QThread::msleep(10);
        }
        QVERIFY(answered);
        QVERIFY(checker.spell(QStringLiteral("Wand")));
        QVERIFY(!checker.spell(QStringLiteral("Wnad")));
    }

    // A receiver gone before the load ends is not called; a checker gone before is not waited for by anyone.
    void loadOutlivedByNobody()
    {
        VLXSpellChecker checker{QString()};
        QVERIFY(checker.initOnDemand(writeSmallDictionary(m_dir->path())));
        bool called = false;
        {
            QObject receiver;
            // The receiver dies at the end of this block, before the event loop has had a chance
            // to deliver the call.
            QVERIFY(!checker.whenLoaded(&receiver, [&called] { called = true; }));
        }
        // Waits for the load to end, so that processEvents() would deliver the call if it were
        // still pending.
        QVERIFY(checker.spell(QStringLiteral("gut")));
        QCoreApplication::processEvents();
        QVERIFY(!called);

        auto gone = std::make_unique<VLXSpellChecker>(QString());
        QVERIFY(gone->initOnDemand(writeSmallDictionary(m_dir->path())));
        QObject receiver;
        QVERIFY(!gone->whenLoaded(&receiver, [&called] { called = true; }));
        // The reverse case: the receiver lives on while the checker goes, and the registered call
        // must go with it.
        gone.reset();
        QCoreApplication::processEvents();
        QVERIFY(!called);
    }

    void userDictionaryReadOverEmptyLines()
    {
        const QString user = path(QStringLiteral("user.txt"));
        QFile file(user);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes c3 bc are ü in UTF-8, the encoding the list is read in. Stütze stands after
        // the empty line, so it is found only if reading does not stop there.
        file.write("Mauer\n\nSt\xc3\xbctze\n");
        file.close();
        VLXSpellChecker checker(user);
        QVERIFY(checker.init(writeSmallDictionary(m_dir->path())));
        QVERIFY(checker.spell(QStringLiteral("Mauer")));
        QVERIFY(checker.spell(QStringLiteral("Stütze")));
    }

    void unwritableUserDictionary()
    {
        const QString user = path(QStringLiteral("user.txt"));
        VLXSpellChecker checker(user);
        QVERIFY(checker.init(writeSmallDictionary(m_dir->path())));
        // Also waits for the load, which has then created the file; without this the removal below
        // could come too early.
        QVERIFY(!checker.spell(Wall));
        // A folder in the file's place cannot be appended to, whoever runs the test.
        QVERIFY(QFile::remove(user));
        QVERIFY(QDir().mkdir(user));

        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        checker.addToUserDictionary(Wall);
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.parent, nullptr);
        QCOMPARE(box.title, QStringLiteral("Dateifehler"));
        QCOMPARE(box.text, QStringLiteral("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden.\n"
                                          "(Evtl. fehlende Schreibrechte)\nHinzufügen des Wortes nicht möglich!")
                               .arg(user));
        // The word counts for this checker even though it could not be stored.
        QVERIFY(checker.spell(Wall));
    }

    void unreadableUserDictionary()
    {
        const QString user = path(QStringLiteral("user.txt"));
        // The folder is in place before init(), so it is the reading of the list that fails, not
        // the appending.
        QVERIFY(QDir().mkdir(user));
        VLXSpellChecker checker(user);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        QVERIFY(checker.init(writeSmallDictionary(m_dir->path())));
        // The box has been shown by the time init() returns, with no query needed. The dictionary
        // itself stays usable, as the last check shows.
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Dateifehler"));
        QCOMPARE(dialogs.last().message.text,
                 QStringLiteral("Anwender-Wörterbuch in %1 konnte nicht geöffnet werden").arg(user));
        QVERIFY(checker.spell(QStringLiteral("Wand")));
    }

    // A missing user's list is made by the load of a dictionary loaded on demand, never before.
    void missingUserListIsMadeByTheLoad()
    {
        const QString base = writeSmallDictionary(m_dir->path());
        const QString user = path(QStringLiteral("data/Werklog/user.txt"));
        VLXSpellChecker checker(user);
        QVERIFY(checker.initOnDemand(base));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("data"))));
        checker.loadAhead();
        // Waits for the load started above, so the file can be looked for right after.
        QVERIFY(!checker.spell(Wall));
        QVERIFY(QFile::exists(user));
    }

    // The user's list lies in a data folder that a first start has yet to make; the list beside the program is
    // read as well, never written, and may be missing.
    void userDictionaryBesideTheProgramList()
    {
        const QString base = writeSmallDictionary(m_dir->path());
        const QString user = path(QStringLiteral("data/Werklog/user.txt"));
        const QString program = path(QStringLiteral("program.txt"));
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Mauer\n");
        file.close();
        // No answer is scripted, as no box is expected; the check at the end covers both checkers.
        tests::ScriptedDialogs dialogs;
        {
            VLXSpellChecker checker(user, program);
            QVERIFY(checker.init(base));
            QVERIFY(checker.spell(QStringLiteral("Mauer")));
            // The program list's words are accepted without being copied into the user's list.
            QCOMPARE(fileContents(user), QByteArray());
            checker.addToUserDictionary(Wall);
        }
        QCOMPARE(fileContents(user), QByteArray("Zwischenwand\n"));
        QCOMPARE(fileContents(program), QByteArray("Mauer\n"));

        QVERIFY(QFile::remove(program));
        VLXSpellChecker fresh(user, program);
        QVERIFY(fresh.init(base));
        QVERIFY(fresh.spell(Wall));
        // With the program list removed the word is unknown again, so its acceptance above came
        // from that list and not from the dictionary.
        QVERIFY(!fresh.spell(QStringLiteral("Mauer")));
        QVERIFY(dialogs.calls().isEmpty());
    }

    void missingAffixFileSkipsTheUserDictionary()
    {
        const QString base = writeSmallDictionary(m_dir->path());
        QVERIFY(QFile::remove(base + QLatin1String(AffixFileExtension)));
        const QString user = path(QStringLiteral("user.txt"));
        VLXSpellChecker checker(user);
        // Logged although a path was given: without the affix file the user list is left alone,
        // and is not created either, while init() still reports success.
        QTest::ignoreMessage(QtDebugMsg, "User dictionary not set.");
        QVERIFY(checker.init(base));
        QVERIFY(!QFile::exists(user));
    }
};

// The moc output has to be included below because the Q_OBJECT class is defined in a source file,
// not in a header.
WL_TEST_MAIN(TestVLXSpellChecker)
#include "tst_vlxspellchecker.moc"
