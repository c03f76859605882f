/*
 * Checks that icons made from PNG files through the plugin cannot be told from those of Qt's own
 * QPixmapIconEngine. The tests build icons in pairs, one by way of the plugin and one with
 * qtIcon(), take both through the same additions and hand them to compareIcons(), which compares
 * sizes, pixmaps, painted images and streamed bytes. Some checks ask a fresh icon a single
 * question, because an earlier one may already have made it read its picture.
 */
#include "platform/ui/pngiconengineplugin.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtPlugin>

#include <memory>
#include <typeinfo>

#include <private/qicon_p.h>

Q_IMPORT_PLUGIN(PngIconEnginePlugin)

namespace {

const char Ring[] = ":/tests/pictures/ring.png";
const char Band[] = ":/tests/pictures/band.png";

// The icon Qt makes for a picture without the plugin.
QIcon qtIcon(const QString &file)
{
    // An icon that already has an engine keeps it in addFile(), so no plugin is looked up for the
    // file's suffix. The icon owns the engine.
    QIcon icon(new QPixmapIconEngine);
    icon.addFile(file);
    return icon;
}

QImage drawn(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // A margin of 3 pixels on each side shows painting outside the rectangle: a size of 24x24
    // gives an image of 30x30 with the icon at 3,3.
    QImage image(size + QSize(6, 6), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode, state);
    return image;
}

QByteArray streamed(const QIcon &icon)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // QIcon writes its engine's key before the engine's data, so equal bytes also need equal keys.
    stream << icon;
    return bytes;
}

void compareIcons(const QIcon &icon, const QIcon &expected, const QSize &size)
{
    QCOMPARE(icon.isNull(), expected.isNull());
    // Four modes in two states make eight rounds. The files here are mostly added for one of them,
    // so the others compare which picture each engine falls back to.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            QCOMPARE(icon.actualSize(size, mode, state), expected.actualSize(size, mode, state));
            QCOMPARE(icon.pixmap(size, mode, state).toImage(), expected.pixmap(size, mode, state).toImage());
            QCOMPARE(drawn(icon, size, mode, state), drawn(expected, size, mode, state));
        }
    }
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    QCOMPARE(streamed(icon), streamed(expected));
}

} // namespace

class TestPngIconEnginePlugin : public QObject
{
    Q_OBJECT

private slots:
    void pngIconsUseTheEngine()
    {
        // The engine made here only supplies the type to compare with, so the test need not name
        // the class.
        const std::unique_ptr<QIconEngine> engine(platform::ui::PngIconEnginePlugin().create());
        const QIconEngine *made = engine.get();
        QIcon icon(QString::fromLatin1(Ring));
        // data_ptr() with the private header is the way to the engine inside an icon. typeid of
        // the dereferenced pointer gives the type of the object, not QIconEngine.
        const QIconEngine *used = icon.data_ptr()->engine;
        QCOMPARE(typeid(*used), typeid(*made));
    }

