/*
 * Drives the photo window of a diary report the way a user does, with real clicks and keys, and
 * checks what ends up in the entry_photo and image tables, in the window's table and on printed
 * pages. Each test gets its own project file from init(); most fill report 1 with addPhotos() and
 * then let window() build and show the widget. File choices and message boxes are answered by a
 * ScriptedDialogs object, which also records what was asked. Its answers must be queued before the
 * click that needs them, because a click runs the window's code before it returns. Application
 * settings and documentModified outlive a single test, so init() resets both.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxentrywidget.h"
#include "diary/editor/vlxtableview.h"
#include "diary/report/cwlprintoutreport.h"
#include "diary/sync/vlximagemanagerwidget.h"
#include "platform/files/deferredsidefiles.h"
#include "platform/ui/waitbox.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/picturebombs.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/sync/photofiles.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"
#include "tests/support/waitboxhand.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>

#include <memory>
#include <utility>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// A fixed modification time for the written pictures. A photo without a capture time gets its date
// from the file, so the tests can expect 4 March 2021.
const QDateTime FileTime(QDate(2021, 3, 4), QTime(10, 0));

// Finds the table by its object name and gives null if the window has no such child.
// construction() checks for that; the other tests use the result directly.
VLXTableView *table(QWidget *window)
{
    return window->findChild<VLXTableView *>(QStringLiteral("tableViewImages"));
}

// QVERIFY2 leaves this helper only, not the test that called it: a missing button is recorded as a
// failure, and the calling test goes on to its next line.
void click(QWidget *window, const char *button)
{
    auto *pressed = window->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY2(pressed, button);
    pressed->click();
}

// The captions of the photos of report 1 of a category, by "pos".
QStringList storedCaptions(int category = 1)
{
    QStringList captions;
    // Sorting by pos makes a comparison with the expected list check the order of the photos as
    // well as their names.
    for (const QVariant &caption : queryColumn(
             QStringLiteral("SELECT caption FROM entry_photo WHERE entry_id = 1 AND type = %1 ORDER BY pos")
                 .arg(category)))
        captions << caption.toString();
    return captions;
}

// Complements storedCaptions(), which cannot show gaps: photos at positions 1 and 3 give the same
// captions in the same order as photos at 1 and 2. Comparing the positions themselves finds that
// the rows were not renumbered.
QVariantList storedPositions()
{
    return queryColumn(QStringLiteral("SELECT pos FROM entry_photo WHERE entry_id = 1 AND type = 1 ORDER BY pos"));
}

// The captions the window's table shows, top to bottom.
QStringList shownCaptions(QWidget *window)
{
    QStringList captions;
    // The model is null while the window has no report, and the loop then leaves the list empty.
    // An empty result therefore does not tell "no photos" from "no model"; tests that need the
    // difference look at model() themselves.
    const QAbstractItemModel *model = table(window)->model();
    for (int row = 0; model && row < model->rowCount(); ++row)
        captions << model->index(row, table(window)->fieldIndex("caption")).data().toString();
    return captions;
}

// Which quarter of the picture is dark, from the grey at the middle of each quarter.
QString darkQuarter(const QImage &picture)
{
    QStringList dark;
    for (const auto &quarter : {std::make_pair(QPointF(0.25, 0.25), "top left"),
                                std::make_pair(QPointF(0.75, 0.25), "top right"),
                                std::make_pair(QPointF(0.25, 0.75), "bottom left"),
                                std::make_pair(QPointF(0.75, 0.75), "bottom right")}) {
        // In a picture of 600 x 450 the four points are (150, 112), (450, 112), (150, 337) and
        // (450, 337), far from the edges between the quarters, where scaling and compression blur
        // the colours.
        const QPoint middle(int(picture.width() * quarter.first.x()), int(picture.height() * quarter.first.y()));
        // The dark quarter is painted black and the rest with grey 150, so a limit of 80 leaves
        // room on both sides for the changes JPEG compression makes.
        if (qGray(picture.pixel(middle)) < 80)
            dark << QLatin1String(quarter.second);
    }
    // All dark quarters are joined, so a comparison with "top left" also fails when a second
    // quarter is dark, as in "top left,bottom left".
    return dark.join(QLatin1Char(','));
}

// The photo on a printed page: the box of the picture's mid grey, which neither the white paper nor the black
// of texts and lines has.
QImage printedPhoto(const QImage &page)
{
    // Starts as a null rectangle; uniting that with the first matching pixel gives just the pixel,
    // and each further match widens the box.
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The pictures looked for are painted with grey 150, so 121 to 179 catches them even
            // after scaling. Their black quarter does not match, yet it lies within the box: with
            // the top left dark, the top right quarter sets the upper and right edges and the
            // bottom left one the lower and left edges.
            const int grey = qGray(page.pixel(x, y));
            if (grey > 120 && grey < 180)
                box |= QRect(x, y, 1, 1);
        }
    }
    // A page without any matching pixel gives a null image, which the caller has to check before
    // it measures anything.
    return box.isEmpty() ? QImage() : page.copy(box);
}

} // namespace

// Qt Test calls initTestCase() once, and then init(), the test and cleanup() for each test, or for
// each data row where a slot of the same name with "_data" supplies rows. Tests share the folder
// m_folder but not the document, so a test may rely on no rows or windows of another one, while
// file names written by an earlier test can still be there.
class TestVLXImageManagerWidget : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, deleted with its contents when the object is destroyed. It is
    // declared before m_document and so outlives it.
    QTemporaryDir m_folder;
    // Exists from init() to cleanup(). The windows get it as a bare pointer, so they must be gone
    // before it is; as locals of the tests they are.
    std::unique_ptr<VLXDocument> m_document;

    // The name has to be relative: QTemporaryDir::filePath() returns an empty string for an
    // absolute path.
    QString path(const QString &name) const { return m_folder.filePath(name); }

    // A JPEG written into the test's folder, with a capture text when one is given, modified in 2021.
    QString jpeg(const QString &name, const QByteArray &captureText = QByteArray())
    {
        // Returns the absolute path, or an empty string when writing or dating the file failed.
        // The name may contain a folder, as in "Baustelle Süd/IMG_0002.jpg", which is created
        // first. The modification time is set last because writing the file would change it again.
        const QString file = path(name);
        QDir().mkpath(QFileInfo(file).path());
        if (!photofiles::writeJpeg(file, photofiles::picture(80, 60), captureText)
            || !photofiles::setModified(file, FileTime))
            return QString();
        return file;
    }

    // Photos of report 1 in category 1, ids from 1 on, each with its own picture.
    void addPhotos(const QStringList &captions)
    {
        // Ids and positions both count from 1: {"Eins", "Zwei"} becomes ids 1 and 2 at positions 1
        // and 2. A second call in the same test would start at 1 again, so give all captions in
        // one call. The rows are written straight into the table, so a window made afterwards
        // finds them there.
        QVector<QVariantList> rows;
        for (int i = 0; i < captions.size(); ++i) {
            // The caption doubles as the file name, so captions must be usable as names and differ
            // from each other if the files are to differ.
            const int image = m_document->createImage(jpeg(captions.at(i) + ".jpg"));
            rows << QVariantList{i + 1, 1, i + 1, 1, image, captions.at(i), "", "2024-05-06"};
        }
        projectfixture::insertRows(m_document.get(), "entry_photo",
                                   {"id", "entry_id", "pos", "type", "photo_image_id", "caption", "comment", "date"},
                                   rows);
    }

    // A window of category 1 on report 1, shown.
    std::unique_ptr<VLXImageManagerWidget> window(int category = 1)
    {
        // Takes the steps in the order the window needs them: first the document, then row 0 of
        // the editor, which is the report with id 1 that addPhotos() writes to, then show(). The
        // caller owns the window, and its end of scope destroys it before cleanup() closes the
        // document.
        auto made = std::make_unique<VLXImageManagerWidget>(category);
        made->slotDocumentOpened(m_document.get());
        made->slot_entryWidget_currentRowChanged(0);
        made->show();
        return made;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QVERIFY(m_folder.isValid());
    }

    void init()
    {
        // Folders and column widths that one test has stored would otherwise be found by the next
        // one.
        QSettings().clear();
        // The test name and the data row's tag make the file name unique, so each row works on a
        // project file of its own. Without a data row the tag is null and adds nothing.
        const QString name = QString::fromLatin1(QTest::currentTestFunction()) + QTest::currentDataTag() + ".wl2";
        const QString file = projectfixture::savedNewDocument(m_folder.filePath(name));
        QVERIFY(!file.isEmpty());
        m_document = std::make_unique<VLXDocument>();
        QVERIFY(m_document->openDocument(file));
        // Whatever opening the document did to the flag, the tests start with an unmarked
        // document.
        documentModified = false;
    }

    void cleanup()
    {
        // Qt Test calls this after a failed test too. The document is closed while the object
        // still exists and only then deleted.
        m_document->closeDocument();
        m_document.reset();
    }

    void construction()
    {
        // Built without a document or a report, which is why the window is expected to be disabled
        // further down.
        VLXImageManagerWidget photos(2);
        QCOMPARE(photos.windowTitle(), QStringLiteral("Fotos"));
        QCOMPARE(photos.size(), QSize(918, 542));
        // Its layout, the preview with its hint among it, decides how small it gets.
        QCOMPARE(photos.minimumSize(), QSize(0, 0));
        QCOMPARE(photos.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                           | Qt::WindowMaximizeButtonHint);
        QVERIFY(!photos.isEnabled());
        // Object names paired with the German texts on the buttons. The other tests press the
        // buttons by these object names, so renaming one breaks them through click().
        const QVector<QPair<const char *, QString>> buttons = {{"toolButtonRemoveImages", "Bilder entfernen"},
                                                               {"toolButtonRemoveAll", "Alle Bilder entfernen"},
                                                               {"toolButtonAddFolder", "Ordner hinzufügen"},
                                                               {"toolButtonAddImages", "Bilder hinzufügen"},
                                                               {"pushButtonEinstellungen", "Foto Einstellungen"},
                                                               {"pushButtonOk", "OK"}};
        for (const auto &button : buttons) {
            auto *found = photos.findChild<QAbstractButton *>(QLatin1String(button.first));
            QVERIFY2(found, button.first);
            QCOMPARE(found->text(), button.second);
        }
        VLXTableView *view = table(&photos);
        QVERIFY(view);
        // Captions and comments are edited in place, and rows are moved by dragging, so the table
        // needs edit triggers as well as dragging and dropping. Whole rows are selected because
        // removal works on photos, not on cells.
        QCOMPARE(view->editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                           | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        QVERIFY(view->dragEnabled());
        QVERIFY(view->acceptDrops());
        QVERIFY(view->showDropIndicator());
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        // The table's own add, remove and enlarge buttons are hidden.
        for (QToolButton *own : view->findChildren<QToolButton *>())
            QVERIFY(own->isHidden());
        auto *preview = photos.findChild<QGraphicsView *>(QStringLiteral("graphicsViewImage"));
        QVERIFY(preview && preview->scene());
        auto *hint = preview->findChild<QLabel *>();
        QVERIFY(hint);
        // The line breaks are part of the comparison, and so is the blank before "und".
        QCOMPARE(hint->text(), QStringLiteral("Die Reihenfolge der Fotos\nlässt sich per Drag & Drop ändern,\nindem "
                                              "Sie den Eintrag in der Liste\nmit der Maus anklicken\n und an die "
                                              "gewünschte Stelle ziehen."));
    }

    // The windows follow the editor's report while hidden, each with its category, without marking the document.
    // Shown windows follow the editor's report. A hidden one reads no photos; shown, it has those of the report
    // the editor shows by then.
    void windowsFollowTheEditorsReport()
    {
        // Three reports, so the editor's rows 0, 1 and 2 stand for the reports with ids 1, 2 and
        // 3. Report 3 gets no photos.
        projectfixture::setReports(m_document.get(), {{"001"}, {"002"}, {"003"}});
        // In each row the second value is the report, the third the position and the fourth the
        // category. "Rohbau Nord" is written first but has position 2, so a window that ignored
        // pos would show the two photos of category 1 in the wrong order.
        projectfixture::insertRows(
            m_document.get(), "entry_photo", {"id", "entry_id", "pos", "type", "caption", "comment", "date"},
            {{1, 2, 2, 1, "Rohbau Nord", "", "2024-05-06"}, {2, 2, 1, 1, "Rohbau Süd", "", "2024-05-06"},
             {3, 2, 1, 2, "Riss", "", "2024-05-06"}, {4, 1, 1, 3, "Bagger fehlt", "", "2024-05-06"},
             {5, 2, 1, 3, "Gerüst", "", "2024-05-06"}});
        VLXEntryWidget editor;
        // Shared pointers, because the elements of a QVector must be copyable and neither a widget
        // nor a unique_ptr is.
        QVector<std::shared_ptr<VLXImageManagerWidget>> windows;
        for (int category = 1; category <= 3; ++category) {
            windows << std::make_shared<VLXImageManagerWidget>(category);
            // The editor has no document in this test. It only lends its signal, which the test
            // emits by hand with the row it wants.
            connect(&editor, &VLXEntryWidget::currentRowChanged, windows.last().get(),
                    &VLXImageManagerWidget::slot_entryWidget_currentRowChanged);
            windows.last()->slotDocumentOpened(m_document.get());
            windows.last()->show();
        }
        const QVector<QStringList> expected = {{"Rohbau Süd", "Rohbau Nord"}, {"Riss"}, {"Gerüst"}};
        // The rows written for the test marked it.
        documentModified = false;
        // Row 1 is report 2, the one report with photos in all three categories, so each window
        // has something to show.
        emit editor.currentRowChanged(1);
        for (int i = 0; i < 3; ++i) {
            VLXImageManagerWidget *photos = windows.at(i).get();
            QVERIFY(photos->isEnabled());
            QCOMPARE(shownCaptions(photos), expected.at(i));
            // Collects the headers of the columns left visible, in model order. The columns that
            // hold ids and positions must not appear among them.
            QStringList visible;
            VLXTableView *view = table(photos);
            for (int column = 0; column < view->model()->columnCount(); ++column) {
                if (!view->isColumnHidden(column))
                    visible << view->model()->headerData(column, Qt::Horizontal).toString();
            }
            QCOMPARE(visible, QStringList({"Titel", "Kommentar", "Firma", "Datum"}));
        }
        QVERIFY(!documentModified);

        // Report 1 has a single photo, in category 3, so the third window changes to it and the
        // first one becomes empty.
        emit editor.currentRowChanged(0);
        QCOMPARE(shownCaptions(windows.at(2).get()), QStringList({"Bagger fehlt"}));
        QCOMPARE(shownCaptions(windows.at(0).get()), QStringList());
        QVERIFY(!documentModified);

        for (const auto &photos : windows)
            photos->hide();
        // The context object of the connection: when it is destroyed at the end of this function
        // the connection goes with it. The document lives on until cleanup() and could otherwise
        // call the lambda after "made" is gone.
        QObject watch;
        int made = 0;
        connect(m_document.get(), &VLXDocument::entryModelMade, &watch, [&made] { ++made; });
        // With all three windows hidden, a change of report must not make the document build a
        // single model.
        emit editor.currentRowChanged(2);
        QCOMPARE(made, 0);
        // Also sent while the windows are hidden. Of the three reports only report 2 has a photo
        // in category 2, so finding "Riss" after show() proves that the window took the latest row
        // and not row 0, which it showed before it was hidden.
        emit editor.currentRowChanged(1);
        VLXImageManagerWidget *defects = windows.at(1).get();
        defects->show();
        QVERIFY(defects->isEnabled());
        QCOMPARE(shownCaptions(defects), QStringList({"Riss"}));
        QVERIFY(!documentModified);

        // Row -1 means no report: the windows are disabled and let go of their models.
        emit editor.currentRowChanged(-1);
        for (const auto &photos : windows) {
            QVERIFY(!photos->isEnabled());
            QVERIFY(!table(photos.get())->model());
        }
        // A closed document leaves the windows empty; the editor's rows then mean nothing to them.
        for (const auto &photos : windows)
            photos->slotDocumentClosed(m_document.get());
        // The document itself is still open here, so only the windows' own handling of
        // slotDocumentClosed() can keep them from loading report 1.
        emit editor.currentRowChanged(0);
        QVERIFY(!table(windows.first().get())->model());
    }

    void addImagesTakesNamesAndCaptureDates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("captureText");   // empty: no EXIF
        QTest::addColumn<QDate>("date");
        // EXIF writes dates with colons. The date must come out as 1 July 2019 and not as the
        // file's date in 2021, which shows that the capture time goes first.
        QTest::newRow("EXIF capture time") << "IMG_0001.jpg" << QByteArray("2019:07:01 06:45:00") << QDate(2019, 7, 1);
        QTest::newRow("folder with umlaut") << "Baustelle Süd/IMG_0002.jpg" << QByteArray("2019:07:01 06:45:00")
                                            << QDate(2019, 7, 1);
        QTest::newRow("JPEG without EXIF") << "IMG_0003.jpg" << QByteArray() << FileTime.date();
        // With no capture text, the file's modification date is expected, for a JPEG as well as
        // for a PNG.
        QTest::newRow("PNG") << "plan.png" << QByteArray() << FileTime.date();
    }

    void addImagesTakesNamesAndCaptureDates()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, captureText);
        QFETCH(QDate, date);
        // A photo already there makes the new one the second: position 2 in the database, row 1 in
        // the table.
        addPhotos({"Bestand"});
        QString picture = path(file);
        // jpeg() writes JPEG files only, so the PNG is saved here and given the same modification
        // time.
        if (file.endsWith(".png")) {
            QVERIFY(photofiles::picture(80, 60).save(picture, "PNG"));
            QVERIFY(photofiles::setModified(picture, FileTime));
        } else {
            picture = jpeg(file, captureText);
            QVERIFY(!picture.isEmpty());
        }
        // Counted after addPhotos(), so that the later comparison measures only what the window
        // added.
        const int images = queryValue("SELECT count(*) FROM image").toInt();

        tests::ScriptedDialogs dialogs;
        // Queued before the click, because the file dialog is asked for while the click is still
        // running.
        dialogs.answerFiles({picture});
        const auto photos = window();
        click(photos.get(), "toolButtonAddImages");
        QCOMPARE(dialogs.calls().size(), 1);
        const platform::ui::FileRequest request = dialogs.calls().first().file;
        QCOMPARE(request.caption, QStringLiteral("Bilder auswählen"));
        QCOMPARE(request.filter, QStringLiteral("Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"));
        // The folder reaches the settings file with what the window left for later.
        platform::files::DeferredSideFiles::settle();
        QCOMPARE(QSettings().value("fileDialogPaths/imageAddPath").toString(), QFileInfo(picture).absolutePath());

        // The caption is the bare file name: "Baustelle Süd/IMG_0002.jpg" is stored as
        // "IMG_0002.jpg".
        QCOMPARE(storedCaptions(), QStringList({"Bestand", QFileInfo(file).fileName()}));
        QCOMPARE(queryValue("SELECT date FROM entry_photo WHERE pos = 2").toString(), date.toString(Qt::ISODate));
        QCOMPARE(queryValue("SELECT count(*) FROM image").toInt(), images + 1);
        // The new photo must point to the picture just stored, the one with the highest id, and
        // not to that of "Bestand".
        QCOMPARE(queryValue("SELECT photo_image_id FROM entry_photo WHERE pos = 2").toInt(),
                 queryValue("SELECT max(id) FROM image").toInt());
        // The first photo added is current.
        QCOMPARE(table(photos.get())->currentIndex().row(), 1);
        QVERIFY(documentModified);
    }

    void addFolderTakesPicturesInNameOrder_data()
    {
        QTest::addColumn<bool>("withBrokenFile");
        QTest::newRow("pictures only") << false;
        QTest::newRow("a text named as a picture") << true;
    }

    void addFolderTakesPicturesInNameOrder()
    {
        QFETCH(bool, withBrokenFile);
        // The data tag gives each row a folder of its own. The temporary folder is shared, so
        // "kaputt.jpg" would otherwise be able to turn up in a row that does not expect it.
        const QString folder = path(QStringLiteral("Fotos ") + QTest::currentDataTag());
        // jpeg() takes names relative to the temporary folder, so its path and the slash after it
        // are cut off. The call also creates the folder, which the saving of the PNG below relies
        // on. The files are written in the order c, B, a, so the order of creation cannot pass for
        // the order of names.
        QVERIFY(!jpeg(folder.mid(m_folder.path().size() + 1) + "/c.JPG").isEmpty());
        QVERIFY(photofiles::picture(40, 30).save(folder + "/B.png", "PNG"));
        QVERIFY(!jpeg(folder.mid(m_folder.path().size() + 1) + "/a.jpg").isEmpty());
        // A folder whose name ends like a picture's. It must neither be added nor be reported as
        // unreadable.
        QVERIFY(QDir(folder).mkpath("d.jpg"));
        // Without the broken file the second name is empty; the check below then succeeds before
        // it tries to open anything.
        for (const QString &text : QStringList{"notiz.txt", withBrokenFile ? "kaputt.jpg" : QString()}) {
            QFile file(folder + "/" + text);
            QVERIFY(text.isEmpty() || (file.open(QIODevice::WriteOnly) && file.write("Notiz\n") > 0));
        }

        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(folder);
        // The warning about unreadable files is a second dialog, so it needs an answer of its own,
        // queued after the folder.
        if (withBrokenFile)
            dialogs.answer(QMessageBox::Ok);
        const auto photos = window();
        click(photos.get(), "toolButtonAddFolder");
        QCOMPARE(dialogs.calls().first().file.caption, QStringLiteral("Bilder-Ordner wählen"));
        QCOMPARE(dialogs.calls().first().file.kind, platform::ui::FileDialogKind::Directory);
        platform::files::DeferredSideFiles::settle();
        QCOMPARE(QSettings().value("fileDialogPaths/imageAddDirectoryPath").toString(), folder);

        // Capitals sort before small letters, so "B.png" precedes "a.jpg"; sorting without regard
        // to case would give a, B, c. "c.JPG" shows that the extension may be in capitals.
        QCOMPARE(storedCaptions(), QStringList({"B.png", "a.jpg", "c.JPG"}));
        QCOMPARE(storedPositions(), QVariantList({1, 2, 3}));
        QCOMPARE(shownCaptions(photos.get()), QStringList({"B.png", "a.jpg", "c.JPG"}));
        QCOMPARE(table(photos.get())->currentIndex().row(), 0);
        // Each photo added must be linked to a picture; a missing or zero id would be a photo with
        // nothing to show.
        QCOMPARE(queryValue("SELECT count(*) FROM entry_photo WHERE photo_image_id IS NULL OR photo_image_id < 1")
                     .toInt(),
                 0);
        // One call for the choice of the folder, and one more for the warning when a file could
        // not be read.
        QCOMPARE(dialogs.calls().size(), withBrokenFile ? 2 : 1);
        if (withBrokenFile) {
            const platform::ui::MessageRequest warning = dialogs.last().message;
            QCOMPARE(warning.icon, QMessageBox::Warning);
            QCOMPARE(warning.title, QStringLiteral("Fotos hinzufügen"));
            // Only "kaputt.jpg" is named. "notiz.txt" does not have a picture's extension and is
            // passed over without a word.
            QCOMPARE(warning.text, QStringLiteral("Folgende Dateien konnten nicht als Bild gelesen werden:\nkaputt.jpg"));
        }
    }

    // A picture file that takes seconds to read leaves the window to its events, the wait box up: "Abbrechen"
    // adds neither it nor the files after it.
    void abbrechenStopsAddingPictures()
    {
        addPhotos({"Bestand"});
        const QString bomb = path(QStringLiteral("bombe.png"));
        QFile file(bomb);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(picturebombs::png(30000, 30000, false)) > 0);
        // Closed before the window reads the file, so that no part of it is still in this object's
        // buffer.
        file.close();
        const int images = queryValue("SELECT count(*) FROM image").toInt();

        tests::ScriptedDialogs dialogs;
        // The second file is a good picture. It comes after the one that is cancelled, so its
        // absence later shows that cancelling ends the whole run and not just the current file.
        dialogs.answerFiles({bomb, jpeg(QStringLiteral("danach.jpg"))});
        const auto photos = window();
        // Has to exist before the click, since the click returns only when the adding has ended.
        tests::WaitBoxHand hand(0);
        click(photos.get(), "toolButtonAddImages");
        // The wait box appears after a delay, so it cannot have been pressed earlier than that. If
        // the check fails, the message gives the measured time.
        QVERIFY2(hand.clickedAfterMs >= platform::ui::WaitBox::ShowDelayMs,
                 qPrintable(QString::number(hand.clickedAfterMs)));
        QCOMPARE(hand.title, QStringLiteral("Fotos hinzufügen"));
        // Nothing may remain in any of three places: no photo row, no stored picture and no extra
        // line in the table.
        QCOMPARE(storedCaptions(), QStringList({"Bestand"}));
        QCOMPARE(queryValue("SELECT count(*) FROM image").toInt(), images);
        QCOMPARE(table(photos.get())->model()->rowCount(), 1);
    }

    void cancelledChoicesAddNothing()
    {
        addPhotos({"Bestand"});
        tests::ScriptedDialogs dialogs;
        // An empty name and an empty list are what the two file dialogs return when the user
        // cancels them.
        dialogs.answerFile(QString()).answerFiles({});
        const auto photos = window();
        // Reset after the window is made, so the flag reflects the clicks and not the rows written
        // by addPhotos().
        documentModified = false;
        click(photos.get(), "toolButtonAddFolder");
        QVERIFY(!documentModified);
        click(photos.get(), "toolButtonAddImages");
        QCOMPARE(storedCaptions(), QStringList({"Bestand"}));
        // Shows that both dialogs really were opened; without this the test would also pass if the
        // buttons did nothing.
        QCOMPARE(dialogs.calls().size(), 2);
    }

    void removeSelectedRenumbers_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("answer");   // a QMessageBox::StandardButton
        QTest::addColumn<QString>("question");       // empty: none asked
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("currentAfter");      // -1: none
        // The captions in their stored order, used as the expected result where nothing is
        // removed.
        const QStringList all = {"Eins", "Zwei", "Drei", "Vier"};
        // Rows 1 and 3 are "Zwei" and "Vier". "Eins" and "Drei" remain, renumbered to positions 1
        // and 2, and row 1 is current afterwards.
        QTest::newRow("two of four") << QList<int>{1, 3} << 3 << int(QMessageBox::Ok)
                                     << "Sie haben 2 Fotos zum Löschen ausgewählt.\nSollen diese Fotos tatsächlich "
                                        "gelöscht werden?"
                                     << QStringList{"Eins", "Drei"} << 1;
        // The wording for a single photo differs from that for several. After row 0 is removed,
        // the current row is row 1, now "Drei", and not "Zwei", which has moved up to row 0.
        QTest::newRow("one") << QList<int>{0} << 0 << int(QMessageBox::Ok)
                             << "Sie haben 1 Foto zum Löschen ausgewählt.\nSoll dieses Foto tatsächlich gelöscht "
                                "werden?"
                             << QStringList{"Zwei", "Drei", "Vier"} << 1;
        // Only row 0 is left, and it is not made current, so no row is.
        QTest::newRow("three, never row 0") << QList<int>{0, 1, 2} << 2 << int(QMessageBox::Ok)
                                            << "Sie haben 3 Fotos zum Löschen ausgewählt.\nSollen diese Fotos "
                                               "tatsächlich gelöscht werden?"
                                            << QStringList{"Vier"} << -1;
        // Aborting leaves the photos as well as the current row as they were.
        QTest::newRow("aborted") << QList<int>{1, 2} << 2 << int(QMessageBox::Abort)
                                 << "Sie haben 2 Fotos zum Löschen ausgewählt.\nSollen diese Fotos tatsächlich "
                                    "gelöscht werden?"
                                 << all << 2;
        // With nothing selected no question comes up. The empty text tells the test to queue no
        // answer and to expect no dialog, even though row 2 is current.
        QTest::newRow("nothing selected") << QList<int>{} << 2 << int(QMessageBox::NoButton) << "" << all << 2;
    }

    void removeSelectedRenumbers()
    {
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        QFETCH(int, currentAfter);
        addPhotos({"Eins", "Zwei", "Drei", "Vier"});
        const int images = queryValue("SELECT count(*) FROM image").toInt();
        tests::ScriptedDialogs dialogs;
        if (!question.isEmpty())
            dialogs.answer(QMessageBox::StandardButton(answer));
        const auto photos = window();
        VLXTableView *view = table(photos.get());
        // Setting the current index also selects its row. The selection is therefore cleared
        // afterwards, which leaves the current index in place, so the two can be chosen
        // independently.
        view->setCurrentIndex(view->model()->index(current, 5));
        view->selectionModel()->clearSelection();
        // Select adds to what is already selected, so rows that are not next to each other, such
        // as 1 and 3, can be combined; Rows extends each to the full width of the table.
        for (int row : selected)
            view->selectionModel()->select(view->model()->index(row, 5),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);

        click(photos.get(), "toolButtonRemoveImages");
        QCOMPARE(dialogs.calls().size(), question.isEmpty() ? 0 : 1);
        if (!question.isEmpty()) {
            QCOMPARE(dialogs.last().message.title, QStringLiteral("Foto löschen"));
            QCOMPARE(dialogs.last().message.text, question);
            QCOMPARE(dialogs.last().message.buttons, QMessageBox::Ok | QMessageBox::Abort);
            QCOMPARE(dialogs.last().message.defaultButton, QMessageBox::NoButton);
            // The recorded request must name no parent window.
            QVERIFY(!dialogs.last().message.parent);
        }
        QCOMPARE(storedCaptions(), left);
        // The expected positions are 1 to n without gaps, whichever rows were removed. For
        // {"Eins", "Drei"} they are 1 and 2, although "Drei" was written at position 3.
        QVariantList positions;
        for (int pos = 1; pos <= left.size(); ++pos)
            positions << pos;
        QCOMPARE(storedPositions(), positions);
        QCOMPARE(shownCaptions(photos.get()), left);
        QCOMPARE(view->currentIndex().row(), currentAfter);
        // Removing a photo deletes its row in entry_photo only; the picture it pointed to stays in
        // the image table.
        QCOMPARE(queryValue("SELECT count(*) FROM image").toInt(), images);
    }

    void removeAllKeepsThePictures_data()
    {
        QTest::addColumn<int>("answer");   // a QMessageBox::StandardButton
        QTest::addColumn<int>("left");
        QTest::newRow("ok") << int(QMessageBox::Ok) << 0;
        QTest::newRow("aborted") << int(QMessageBox::Abort) << 3;
    }

    void removeAllKeepsThePictures()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        addPhotos({"Eins", "Zwei", "Drei"});
        tests::ScriptedDialogs dialogs;
        // Either answer is asked for by the same question, so unlike in removeSelectedRenumbers()
        // one is queued for each data row.
        dialogs.answer(QMessageBox::StandardButton(answer));
        const auto photos = window();
        click(photos.get(), "toolButtonRemoveAll");
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Alle Fotos löschen"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Sollen tatsächlich ALLE Fotos gelöscht werden?"));
        QCOMPARE(storedCaptions().size(), left);
        QCOMPARE(table(photos.get())->model()->rowCount(), left);
        // The three pictures remain both after "Ok" and after "Abort"; only the photo rows differ.
        QCOMPARE(queryValue("SELECT count(*) FROM image").toInt(), 3);
    }

    void previewShowsTheClickedPhoto()
    {
        addPhotos({"Eins", "Zwei"});
        const auto photos = window();
        VLXTableView *view = table(photos.get());
        QGraphicsScene *scene = photos->findChild<QGraphicsView *>("graphicsViewImage")->scene();
        // Opening the window alone loads no picture; a click on a row is needed.
        QVERIFY(scene->items().isEmpty());
        // Item views receive their mouse events on the viewport, and visualRect() is given in its
        // coordinates, so the click has to go there and not to the table itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, view->fieldIndex("caption"))).center());
        // The picture arrives some time after the click, so the check is repeated until it is
        // there or time runs out.
        QTRY_COMPARE(scene->items().size(), 1);
        auto *shown = qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first());
        QVERIFY(shown);
        // The file has 80 x 60 pixels; the picture shown is enlarged by 7.5 in both directions,
        // which keeps the ratio of 4:3.
        QCOMPARE(shown->pixmap().size(), QSize(600, 450));
        QCOMPARE(scene->sceneRect(), QRectF(0, 0, 600, 450));
        // The same photo again is not loaded again.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, view->fieldIndex("comment"))).center());
        QCOMPARE(scene->items().size(), 1);
        // Comparing the pointers shows that the item itself was kept; a reloaded picture of the
        // same size would pass a check of count and size.
        QCOMPARE(scene->items().first(), shown);
    }

    // A photo that takes seconds to decode leaves the window to its events: a note stands in for it, and a photo
    // clicked meanwhile is shown instead, the first one's picture dropped when it arrives.
    void photoClickedWhileAnotherDecodesIsShown()
    {
        addPhotos({"Bombe", "Zwei"});
        QSqlQuery update(VLXDocument::database());
        // Replaces the picture of the first photo only: addPhotos() stores the pictures in the
        // order of the captions, so the lowest id belongs to "Bombe".
        QVERIFY(update.prepare(QStringLiteral("UPDATE image SET image = :bomb WHERE id = (SELECT min(id) FROM image)")));
        update.bindValue(QStringLiteral(":bomb"), picturebombs::png(30000, 30000, false));
        QVERIFY(update.exec());
        const auto photos = window();
        VLXTableView *view = table(photos.get());
        QGraphicsScene *scene = photos->findChild<QGraphicsView *>("graphicsViewImage")->scene();
        const auto clickRow = [view](int row) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, view->fieldIndex("caption"))).center());
        };
        clickRow(0);
        // Right after the click there is neither picture nor note. The note comes only while the
        // window handles its events, which the waiting check below lets it do.
        QVERIFY(scene->items().isEmpty());
        QTRY_COMPARE(scene->items().size(), 1);
        // The cast gives null for an item of another type, so a picture in place of the note fails
        // the next check.
        auto *note = qgraphicsitem_cast<QGraphicsTextItem *>(scene->items().first());
        QVERIFY(note);
        QCOMPARE(note->toPlainText(), QStringLiteral("Das Foto wird geladen ..."));

        clickRow(1);
        // The note may still be in the scene, so waiting for one item is not enough; it has to be
        // a picture. The scene is tested for emptiness first because first() must not be called on
        // an empty list.
        QTRY_VERIFY(!scene->items().isEmpty()
                    && qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first()));
        // The size tells the two apart: "Zwei" is shown at 600 x 450, while a square picture of
        // 30000 x 30000 cannot come out in that ratio.
        QCOMPARE(qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first())->pixmap().size(), QSize(600, 450));
        // The first picture decoded and its answer handed to the window.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(120000));
        // The worker's answer waits as an event until it is delivered here. Without this and the
        // wait above, the last checks could run before the late picture had any chance to replace
        // the right one.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(scene->items().size(), 1);
        QCOMPARE(qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first())->pixmap().size(), QSize(600, 450));
    }

    // The question before closing asks whether the changes are to be discarded: answered so, the photos added
    // since the window opened go with their pictures; edited captions stay whichever way the window closes.
    void discardQuestionDoesWhatItSays_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("way");   // "Escape", the title bar's "close" or the "OK" button
        QTest::addColumn<int>("answer");    // a QMessageBox::StandardButton; NoButton: nothing asked
        QTest::addColumn<QStringList>("captions");
        // Both lists contain the edited caption "Bestand Ost" and not "Bestand", since the edit
        // outlasts a discard.
        const QStringList kept = {"Bestand Ost"};
        const QStringList added = {"Bestand Ost", "neu.jpg", "neu2.jpg"};
        // The caption is edited in this row too, and still no question is expected: only added
        // photos bring it up.
        QTest::newRow("Escape without additions") << false << "Escape" << int(QMessageBox::NoButton) << kept;
        QTest::newRow("Escape, discarded") << true << "Escape" << int(QMessageBox::Ok) << kept;
        QTest::newRow("Escape, aborted") << true << "Escape" << int(QMessageBox::Abort) << added;
        QTest::newRow("title bar, discarded") << true << "close" << int(QMessageBox::Ok) << kept;
        QTest::newRow("title bar, aborted") << true << "close" << int(QMessageBox::Abort) << added;
        QTest::newRow("OK keeps them") << true << "OK" << int(QMessageBox::NoButton) << added;
    }

    void discardQuestionDoesWhatItSays()
    {
        QFETCH(bool, adding);
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(QStringList, captions);
        addPhotos({"Bestand"});
        const int images = queryValue("SELECT count(*) FROM image").toInt();
        tests::ScriptedDialogs dialogs;
        const auto photos = window();
        VLXTableView *view = table(photos.get());
        // Goes through the table's model, as an edit in the cell would, and comes before the
        // additions, so a discard has both an older edit and newer photos to deal with.
        QVERIFY(view->model()->setData(view->model()->index(0, view->fieldIndex("caption")), "Bestand Ost"));
        if (adding) {
            dialogs.answerFiles({jpeg("neu.jpg"), jpeg("neu2.jpg")});
            click(photos.get(), "toolButtonAddImages");
            QCOMPARE(shownCaptions(photos.get()), QStringList({"Bestand Ost", "neu.jpg", "neu2.jpg"}));
        }
        if (answer != QMessageBox::NoButton)
            dialogs.answer(QMessageBox::StandardButton(answer));
        // Choosing the files was already one call when photos were added, so the later checks
        // count from here.
        const int before = dialogs.calls().size();
        if (way == "Escape")
            QTest::keyClick(photos.get(), Qt::Key_Escape);
        else if (way == "close")
            photos->close();
        else
            click(photos.get(), "pushButtonOk");

        QCOMPARE(dialogs.calls().size() - before, answer == QMessageBox::NoButton ? 0 : 1);
        if (answer != QMessageBox::NoButton) {
            const platform::ui::MessageRequest question = dialogs.last().message;
            QCOMPARE(question.title, QStringLiteral("Änderungen verwerfen"));
            QCOMPARE(question.text, QStringLiteral("Sollen die Änderungen verworfen werden?"));
            QCOMPARE(question.buttons, QMessageBox::Ok | QMessageBox::Abort);
            QCOMPARE(question.defaultButton, QMessageBox::NoButton);
            QVERIFY(!question.parent);
        }
        // Only "Abort" keeps the window open. "Ok" closes it after discarding, and without a
        // question it closes at once.
        const bool closes = answer != QMessageBox::Abort;
        QCOMPARE(photos->isVisible(), !closes);
        QCOMPARE(storedCaptions(), captions);
        QVariantList positions;
        for (int pos = 1; pos <= captions.size(); ++pos)
            positions << pos;
        QCOMPARE(storedPositions(), positions);
        // A discarded photo leaves no picture behind.
        QCOMPARE(queryValue("SELECT count(*) FROM image").toInt(), images + captions.size() - 1);
        QCOMPARE(shownCaptions(photos.get()), captions);

        // Nothing left to discard after closing; an aborted question comes again until it is answered.
        if (closes)
            photos->show();
        else
            dialogs.answer(QMessageBox::Ok);
        // A second Escape on the same window. If it had closed, it is shown again and must close
        // without asking; if the question was aborted, the same question returns and is now
        // answered with "Ok".
        QTest::keyClick(photos.get(), Qt::Key_Escape);
        QVERIFY(!photos->isVisible());
        // Without a question the count stays 0. A window that closed on "Ok" has asked once, and
        // an aborted one twice, the second time just now.
        QCOMPARE(dialogs.calls().size() - before, answer == QMessageBox::NoButton ? 0 : closes ? 1 : 2);
        // After the aborted question the second answer discards the additions, so only the edited
        // first photo is left.
        QCOMPARE(storedCaptions(), closes ? captions : QStringList({"Bestand Ost"}));
        // A left-over answer would mean that an expected question did not come.
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    // Cameras record how the picture is to be turned; it is stored turned upright, without that record, and so
    // it is shown and printed upright.
    void photosAreStoredAndPrintedUpright_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("degrees");   // how far the camera's pixels are turned clockwise from upright
        QTest::newRow("1, upright") << 1 << 0;
        QTest::newRow("3, upside down") << 3 << 180;
        // The turn the record asks for completes the circle: pixels lying 270 degrees clockwise
        // from upright need 90 more, and 270 + 90 = 360. For orientation 8 it is 90 + 270, for 3
        // it is 180 + 180.
        QTest::newRow("6, turned left") << 6 << 270;
        QTest::newRow("8, turned right") << 8 << 90;
    }

    void photosAreStoredAndPrintedUpright()
    {
        QFETCH(int, orientation);
        QFETCH(int, degrees);
        // Upright: wider than high, its dark quarter at the top left.
        QImage upright(160, 120, QImage::Format_RGB32);
        upright.fill(QColor(150, 150, 150));
        // The painter is a temporary and ends with this statement, so the picture is no longer
        // being painted on when it is turned below.
        QPainter(&upright).fillRect(0, 0, 80, 60, Qt::black);
        const QString file = path(QStringLiteral("kamera%1.jpg").arg(orientation));
        // For 90 and 270 degrees the written file is 120 x 160 pixels, higher than wide, and its
        // dark quarter is no longer at the top left.
        QVERIFY(photofiles::writeJpegWithOrientation(file, upright.transformed(QTransform().rotate(degrees)),
                                                     orientation));

        tests::ScriptedDialogs dialogs;
        dialogs.answerFiles({file});
        const auto photos = window();
        click(photos.get(), "toolButtonAddImages");
        click(photos.get(), "pushButtonOk");
        // The project holds no other photo, so the query needs no position.
        const int id = queryValue("SELECT photo_image_id FROM entry_photo WHERE entry_id = 1").toInt();
        const QByteArray stored = m_document->imageData(id);
        QImage picture;
        QVERIFY(picture.loadFromData(stored));
        // The 160 x 120 picture is stored enlarged by 3.75. A picture stored without being turned
        // would be higher than wide for orientations 6 and 8; for 3 only the dark quarter can
        // tell.
        QCOMPARE(picture.size(), QSize(600, 450));
        QCOMPARE(darkQuarter(picture), QStringLiteral("top left"));
        // A reader that applies an orientation finds none to apply.
        QByteArray read = stored;
        QBuffer bytes(&read);
        QImageReader reader(&bytes);
        QCOMPARE(reader.transformation(), QImageIOHandler::TransformationNone);
        QCOMPARE(darkQuarter(m_document->thumbnailPixmap(id).toImage()), QStringLiteral("top left"));

        const QString pdf = path(QStringLiteral("kamera%1.pdf").arg(orientation));
        CWlPrintoutReport(nullptr, {1}).print(CWlPrintout::PdfOutput, pdf, false);
        const QVector<int> images = tests::PdfText::imagesPerPage(pdf);
        // The first page with exactly one picture. indexOf() counts from 0 and pages from 1, so a
        // result of -1 becomes 0 and fails the check that follows.
        const int page = images.indexOf(1) + 1;
        QVERIFY2(page > 0, qPrintable(pdf));
        const QImage printed = printedPhoto(tests::PdfText::pageImage(pdf, page, 72));
        QVERIFY(!printed.isNull());
        // Checked apart from the dark quarter, with the measured size in the message, so a photo
        // printed on its side is recognised from the output.
        QVERIFY2(printed.width() > printed.height(), qPrintable(QStringLiteral("%1 x %2").arg(printed.width())
                                                                    .arg(printed.height())));
        QCOMPARE(darkQuarter(printed), QStringLiteral("top left"));
        // The one call is the choice of the file, so neither adding nor printing brought up a
        // message.
        QCOMPARE(dialogs.calls().size(), 1);
    }

    // Pictures someone put into a project file, each declaring 30000 x 30000 pixels: the window shows them
    // reduced, or refuses them with a box where their decoder would need the whole picture, and the report prints
    // them reduced or leaves them out; two of them at once stay far below the 3.6 GB each would take whole.
    void pictureBombsAreReducedOrRefused_data()
    {
        QTest::addColumn<bool>("interlaced");
        // A default QSize is invalid, and the test takes that as the sign for a refused picture.
        QTest::addColumn<QSize>("shown");  // invalid: refused
        QTest::newRow("png") << false << QSize(4096, 4096);
        QTest::newRow("interlaced png") << true << QSize();
    }

    void pictureBombsAreReducedOrRefused()
    {
        QFETCH(bool, interlaced);
        QFETCH(QSize, shown);
        addPhotos({"Eins", "Zwei"});
        QSqlQuery update(VLXDocument::database());
        // No WHERE clause: the pictures of both photos are replaced.
        QVERIFY(update.prepare(QStringLiteral("UPDATE image SET image = :bomb")));
        update.bindValue(QStringLiteral(":bomb"), picturebombs::png(30000, 30000, interlaced));
        QVERIFY(update.exec());

        tests::ScriptedDialogs dialogs;
        // One box for each of the two rows clicked. Printing gets no answer of its own.
        if (!shown.isValid())
            dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        // Taken after the test data has been built, so the memory used for building it does not
        // count. The peak is read at the very end and covers both previews and the report.
        picturebombs::resetPeak();
        const auto photos = window();
        VLXTableView *view = table(photos.get());
        QGraphicsScene *scene = photos->findChild<QGraphicsView *>("graphicsViewImage")->scene();
        for (int row : {0, 1}) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(view->model()->index(row, view->fieldIndex("caption"))).center());
            // Decoded off the window's thread: the click returns before the picture is there.
            QVERIFY(scene->items().isEmpty());
            // The note that stands in for a slow photo may be seen first, so the wait is for a
            // picture item. Two minutes are allowed in place of Qt's default of five seconds.
            if (shown.isValid()) {
                QTRY_VERIFY_WITH_TIMEOUT(!scene->items().isEmpty()
                                             && qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first()),
                                         120000);
                QCOMPARE(qgraphicsitem_cast<QGraphicsPixmapItem *>(scene->items().first())->pixmap().size(), shown);
            } else {
                // One box per click: after row 0 one call has been recorded, after row 1 two. The
                // scene must be empty again by then, without a note left in it.
                QTRY_COMPARE_WITH_TIMEOUT(dialogs.calls().size(), row + 1, 120000);
                QVERIFY(scene->items().isEmpty());
            }
        }
        // The recorded text of a message is its title, a colon and its text, so the window's title
        // is put in front.
        const QString refusal = photos->windowTitle()
                                + QStringLiteral(":Das Bild ist mit 30000 x 30000 Bildpunkten zu groß und so "
                                                 "gespeichert, dass es sich nur ganz lesen ließe. Es wird nicht geladen.");
        QCOMPARE(dialogs.messageTexts(), shown.isValid() ? QStringList() : (QStringList{refusal, refusal}));

        const QString pdf = path(QStringLiteral("bomben.pdf"));
        CWlPrintoutReport(nullptr, {1}).print(CWlPrintout::PdfOutput, pdf, false);
        const QVector<int> images = tests::PdfText::imagesPerPage(pdf);
        QVERIFY2(!images.isEmpty(), qPrintable(pdf));
        // Both photos stand on one page when they are printed, so some page holds exactly two
        // pictures; when they are refused none does.
        QCOMPARE(images.contains(2), shown.isValid());
        QVERIFY2(picturebombs::peakGrowthMb() < 600, qPrintable(QString::number(picturebombs::peakGrowthMb())));
    }

    void okStoresTheColumnWidths()
    {
        addPhotos({"Eins"});
        // Declared outside the inner block because the widths are compared after the first window
        // has been destroyed.
        QList<int> chosen;
        {
            const auto photos = window();
            // The columns are fitted to the width of the shown window, so the widths are changed
            // only once it is on screen; a later fitting could overwrite them.
            QVERIFY(QTest::qWaitForWindowExposed(photos.get()));
            VLXTableView *view = table(photos.get());
            const int caption = view->fieldIndex("caption");
            const int comment = view->fieldIndex("comment");
            // One column grows by 60 and the other shrinks by 60, so their sum stays the same
            // unless the lower limit of 20 applies: 100 becomes 40, but 70 becomes 20 and not 10.
            view->horizontalHeader()->resizeSection(caption, view->columnWidth(caption) + 60);
            view->horizontalHeader()->resizeSection(comment, qMax(20, view->columnWidth(comment) - 60));
            // Takes in hidden columns too, since the settings hold one width for each column of
            // the model.
            for (int column = 0; column < view->model()->columnCount(); ++column)
                chosen << view->columnWidth(column);
            click(photos.get(), "pushButtonOk");
            QVERIFY(!photos->isVisible());
            // The widths are the user's settings, no change of the document.
            QVERIFY(!documentModified);
        }
        // The key has to be written exactly like this, "colums" included, to match the one the
        // window stores under.
        const QStringList stored = QSettings().value("image_manager/colums").toStringList();
        QCOMPARE(stored.size(), chosen.size());
        QVERIFY(QSettings().contains("image_manager/rows"));

        // A new window scales them to its width, in the same proportions.
        const auto again = window();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        VLXTableView *view = table(again.get());
        const int caption = view->fieldIndex("caption");
        const int comment = view->fieldIndex("comment");
        // The new window may be of another width, so ratios are compared and not pixels: 200 and
        // 80 scaled to 220 and 88 both give 2.5. The tolerance of 0.05 allows for rounding to
        // whole pixels.
        const double chosenRatio = double(chosen.at(caption)) / chosen.at(comment);
        const double shownRatio = double(view->columnWidth(caption)) / view->columnWidth(comment);
        QVERIFY2(qAbs(chosenRatio - shownRatio) < 0.05, qPrintable(QString::number(shownRatio)));
    }

    // The columns fill the table's width and none lies beyond it, where a scroll bar would have to reach it.
    void columnsFillTheWidth()
    {
        addPhotos({"Eins"});
        const auto photos = window();
        QVERIFY(QTest::qWaitForWindowExposed(photos.get()));
        VLXTableView *view = table(photos.get());
        // The length of the header is the sum of its visible columns. The fitting may follow the
        // first showing of the window, so both checks are repeated until they hold.
        QTRY_COMPARE(view->horizontalHeader()->length(), view->viewport()->width());
        QTRY_VERIFY(!view->horizontalScrollBar()->isVisible());
    }

    void settingsButtonOpensThePhotoSizeDialog()
    {
        tests::ScriptedDialogs dialogs;
        // The dialog is closed as if cancelled; the test is about which dialog opens and not about
        // its settings.
        dialogs.answerDialog(QDialog::Rejected);
        const auto photos = window();
        click(photos.get(), "pushButtonEinstellungen");
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXFotoConfigDialog"));
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Fotos komprimieren"));
    }
};

// Supplies the program's entry point for this class. Because the class with Q_OBJECT is defined in
// a .cpp file, its moc output is included after it; without that the test slots would not be found
// or linked.
WL_TEST_MAIN(TestVLXImageManagerWidget)
#include "tst_vlximagemanagerwidget.moc"
