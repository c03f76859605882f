/*
 * Checks how suggestion lists travel between the local settings, grouped by language number, and
 * an exchange file, grouped by language name. Export is expected to replace the groups of the
 * file, import to merge them into the local ones. Both sides are INI files in a temporary folder:
 * a test fills one or both through writeList() or plain keys, runs one direction, and compares the
 * lists or the complete key set of the target.
 */
#include "diary/document/settingsarrays.h"
#include "diary/sync/completerexchange.h"
#include "tests/diary/sync/completerlistfixture.h"
#include "tests/support/testmain.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

using completerlistfixture::readList;
using completerlistfixture::writeList;

class TestCompleterExchange : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QSettings> m_local;
    std::unique_ptr<QSettings> m_file;

private slots:
    // Runs before each test function and each data row, so all of them start with two empty
    // settings files.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_local = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("local.ini")), QSettings::IniFormat);
        m_file = std::make_unique<QSettings>(m_dir->filePath(QStringLiteral("file.ini")), QSettings::IniFormat);
    }

    void exportWritesOneGroupPerLanguageWithKeys()
    {
        // Left over from an earlier export; the new export has to remove the whole group.
        m_file->setValue(QStringLiteral("Greek/old/key"), 1);
        writeList(*m_local, QStringLiteral("completer_42/Baustoffe/Baustoff"), {QStringLiteral("Beton")});
        m_local->setValue(QStringLiteral("completer_42/init"), true);
        m_local->setValue(QStringLiteral("completer_111/Personal/simple/regIdx"), 3);
        // Only the 3 of completer_111 may arrive under Spanish. The 4 stored here must not turn up
        // in the file.
        m_local->setValue(QStringLiteral("completer_53/Personal/simple/regIdx"), 4);
        m_local->setValue(QStringLiteral("other/key"), 5);

        CompleterExchange::exportTexts(*m_local, *m_file);
        QCOMPARE(m_file->childGroups(), QStringList({QStringLiteral("German"), QStringLiteral("Spanish")}));
        // The complete key list is compared, so a stray "other/key" or a leftover of the old group
        // fails the test too.
        QCOMPARE(m_file->allKeys(),
                 QStringList({QStringLiteral("German/Baustoffe/Baustoff/values/1/centry"),
                              QStringLiteral("German/Baustoffe/Baustoff/values/size"), QStringLiteral("German/init"),
                              QStringLiteral("Spanish/Personal/simple/regIdx")}));
        QCOMPARE(m_file->value(QStringLiteral("Spanish/Personal/simple/regIdx")).toInt(), 3);
    }

    void importAppendsMissingEntriesAndTakesSettings()
    {
        // Twelve file entries, so that "values/10" sorts before "values/2" in the file's keys.
        QStringList fileEntries = {QStringLiteral("B"), QStringLiteral("C")};
        // Starting at 3 makes the number in the text equal to the position in the list: F3 is
        // entry 3, F12 is entry 12.
        for (int i = 3; i <= 12; ++i)
            fileEntries << QStringLiteral("F%1").arg(i);
        writeList(*m_file, QStringLiteral("German/Baustoffe/Baustoff"), fileEntries);
        m_file->setValue(QStringLiteral("German/Baustoffe/Baustoff/enabled"), QStringLiteral("false"));
        m_file->setValue(QStringLiteral("German/Baustoffe/Baustoff/regIdx"), QStringLiteral("7"));
        writeList(*m_file, QStringLiteral("German/Wetter/simple"), {QStringLiteral("Regen")});
        // Two empty lists: "Leer" has no local counterpart, "Voll" meets a local list that has an
        // entry.
        writeList(*m_file, QStringLiteral("German/Leer/simple"), {});
        writeList(*m_file, QStringLiteral("German/Voll/simple"), {});

        writeList(*m_local, QStringLiteral("completer_42/Baustoffe/Baustoff"),
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("c")});
        m_local->setValue(QStringLiteral("completer_42/Baustoffe/Baustoff/enabled"), true);
        writeList(*m_local, QStringLiteral("completer_42/Nur/simple"), {QStringLiteral("lokal")});
        writeList(*m_local, QStringLiteral("completer_42/Voll/simple"), {QStringLiteral("bleibt")});

        CompleterExchange::importTexts(*m_file, *m_local);
        m_local->beginGroup(QStringLiteral("completer_42"));
        // The local A, B, c stay in front. Of the file's twelve entries B is already there and
        // drops out, while C differs from c by case and is appended, followed by F3 to F12 in
        // numeric order. That makes 3 + 11 = 14 entries.
        QCOMPARE(readList(*m_local, QStringLiteral("Baustoffe/Baustoff")),
                 QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("c")})
                     + fileEntries.mid(1));
        // The single values of a list go the other way round from its entries: the file's "false"
        // replaces the local true.
        QCOMPARE(m_local->value(QStringLiteral("Baustoffe/Baustoff/enabled")).toString(), QStringLiteral("false"));
        QCOMPARE(m_local->value(QStringLiteral("Baustoffe/Baustoff/regIdx")).toString(), QStringLiteral("7"));
        QCOMPARE(readList(*m_local, QStringLiteral("Wetter/simple")), QStringList(QStringLiteral("Regen")));
        // A list the file does not know survives the import unchanged.
        QCOMPARE(readList(*m_local, QStringLiteral("Nur/simple")), QStringList(QStringLiteral("lokal")));
        // An empty list is created where none was and leaves a local one alone.
        QVERIFY(m_local->contains(QStringLiteral("Leer/simple/values/size")));
        QCOMPARE(readList(*m_local, QStringLiteral("Voll/simple")), QStringList(QStringLiteral("bleibt")));
        m_local->endGroup();
    }

    void mergedListStaysWithinTheCapWithoutEmptyEntries_data()
    {
        QTest::addColumn<int>("localCount");     // local entries L1..Ln; none: the language has no list yet
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QStringList>("gained");  // appended behind the local entries
        const QStringList two = {QStringLiteral("neu1"), QStringLiteral("neu2")};
        QTest::newRow("full local list gains nothing") << MaxSettingsArrayEntries << two << QStringList();
        // With one place below the cap, neu1 fills it and neu2 is dropped, so the order in the
        // file decides who gets in.
        QTest::newRow("one place left") << MaxSettingsArrayEntries - 1 << two << QStringList(QStringLiteral("neu1"));
        QTest::newRow("room for both") << 3 << two << two;
        // Entries 1 and 3 of a list of size 3.
        QTest::newRow("gap in the file's list") << 3 << QStringList({QStringLiteral("neu1"), QString(), QStringLiteral("neu3")})
                                                << QStringList({QStringLiteral("neu1"), QStringLiteral("neu3")});
        // The same gap without any local list, where closing it must not depend on there being
        // something to merge with.
        QTest::newRow("gap, no local list") << 0 << QStringList({QStringLiteral("neu1"), QString(), QStringLiteral("neu3")})
                                            << QStringList({QStringLiteral("neu1"), QStringLiteral("neu3")});
    }

    void mergedListStaysWithinTheCapWithoutEmptyEntries()
    {
        QFETCH(int, localCount);
        QFETCH(QStringList, incoming);
        QFETCH(QStringList, gained);
        const QString list = QStringLiteral("Vermerke/simple");
        QStringList local;
        for (int i = 1; i <= localCount; ++i)
            local << QStringLiteral("L%1").arg(i);
        // For 0 nothing is written, not even a size, so the language has no group at all.
        if (localCount > 0)
            writeList(*m_local, QStringLiteral("completer_42/") + list, local);
        writeList(*m_file, QStringLiteral("German/") + list, incoming);
        // The file's gap: its entry keeps its number but has no text.
        for (int i = 0; i < incoming.size(); ++i) {
            // For the entry at index 1 this removes "values/2/centry" while "values/size" stays 3,
            // which leaves a list with entries 1 and 3.
            if (incoming.at(i).isEmpty())
                m_file->remove(QStringLiteral("German/%1/values/%2").arg(list).arg(i + 1));
        }

        CompleterExchange::importTexts(*m_file, *m_local);
        m_local->beginGroup(QStringLiteral("completer_42"));
        // A gap carried over would read back as an empty text between the gained entries and fail
        // the comparison.
        QCOMPARE(readList(*m_local, list), local + gained);
        m_local->endGroup();
    }

    // The language has a plain key locally but no list. The import then takes over the whole group
    // of the file, including single values outside any list, and key names with spaces, commas and
    // accents must come through intact.
    void languageWithoutListsTakesTheFileGroupWhole()
    {
        writeList(*m_file, QStringLiteral("Spanish/Equipo, máquina/simple"), {QStringLiteral("Grúa")});
        m_file->setValue(QStringLiteral("Spanish/init"), QStringLiteral("true"));
        m_file->setValue(QStringLiteral("Spanish/Equipo, máquina/tableID"), QStringLiteral("4"));
        m_local->setValue(QStringLiteral("completer_111/init"), false);

        CompleterExchange::importTexts(*m_file, *m_local);
        m_local->beginGroup(QStringLiteral("completer_111"));
        QCOMPARE(m_local->allKeys(),
                 QStringList({QStringLiteral("Equipo, máquina/simple/values/1/centry"),
                              QStringLiteral("Equipo, máquina/simple/values/size"),
                              QStringLiteral("Equipo, máquina/tableID"), QStringLiteral("init")}));
        // The file's value wins over the local false set above.
        QCOMPARE(m_local->value(QStringLiteral("init")).toString(), QStringLiteral("true"));
        m_local->endGroup();
    }
};

WL_TEST_MAIN(TestCompleterExchange)
#include "tst_completerexchange.moc"