    void iconsLookAsQtsOwn_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        for (const char *file : {Ring, Band}) {
            for (const QSize &size : {QSize(12, 12), QSize(20, 20), QSize(24, 24), QSize(48, 48), QSize(30, 16)})
                QTest::addRow("%s %dx%d", file, size.width(), size.height()) << QString::fromLatin1(file) << size;
        }
    }

    // Each check on a fresh icon: the first question is the one that reads the picture.
    void iconsLookAsQtsOwn()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        // compareIcons() starts with isNull() and actualSize(). The four checks after it start
        // with pixmap(), paint(), availableSizes() and streaming instead.
        compareIcons(QIcon(file), qtIcon(file), size);
        QCOMPARE(QIcon(file).pixmap(size).toImage(), qtIcon(file).pixmap(size).toImage());
        QCOMPARE(drawn(QIcon(file), size, QIcon::Disabled, QIcon::On),
                 drawn(qtIcon(file), size, QIcon::Disabled, QIcon::On));
        QCOMPARE(QIcon(file).availableSizes(), qtIcon(file).availableSizes());
        QCOMPARE(streamed(QIcon(file)), streamed(qtIcon(file)));
    }

    // Files added with the size asked for, with another one, and twice at one size, each as Qt's icons take them.
    void filesOfOneIconLookAsQtsOwn_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QSize>("secondSize");
        // The mode travels as an int and is cast back in the test.
        QTest::addColumn<int>("secondMode");
        QTest::newRow("its own size asked for") << QString::fromLatin1(Band) << QSize(20, 20) << int(QIcon::Normal);
        QTest::newRow("another size asked for") << QString::fromLatin1(Band) << QSize(32, 32) << int(QIcon::Normal);
        QTest::newRow("same size twice") << QString::fromLatin1(Ring) << QSize() << int(QIcon::Normal);
        QTest::newRow("same size, other mode") << QString::fromLatin1(Ring) << QSize() << int(QIcon::Disabled);
    }

    void filesOfOneIconLookAsQtsOwn()
    {
        QFETCH(QString, second);
        QFETCH(QSize, secondSize);
        QFETCH(int, secondMode);
        QIcon icon(QString::fromLatin1(Ring));
        QIcon expected = qtIcon(QString::fromLatin1(Ring));
        icon.addFile(second, secondSize, QIcon::Mode(secondMode));
        expected.addFile(second, secondSize, QIcon::Mode(secondMode));
        // One pair of icons serves the three sizes, so the later rounds ask icons that have
        // already answered.
        for (const QSize &size : {QSize(20, 20), QSize(24, 24), QSize(32, 32)})
            compareIcons(icon, expected, size);
    }

    void missingPicturesDrawNothing()
    {
        for (const QString &file : {QStringLiteral(":/tests/pictures/none.png"), QStringLiteral("/nicht/da.png")}) {
            QVERIFY(QIcon(file).pixmap(24).isNull());
            compareIcons(QIcon(file), qtIcon(file), QSize(24, 24));
        }
    }

    // A file on disk may change after the icon was made: the icon shows it as it was then.
    void filesOnDiskAreReadAtOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ring.png"));
        QVERIFY(QFile::copy(QString::fromLatin1(Ring), path));
        const QIcon icon(path);
        const QIcon expected = qtIcon(path);
        // QFile::copy() does not overwrite, so the old file has to go first. Both icons are made
        // before this point, from the ring.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(QString::fromLatin1(Band), path));
        compareIcons(icon, expected, QSize(24, 24));
    }

    // Pictures and files added later, also to a copy, come after the waiting ones, as in Qt's own icons.
    void laterAdditionsKeepTheirOrder()
    {
        // Scaled to the size compared below, so that the added picture fits the request exactly.
        const QPixmap band = QPixmap(QString::fromLatin1(Band)).scaled(24, 24);
        QIcon icon(QString::fromLatin1(Ring));
        QIcon expected = qtIcon(QString::fromLatin1(Ring));
        icon.addPixmap(band, QIcon::Normal, QIcon::Off);
        expected.addPixmap(band, QIcon::Normal, QIcon::Off);
        compareIcons(icon, expected, QSize(24, 24));

        QIcon withFiles(QString::fromLatin1(Band));
        QIcon expectedWithFiles = qtIcon(QString::fromLatin1(Band));
        // Copies of a QIcon share their engine until one is changed. The addition must reach the
        // copy and leave the first icon as it was, which the last two comparisons check.
        QIcon copy = withFiles;
        QIcon expectedCopy = expectedWithFiles;
        copy.addFile(QString::fromLatin1(Ring), QSize(), QIcon::Active, QIcon::On);
        expectedCopy.addFile(QString::fromLatin1(Ring), QSize(), QIcon::Active, QIcon::On);
        compareIcons(copy, expectedCopy, QSize(24, 24));
        compareIcons(withFiles, expectedWithFiles, QSize(24, 24));
    }
};

WL_TEST_MAIN(TestPngIconEnginePlugin)
#include "tst_pngiconengineplugin.moc"
