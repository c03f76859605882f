/*
 * Tests a round menu of icons: which sector a point hits, what a click or key does, and how it is
 * painted. Each test starts with a hidden menu of six items, each tied to a slot of a receiver
 * that logs its name. Points are given as angle and radius and turned into widget coordinates, so
 * the expected sectors can be read off directly. The log then tells which slot ran, if any.
 */
#include "platform/piemenu/qtpiemenu.h"
#include "tests/support/testmain.h"

#include <QPixmap>
#include <QRegularExpression>

#include <cmath>
#include <memory>

using platform::piemenu::QtPieMenu;

// Counts the calls of each item slot.
class ItemReceiver : public QObject
{
    Q_OBJECT

public:
    QStringList calls;

public slots:
    void first() { calls << QStringLiteral("first"); }
    void second() { calls << QStringLiteral("second"); }
    void third() { calls << QStringLiteral("third"); }
    void fourth() { calls << QStringLiteral("fourth"); }
    void fifth() { calls << QStringLiteral("fifth"); }
    void sixth() { calls << QStringLiteral("sixth"); }
};

namespace {

// A plain filled icon gives a known colour at its middle, which the painting test reads back.
QIcon square(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The point at distance radius from the menu's centre, clockwise degrees from twelve o'clock.
QPoint polar(const QtPieMenu &menu, qreal degrees, qreal radius)
{
    const qreal angle = degrees * M_PI / 180.0;
    // Screen y grows downwards, so the cosine is subtracted. For a width and height of 151, 0
    // degrees at radius 40 gives (76, 36), rounded from 75.5 and 35.5.
    return QPoint(int(std::lround(menu.width() / 2.0 + radius * std::sin(angle))),
                  int(std::lround(menu.height() / 2.0 - radius * std::cos(angle))));
}

} // namespace

class TestQtPieMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_parent;
    std::unique_ptr<ItemReceiver> m_receiver;
    // Owned by m_parent as its child, so the pointer is valid only between init and cleanup.
    QtPieMenu *m_menu = nullptr;

private slots:
    // Six items with the radii the report list uses.
    void init()
    {
        m_parent = std::make_unique<QWidget>();
        m_receiver = std::make_unique<ItemReceiver>();
        m_menu = new QtPieMenu(QString(), m_parent.get());
        m_menu->setInnerRadius(10);
        m_menu->setOuterRadius(75);
        const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow};
        const char *const members[] = {SLOT(first()), SLOT(second()), SLOT(third()),
                                     SLOT(fourth()), SLOT(fifth()), SLOT(sixth())};
        // insertItem returns the new item's index, counted from 0; the tests rely on these
        // numbers.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m_menu->insertItem(square(colours[i]), m_receiver.get(), members[i]), i);
        m_parent->show();
    }

    void cleanup()
    {
        // The menu goes with its parent, before the receiver its items refer to.
        m_parent.reset();
        m_receiver.reset();
    }

    void hiddenUntilPopup()
    {
        QVERIFY(m_menu->isHidden());
        QCOMPARE(m_menu->count(), 6);
        QVERIFY(m_menu->isWindow());
        // Twice the outer radius of 75 and one pixel for the centre make 151.
        QCOMPARE(m_menu->size(), QSize(151, 151));

        m_menu->popup(QPoint(400, 300));
        QVERIFY(m_menu->isVisible());
        QCOMPARE(m_menu->geometry().center(), QPoint(400, 300));
    }

    // Sectors in insertion order clockwise from the top; nothing in the centre or beyond the rim.
    void sectorsFromTheTopClockwise_data()
    {
        QTest::addColumn<qreal>("degrees");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("item");
        // Six items give 60 degrees each, with the first sector centred on the top. It spans 330
        // to 30 degrees, so 355 still hits item 0, while 95 is just past the border at 90 and hits
        // item 2.
        QTest::newRow("top") << 0.0 << 40.0 << 0;
        QTest::newRow("just left of the top") << 355.0 << 40.0 << 0;
        QTest::newRow("upper right") << 60.0 << 40.0 << 1;
        QTest::newRow("right, below the border") << 95.0 << 70.0 << 2;
        QTest::newRow("bottom") << 180.0 << 40.0 << 3;
        // Radius 12 here and 73 in the next row lie just inside the ring from 10 to 75.
        QTest::newRow("lower left") << 240.0 << 12.0 << 4;
        QTest::newRow("upper left") << 300.0 << 73.0 << 5;
        QTest::newRow("centre") << 0.0 << 0.0 << -1;
        QTest::newRow("inside the inner radius") << 60.0 << 8.0 << -1;
        // This point is about 71 pixels from the centre on each axis, inside the square window but
        // outside the circle.
        QTest::newRow("corner, beyond the rim") << 45.0 << 100.0 << -1;
    }

    void sectorsFromTheTopClockwise()
    {
        QFETCH(qreal, degrees);
        QFETCH(qreal, radius);
        QFETCH(int, item);
        QCOMPARE(m_menu->itemAt(polar(*m_menu, degrees, radius)), item);
    }

    void clickOnAnEnabledSectorCallsItsSlotAndCloses()
    {
        m_menu->popup(QPoint(300, 300));
        QTest::mouseClick(m_menu, Qt::LeftButton, Qt::NoModifier, polar(*m_menu, 120, 40));
        QCOMPARE(m_receiver->calls, QStringList{"third"});
        QVERIFY(m_menu->isHidden());
    }

    void disabledSectorIsInert()
    {
        m_menu->setItemEnabled(4, false);
        QVERIFY(!m_menu->isItemEnabled(4));
        QVERIFY(m_menu->isItemEnabled(3));
        m_menu->popup(QPoint(300, 300));

        // 240 degrees is the middle of item 4. Neither the click nor the direct call may run its
        // slot, and the menu stays open.
        QTest::mouseClick(m_menu, Qt::LeftButton, Qt::NoModifier, polar(*m_menu, 240, 40));
        m_menu->activateItem(4);
        QVERIFY(m_receiver->calls.isEmpty());
        QVERIFY(m_menu->isVisible());

        m_menu->setItemEnabled(4, true);
        m_menu->activateItem(4);
        QCOMPARE(m_receiver->calls, QStringList{"fifth"});
    }

    // The release of the press that opened the menu lands in the centre; a click beyond the ring closes it.
    void centreKeepsTheMenuOpenOutsideClosesIt()
    {
        m_menu->popup(QPoint(300, 300));
        QTest::mouseRelease(m_menu, Qt::RightButton, Qt::NoModifier, polar(*m_menu, 0, 0));
        QVERIFY(m_menu->isVisible());
        // The corner at (2, 2) is over 100 pixels from the centre, well beyond the rim.
        QTest::mouseClick(m_menu, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(m_menu->isHidden());
        QVERIFY(m_receiver->calls.isEmpty());

        m_menu->popup(QPoint(300, 300));
        QTest::keyClick(m_menu, Qt::Key_Escape);
        QVERIFY(m_menu->isHidden());
        QVERIFY(m_receiver->calls.isEmpty());
    }

    void itemsOutOfRangeOrWithoutReceiverDoNothing()
    {
        m_menu->activateItem(-1);
        // With six items, 6 is the first index out of range.
        m_menu->activateItem(6);
        m_menu->setItemEnabled(9, false);
        QVERIFY(!m_menu->isItemEnabled(9));
        QVERIFY(m_menu->itemIcon(9).isNull());
        QVERIFY(!m_menu->itemIcon(0).isNull());

        // The expected warning has to be announced before it is caused; the test fails if it never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no method .*missing"));
        m_menu->insertItem(QIcon(), m_receiver.get(), SLOT(missing()));
        // Index 6 exists now, but its slot does not, so activating it must do nothing.
        m_menu->activateItem(6);

        // The receiver is destroyed while the items still refer to it; activating one must then be
        // harmless.
        m_receiver.reset();
        m_menu->activateItem(0);
        QVERIFY(m_menu->isHidden());
    }

    // Each icon in the middle of its sector; a disabled one greyed.
    void paintsTheIconsInTheirSectors()
    {
        m_menu->setItemEnabled(1, false);
        m_menu->popup(QPoint(300, 300));
        const QImage image = m_menu->grab().toImage();
        // Radius 42 is about halfway between 10 and 75, where the icons are centred.
        QCOMPARE(image.pixelColor(polar(*m_menu, 0, 42)), QColor(Qt::red));
        QCOMPARE(image.pixelColor(polar(*m_menu, 180, 42)), QColor(Qt::cyan));
        // The exact grey is left open; the disabled icon just must not keep its full green.
        QVERIFY(image.pixelColor(polar(*m_menu, 60, 42)) != QColor(Qt::green));
    }
};

WL_TEST_MAIN(TestQtPieMenu)
#include "tst_qtpiemenu.moc"
