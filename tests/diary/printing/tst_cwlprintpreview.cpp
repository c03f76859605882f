/*
 * Tests the print preview in two ways: through a whole job of SamplePrintout, whose dialog a
 * script answers, and directly on CWlPrintPreview with picture files made here. In a job,
 * recordPreview() notes files, sizes and page numbers in a PreviewRun while the dialog is up,
 * because the files are gone afterwards; the checks follow once the job is over. The tests share
 * one project and a fixed desktop size, both set up in initTestCase().
 */
#include "diary/document/helpers.h"
#include "diary/printing/cwlprintpreview.h"
#include "platform/system/privatetempfolder.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/printing/sampleprintout.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

using platform::system::PrivateTempFolder;

namespace {

QString pageNumber(QDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("pageNumber"))->text();
}

// Sorted by name, which is also the page order because the numbers in the names are padded with
// zeros.
QStringList pictureFiles()
{
    return QDir(PrivateTempFolder::path()).entryList({QStringLiteral("picture_*.jpeg")}, QDir::Files, QDir::Name);
}

// What a preview run saw while its dialog was up.
struct PreviewRun {
    QString dialogClass;
    QString title;
    QStringList files;
    QVector<QSize> sizes;
    QStringList pageNumbers; // shown, after next() twice, after previous()
};

// Answers the preview dialog: records its pictures and pages through them.
tests::ScriptedDialogs::DialogScript recordPreview(PreviewRun *run)
{
    // The script keeps only the pointer and runs later, during the job, so the PreviewRun has to
    // outlive the printout. The tests therefore declare it first.
    return [run](QDialog *dialog) {
        run->dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        run->title = dialog->windowTitle();
        run->files = pictureFiles();
        // The sizes have to be read inside the script: after the job the files no longer exist.
        for (const QString &file : qAsConst(run->files))
            run->sizes << QImageReader(QDir(PrivateTempFolder::path()).filePath(file)).size();
        // The page number is filled in on showing; before that the label reads "Seite 0/0".
        dialog->show();
        run->pageNumbers << pageNumber(dialog);
        auto *preview = qobject_cast<CWlPrintPreview *>(dialog);
        // Two steps forward and one back show the wrap-around: with 2 pages the numbers are 1, 1,
        // 2, with 4 pages 1, 3, 2.
        preview->next();
        preview->next();
        run->pageNumbers << pageNumber(dialog);
        preview->previous();
        run->pageNumbers << pageNumber(dialog);
        return int(QDialog::Accepted);
    };
}

} // namespace

