/*
 * Checks which QSettings object SharedSettings::Access reaches while SharedSettings scopes are
 * nested and when a second thread asks. Two INI files in a temporary folder stand for the shared
 * stores, and addresses tell the objects apart. The innermost scope wins on its own thread, its
 * end brings the outer one back, and elsewhere Access gives the application's default store.
 */
#include "diary/document/sharedsettings.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>
#include <QThread>

#include <memory>

class TestSharedSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpDiaryApplication(); }

    // Only the thread that shares settings reads through them: a QSettings object serves one thread at a time.
    void sharedOnTheirThreadOnly()
    {
        QTemporaryDir folder;
        QSettings outer(folder.filePath(QStringLiteral("outer.conf")), QSettings::IniFormat);
        QSettings inner(folder.filePath(QStringLiteral("inner.conf")), QSettings::IniFormat);
        QSettings *seenByAnotherThread = nullptr;
        QString readByAnotherThread;
        {
            const SharedSettings outerScope(outer);
            QCOMPARE(&*SharedSettings::Access(), &outer);
            {
                const SharedSettings innerScope(inner);
                QCOMPARE(&*SharedSettings::Access(), &inner);
                std::unique_ptr<QThread> thread(QThread::create([&seenByAnotherThread, &readByAnotherThread] {
                    const SharedSettings::Access settings;
                    seenByAnotherThread = &*settings;
                    readByAnotherThread = settings->fileName();
                }));
                thread->start();
                // The thread writes the two captured locals by reference, so they may be read only
                // after it has ended. The pointer is then compared and not dereferenced.
                QVERIFY(thread->wait());
                QVERIFY(seenByAnotherThread != &inner && seenByAnotherThread != &outer);
                QCOMPARE(readByAnotherThread, QSettings().fileName());
            }
            QCOMPARE(&*SharedSettings::Access(), &outer);
        }
        // With no scope left, this thread too falls back to the default store, recognised by its
        // file name.
        const SharedSettings::Access own;
        QVERIFY(&*own != &outer && &*own != &inner);
        QCOMPARE(own->fileName(), QSettings().fileName());
    }
};

WL_TEST_MAIN(TestSharedSettings)
#include "tst_sharedsettings.moc"
