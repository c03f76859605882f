/*
 * Two recorded pages are written to a temporary folder once, and their paths are handed to a new
 * preview widget in each test. What the widget shows is read back in two ways: the text of its
 * page label and the colours of two sampled points on the sheet. Buttons, label and sheet are
 * looked up as children of the widget, mostly by object name, so those names are part of what the
 * tests rely on.
 */
#include "diary/printing/vlxprintpreviewa4pagewidget.h"
#include "diary/printing/vlxprintpreviewwidget.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

namespace {

// A page as the print engine records it, in hundredths of a millimetre on A4, one rectangle filled.
QString recordedPage(const QTemporaryDir &folder, const QString &name, const QRect &rect, const QColor &colour)
{
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(rect, colour);
    // The recording has to be closed before the save, because QPicture refuses to save while a
    // painter is still active on it.
    painter.end();
    const QString path = folder.filePath(name);
    picture.save(path);
    return path;
}

// The halves meet at x = 10500 without overlapping, and 10500 + 10500 = 21000 is the A4 width of
// 210 mm. On the 630 pixel wide sheet the border between them lies at 10500 * 630 / 21000 = 315.
const QRect RightHalf(10500, 0, 10500, 29700);
const QRect LeftHalf(0, 0, 10500, 29700);

} // namespace

class TestVLXPrintPreviewWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_redRight;
    QString m_blueLeft;
    std::unique_ptr<VLXPrintPreviewWidget> m_preview;

    QString pageLabel() const
    {
        return m_preview->findChild<QLabel *>(QStringLiteral("labelPage"))->text();
    }

    void click(const char *name)
    {
        m_preview->findChild<QPushButton *>(QLatin1String(name))->click();
    }

    VLXPrintPreviewA4PageWidget *sheet() const
    {
        return m_preview->findChild<VLXPrintPreviewA4PageWidget *>();
    }

    // The sheet's colours in the middle of its left and of its right half.
    QPair<QColor, QColor> sheetColours() const
    {
        // The halves are 315 pixels wide, so x = 157 and x = 472 (315 + 157) lie in their middles,
        // and y = 445 is half of the height of 891. Sampling far from the border at 315 keeps
        // rounding and smoothing at the edge out of the result.
        const QImage shown = sheet()->grab().toImage();
        return {shown.pixelColor(157, 445), shown.pixelColor(472, 445)};
    }

    using Colours = QPair<QColor, QColor>;
    const Colours RedRight{QColor(Qt::white), QColor(Qt::red)};
    const Colours BlueLeft{QColor(Qt::blue), QColor(Qt::white)};
    const Colours Blank{QColor(Qt::white), QColor(Qt::white)};

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_redRight = recordedPage(m_folder, QStringLiteral("seite1.pic"), RightHalf, Qt::red);
        m_blueLeft = recordedPage(m_folder, QStringLiteral("seite2.pic"), LeftHalf, Qt::blue);
    }

    void init()
    {
        m_preview = std::make_unique<VLXPrintPreviewWidget>();
        m_preview->show();
    }

    void cleanup()
    {
        m_preview.reset();
    }

    void startsBlankWithTheForm()
    {
        QCOMPARE(m_preview->objectName(), QStringLiteral("VLXPrintPreviewWidgetClass"));
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(m_preview->size(), QSize(800, 800));
        QCOMPARE(m_preview->minimumSize(), QSize(680, 600));
        for (const char *name : {"pushButtonPrev", "pushButtonNext"}) {
            auto *button = m_preview->findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(button->text().isEmpty());
            QVERIFY2(!button->icon().pixmap(16, 16).isNull(), name);
        }
        // The scroll area must not resize the sheet: the sample points in sheetColours() hold only
        // for a sheet of 630 x 891.
        auto *area = m_preview->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QCOMPARE(area->widget(), sheet());
        QVERIFY(!area->widgetResizable());

        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 0/0</b>"));
        click("pushButtonNext");
        click("pushButtonPrev");
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 0/0</b>"));
        QCOMPARE(sheetColours(), Blank);
        QCOMPARE(sheet()->size(), QSize(630, 891));
    }

    void pagesShowOneByOneAndStopAtTheEnds()
    {
        m_preview->setPages({m_redRight, m_blueLeft});
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 1/2</b>"));
        QCOMPARE(sheetColours(), RedRight);

        click("pushButtonNext");
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 2/2</b>"));
        QCOMPARE(sheetColours(), BlueLeft);
        click("pushButtonNext");
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 2/2</b>"));
        QCOMPARE(sheetColours(), BlueLeft);

        click("pushButtonPrev");
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 1/2</b>"));
        QCOMPARE(sheetColours(), RedRight);
        click("pushButtonPrev");
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 1/2</b>"));

        // A new list starts at its first page, and the files stay where they are.
        click("pushButtonNext");
        // The list is replaced while page 2 is showing, so a page index carried over would give
        // "2/3". It also begins with the other page, so a sheet that was not redrawn could be told
        // by its colour.
        m_preview->setPages({m_blueLeft, m_redRight, m_blueLeft});
        QCOMPARE(pageLabel(), QStringLiteral("<b>Seite 1/3</b>"));
        QCOMPARE(sheetColours(), BlueLeft);
        QVERIFY(QFile::exists(m_redRight));
        QCOMPARE(sheet()->size(), QSize(630, 891));
    }

    void listsWithoutAPageToShow_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("afterNext");

        // Qt Test calls this function after initTestCase() but before init(), so the folder and
        // m_redRight are ready here while m_preview is not yet built.
        const QString garbage = m_folder.filePath(QStringLiteral("kaputt.pic"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Seite");
        file.close();

        QTest::newRow("empty list") << QStringList() << "<b>Seite 0/0</b>" << "<b>Seite 0/0</b>";
        // A file that cannot be read still counts as a page: it gives a blank sheet labelled 1/2,
        // and Next goes on to 2/2.
        QTest::newRow("not a picture") << QStringList{garbage, m_redRight} << "<b>Seite 1/2</b>"
                                       << "<b>Seite 2/2</b>";
        QTest::newRow("missing file") << QStringList{m_folder.filePath(QStringLiteral("fehlt.pic"))}
                                      << "<b>Seite 1/1</b>" << "<b>Seite 1/1</b>";
    }

    void listsWithoutAPageToShow()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, label);
        QFETCH(QString, afterNext);
        // Page 2 is put on show first, so the blank sheet expected below proves that the old
        // drawing was cleared and the old position dropped.
        m_preview->setPages({m_redRight, m_blueLeft});
        click("pushButtonNext");

        m_preview->setPages(files);
        QCOMPARE(pageLabel(), label);
        QCOMPARE(sheetColours(), Blank);
        click("pushButtonNext");
        QCOMPARE(pageLabel(), afterNext);
    }
};

WL_TEST_MAIN(TestVLXPrintPreviewWidget)
#include "tst_vlxprintpreviewwidget.moc"
