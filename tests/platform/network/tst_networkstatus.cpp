/*
 * Tests the online state against made-up network interfaces. Each data row becomes a list served
 * by an injected source, and one test without a source compares with the real system.
 */
#include "platform/network/networkstatus.h"
#include "tests/support/testmain.h"

#include <QTest>

using platform::network::NetworkStatus;

// Online means some interface, loopback included, is up and running.
class TestNetworkStatus : public QObject
{
    Q_OBJECT

private slots:
    // An empty source brings back the system's interfaces, which systemInterfacesWithoutSource
    // depends on.
    void cleanup() { NetworkStatus::setInterfaceSource({}); }

    void onlineWhenAnInterfaceRuns_data()
    {
        QTest::addColumn<QVector<int>>("flags");
        QTest::addColumn<bool>("online");
        const int up = QNetworkInterface::IsUp;
        const int running = QNetworkInterface::IsRunning;
        const int loopback = QNetworkInterface::IsLoopBack;
        QTest::newRow("none") << QVector<int>{} << false;
        QTest::newRow("up, not running") << QVector<int>{up} << false;
        QTest::newRow("running, not up") << QVector<int>{running} << false;
        // One interface that is only up does not spoil the result; a single one with both flags is
        // enough.
        QTest::newRow("up and running") << QVector<int>{up, up | running} << true;
        QTest::newRow("loopback") << QVector<int>{up | running | loopback} << true;
    }

    void onlineWhenAnInterfaceRuns()
    {
        QFETCH(QVector<int>, flags);
        QFETCH(bool, online);
        QVector<NetworkStatus::Interface> interfaces;
        for (int flag : flags)
            interfaces.append({QStringLiteral("eth"), QNetworkInterface::InterfaceFlags(flag), 1});
        // The list is captured by value, so the source does not depend on the local variable.
        NetworkStatus::setInterfaceSource([interfaces] { return interfaces; });
        QCOMPARE(NetworkStatus::interfaces().size(), interfaces.size());
        QCOMPARE(NetworkStatus::isOnline(), online);
    }

    void systemInterfacesWithoutSource()
    {
        // Only the number is compared, so the test holds on machines with different interfaces.
        QCOMPARE(NetworkStatus::interfaces().size(), QNetworkInterface::allInterfaces().size());
    }
};

WL_TEST_MAIN(TestNetworkStatus)
#include "tst_networkstatus.moc"
