/*
 * Checks which folder ProgramSideFolder::writable chooses for a folder beside the program. Each
 * data row runs against a fresh temporary program folder that holds PDF and Scripts. The read-only
 * rows first take write permission from these two and then from the program folder itself, make
 * the call, and give everything back before the result is compared. Whatever was chosen must exist
 * as a folder and be writable.
 */
#include "platform/files/programsidefolder.h"
#include "tests/platform/files/unwritablefolder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

using platform::files::ProgramSideFolder;

class TestProgramSideFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The user's documents folder as the desktop names it.
        QFile userDirs(tests::TestEnvironment::configHome() + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(userDirs.open(QIODevice::WriteOnly));
        // QStandardPaths reads this file for DocumentsLocation and puts the home directory in
        // place of $HOME, so the rows below can expect home() + "/Dokumente".
        userDirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    }

    // A folder beside the program is used while it can be written, made when missing; a read-only program folder
    // gives the user's folder of the same use instead, made for the program.
    void theProgramSideWhileItCanBeWritten_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("readOnlyProgramFolder");
        // Held as an int, so the enum needs no metatype of its own; the test casts it back for the
        // call.
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("subfolder");
        // The temporary folder exists only once a row runs, so "<program>" stands for its path
        // until then.
        QTest::addColumn<QString>("expected");
        const QString documents = tests::TestEnvironment::home() + QStringLiteral("/Dokumente");
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QTest::newRow("writable folder") << "PDF" << false << int(QStandardPaths::DocumentsLocation) << QString()
                                         << "<program>/PDF";
        QTest::newRow("missing folder, made") << "reports/neu" << false << int(QStandardPaths::DocumentsLocation)
                                              << QString() << "<program>/reports/neu";
        QTest::newRow("read-only: the documents") << "PDF" << true << int(QStandardPaths::DocumentsLocation)
                                                  << QString() << documents;
        QTest::newRow("read-only: the data folder's subfolder")
            << "Scripts" << true << int(QStandardPaths::AppDataLocation) << "Scripts" << data + "/Scripts";
        // Unlike PDF and Scripts, "reports" is not made beforehand: here it is the making of the
        // folder that fails, not the writing into an existing one.
        QTest::newRow("missing in a read-only folder") << "reports" << true << int(QStandardPaths::DocumentsLocation)
                                                       << QString() << documents;
    }

    void theProgramSideWhileItCanBeWritten()
    {
        QFETCH(QString, folder);
        QFETCH(bool, readOnlyProgramFolder);
        QFETCH(int, fallback);
        QFETCH(QString, subfolder);
        QFETCH(QString, expected);
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("PDF")));
        QVERIFY(QDir(program.path()).mkpath(QStringLiteral("Scripts")));
        // UnwritableFolder changes the mode of the program folder alone. Without this step an
        // existing PDF inside it would still take files, and the program side would be chosen.
        if (readOnlyProgramFolder) {
            for (const QString &inside : {QStringLiteral("PDF"), QStringLiteral("Scripts")})
                QFile::setPermissions(program.filePath(inside), QFile::ReadOwner | QFile::ExeOwner);
        }
        expected.replace(QStringLiteral("<program>"), program.path());
        QString chosen;
        {
            // The inner block ends the read-only state right after the call, so the checks and the
            // removal of the temporary folder run with normal rights again.
            std::optional<tests::UnwritableFolder> readOnly;
            if (readOnlyProgramFolder) {
                readOnly.emplace(program.path(), tests::UnwritableFolder::ReadOnly);
                if (!readOnly->isEffective())
                    QSKIP("root's rights over file permissions could not be given up");
            }
            chosen = ProgramSideFolder::writable(program.filePath(folder),
                                                 QStandardPaths::StandardLocation(fallback), subfolder);
        }
        // Done ahead of the comparisons, because a failing QCOMPARE leaves the function at once.
        if (readOnlyProgramFolder) {
            for (const QString &inside : {QStringLiteral("PDF"), QStringLiteral("Scripts")})
                QFile::setPermissions(program.filePath(inside), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QCOMPARE(chosen, expected);
        QVERIFY(QFileInfo(chosen).isDir());
        QVERIFY(QFileInfo(chosen).isWritable());
    }
};

WL_TEST_MAIN(TestProgramSideFolder)

#include "tst_programsidefolder.moc"
