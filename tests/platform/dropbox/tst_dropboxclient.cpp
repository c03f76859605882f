/*
 * Checks where the client looks for host.db: below HOME as the environment gives it, and below
 * some non-empty home folder once HOME is gone.
 */
#include "platform/dropbox/dropboxclient.h"
#include "tests/support/testmain.h"

#include <QDir>

using platform::dropbox::DropboxClient;

class TestDropboxClient : public QObject
{
    Q_OBJECT

private slots:
    void hostDbLiesInTheHomeFolder()
    {
        const QByteArray home = qgetenv("HOME");
        QString path = QStringLiteral("untouched");
        QVERIFY(DropboxClient::hostDbPath(path));
        QCOMPARE(path, QDir(QString::fromLocal8Bit(home)).filePath(QStringLiteral(".dropbox/host.db")));

        // Without HOME the account's home folder stands in.
        qunsetenv("HOME");
        QVERIFY(DropboxClient::hostDbPath(path));
        QVERIFY(path.endsWith(QStringLiteral("/.dropbox/host.db")));
        // The suffix alone has 17 characters, so an empty home folder would pass the check above
        // and fail here.
        QVERIFY(path.size() > int(qstrlen("/.dropbox/host.db")));
        qputenv("HOME", home);
    }
};

WL_TEST_MAIN(TestDropboxClient)
#include "tst_dropboxclient.moc"