class TestCWlPrintPreview : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;

    // Picture files of the given sizes.
    QStringList pictures(const QTemporaryDir &folder, const QVector<QSize> &sizes)
    {
        QStringList files;
        for (int i = 0; i < sizes.size(); ++i) {
            files << folder.filePath(QStringLiteral("seite%1.png").arg(i + 1));
            // The red part sets the pages apart and stays a valid colour value for up to seven
            // pictures (40 * 6 = 240).
            filledImage(sizes.at(i), QColor(40 * i, 100, 200)).save(files.last());
        }
        return files;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        // Fixes the desktop size, so that the size of the dialog does not depend on the machine:
        // 70 % of 1000 x 800 is 700 x 560.
        overrideDesktopAvailableSize(QSize(1000, 800));
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        m_project->setProjectRow({{"headline_left", QStringLiteral("Vorschau")}});
    }

    void cleanupTestCase()
    {
        m_project.reset();
    }

    void previewShowsThePagesAndRemovesThem()
    {
        tests::ScriptedDialogs dialogs;
        PreviewRun run;
        dialogs.answerDialog(recordPreview(&run));
        SamplePrintout printout;
        QVERIFY(printout.begin(CWlPrintout::PreviewOutput, QString(), false));
        QVERIFY(printout.previewImage.width() <= 2480);
        // 11811 dots per metre are 300 dots per inch; at that resolution 2480 pixels are about 210
        // mm.
        QCOMPARE(printout.previewImage.dotsPerMeterX(), 11811);
        QVERIFY(printout.paint({2}));
        const QSize page = printout.previewImage.size();
        const QRect paper = printout.paperRect;
        printout.finish();

        QCOMPARE(run.dialogClass, QStringLiteral("CWlPrintPreview"));
        QCOMPARE(run.title, QStringLiteral("Druck-Ansicht"));
        QVERIFY(PrivateTempFolder::path().startsWith(QDir::tempPath() + QLatin1Char('/')));
        QCOMPARE(run.files, (QStringList{"picture_0001.jpeg", "picture_0002.jpeg"}));
        // 1024 pixels for the page picture, and the paper's border around it at the same scale.
        const double factor = 1024.0 / page.width();
        // The page height is rounded and the borders are cut to whole pixels, each by itself. With
        // a page 2048 wide on a paper 2148 wide, the factor is 0.5 and the sheet 1024 + 50 = 1074
        // wide. Scaling the paper in one step could differ by a pixel.
        const QSize sheet(1024 + int((paper.width() - page.width()) * factor),
                          qRound(page.height() * factor) + int((paper.height() - page.height()) * factor));
        QVERIFY(sheet.width() > 1024);
        QCOMPARE(run.sizes, (QVector<QSize>{sheet, sheet}));
        QCOMPARE(run.pageNumbers, (QStringList{"Seite 1/2", "Seite 1/2", "Seite 2/2"}));
        QVERIFY(pictureFiles().isEmpty());
    }

    // A job whose parts number their pages from 1 again keeps every page.
    void restartedPageNumbersKeepEveryPage()
    {
        tests::ScriptedDialogs dialogs;
        PreviewRun run;
        dialogs.answerDialog(recordPreview(&run));
        {
            // There is no finish() here: the printout going out of scope has to end the job, and
            // the checks below depend on that.
            SamplePrintout printout;
            QVERIFY(printout.begin(CWlPrintout::PreviewOutput, QString(), false));
            QVERIFY(printout.paint({2, 2}));
        }
        // Two parts of 2 pages give four files numbered through. Names taken from the page number
        // of each part would let the second part overwrite 0001 and 0002.
        QCOMPARE(run.files, (QStringList{"picture_0001.jpeg", "picture_0002.jpeg", "picture_0003.jpeg",
                                         "picture_0004.jpeg"}));
        QCOMPARE(run.pageNumbers, (QStringList{"Seite 1/4", "Seite 3/4", "Seite 2/4"}));
        QVERIFY(pictureFiles().isEmpty());
    }

    void buttonsPageAndTheWidthFollowsTheDialog()
    {
        QTemporaryDir folder;
        const QStringList files = pictures(folder, {QSize(400, 566), QSize(400, 566), QSize(400, 566)});
        {
            // The inner block destroys the preview before the check at the end that its picture
            // files are removed.
            CWlPrintPreview preview(nullptr, files);
            // The paging buttons have no text to search for, so the buttons are told apart by
            // their order: back, forward, close.
            const QList<QPushButton *> buttons = preview.findChildren<QPushButton *>();
            QCOMPARE(buttons.size(), 3);
            QCOMPARE(pageNumber(&preview), QStringLiteral("Seite 0/0"));
            preview.show();
            // 70 % of the desktop; the window it belongs to places it.
            QCOMPARE(preview.size(), QSize(700, 560));
            QCOMPARE(pageNumber(&preview), QStringLiteral("Seite 1/3"));
            QPushButton *right = buttons.at(1);
            QPushButton *left = buttons.at(0);
            QVERIFY(left->isFlat() && left->text().isEmpty());
            QCOMPARE(left->size(), right->iconSize() + QSize(4, 4));
            // The third click goes from the last page to the first, and the single click back
            // after the loop goes from the first to the last.
            for (const QString &expected : {"Seite 2/3", "Seite 3/3", "Seite 1/3"}) {
                right->click();
                QCOMPARE(pageNumber(&preview), expected);
            }
            left->click();
            QCOMPARE(pageNumber(&preview), QStringLiteral("Seite 3/3"));

            const auto *area = preview.findChild<QScrollArea *>();
            preview.resize(900, 700);
            // Fetched only after the resize, because the picture is scaled again to the new width
            // and the label then holds another pixmap.
            const QPixmap *shown = qobject_cast<QLabel *>(area->widget())->pixmap();
            QCOMPARE(shown->width(), area->width() - 32);

            buttons.at(2)->click();
            QCOMPARE(preview.result(), int(QDialog::Accepted));
        }
        for (const QString &file : files)
            QVERIFY(!QFileInfo::exists(file));
    }

    // With an empty list, next() and previous() have to cope with a page count of 0, and the
    // scroll area gets no widget at all.
    void withoutPagesNothingPages()
    {
        CWlPrintPreview preview(nullptr, {});
        preview.show();
        preview.next();
        preview.previous();
        QCOMPARE(pageNumber(&preview), QStringLiteral("Seite 0/0"));
        QVERIFY(!preview.findChild<QScrollArea *>()->widget());
    }
};

WL_TEST_MAIN(TestCWlPrintPreview)
#include "tst_cwlprintpreview.moc"
