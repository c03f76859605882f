/*
 * Drives CWlProjectLogoDialog and its two logo panels and then reads the outcome from the tables
 * vlx and image. Each test gets a new project from init(), may store a logo, opens the dialog and
 * presses buttons found by their German text. File and message dialogs are answered by
 * ScriptedDialogs, whose answers have to be queued before the click that needs them. After OK, a
 * logo id of 0 in the vlx row means no logo, and the alignments 1, 2 and 3 mean left, centre and
 * right.
 */
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/printing/cwlconfig.h"
#include "diary/printing/cwlprojectlogodialog.h"
#include "diary/printing/cwlprojectlogopanel.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

using projectfixture::queryColumn;
using projectfixture::queryValue;

namespace {

// Limits the longer side of a picture when it is stored. The tests set it where they need it;
// without it the limit is 600.
const QString ImageSizeKey = QStringLiteral("foto/imagesize");

// Works for any widget class with a text() method, so it finds radio buttons and labels too. The
// text has to match exactly, and nullptr is returned when nothing does.
template <typename Button>
Button *buttonNamed(QWidget *parent, const QString &text)
{
    for (Button *candidate : parent->findChildren<Button *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

QPushButton *button(QWidget *parent, const QString &text)
{
    return buttonNamed<QPushButton>(parent, text);
}

// Tab 0 holds the first logo, tab 1 the second. The tests use the same index to pick the columns
// of logoColumns().
CWlProjectLogoPanel *panel(CWlProjectLogoDialog &dialog, int index)
{
    return qobject_cast<CWlProjectLogoPanel *>(dialog.findChild<QTabWidget *>()->widget(index));
}

// Joins all checked buttons instead of returning the first, so that two at once ("Links+Rechts")
// or none (an empty text) fail the comparison.
QString checkedAlignment(QWidget *panel)
{
    QStringList checked;
    for (QRadioButton *radio : panel->findChildren<QRadioButton *>()) {
        if (radio->isChecked())
            checked << radio->text();
    }
    return checked.join(QLatin1Char('+'));
}

// The size of the picture the panel shows; invalid when it shows none.
QSize shownPicture(QWidget *panel)
{
    // The scroll area may have no widget or a label without a picture; both count as no picture.
    auto *label = qobject_cast<QLabel *>(panel->findChild<QScrollArea *>()->widget());
    return label && !label->pixmap(Qt::ReturnByValue).isNull() ? label->pixmap(Qt::ReturnByValue).size() : QSize();
}

QVariantList imageIds()
{
    return queryColumn(QStringLiteral("SELECT id FROM image ORDER BY id"));
}

// The project row's logo columns: first id, first alignment, second id, second alignment; NULL as -1.
QList<int> logoColumns()
{
    QList<int> values;
    for (const char *column : {"logo_image_id", "logo_align", "logo2_image_id", "logo2_align"}) {
        // NULL becomes -1 because 0 is a value of its own here: it is what OK writes for a missing
        // logo.
        const QVariant value = queryValue(QStringLiteral("SELECT %1 FROM vlx").arg(QLatin1String(column)));
        values << (value.isNull() ? -1 : value.toInt());
    }
    return values;
}

// Format and size of stored picture bytes.
QPair<QByteArray, QSize> decoded(const QVariant &bytes)
{
    // The buffer works on this array without copying it, so the local copy has to live as long as
    // the reader.
    QByteArray data = bytes.toByteArray();
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    // The format is recognised from the bytes themselves, so it can differ from the content type
    // stored beside them.
    const QByteArray format = reader.format();
    return {format, reader.read().size()};
}

} // namespace

class TestCWlProjectLogoDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_pictures;
    std::unique_ptr<PrintingProject> m_project;

    // The suffix of the name decides the file format. A second call with the same name overwrites
    // the first file, so a test should insert a picture before making the next.
    QString pictureFile(const QSize &size, const QString &name = QStringLiteral("logo.png"))
    {
        const QString path = m_pictures.filePath(name);
        filledImage(size, QColor(200, 40, 40)).save(path);
        return path;
    }

    // Answers the file dialog with path and presses "Neues Logo einfügen" on the panel.
    static void insert(tests::ScriptedDialogs &dialogs, QWidget *panel, const QString &path)
    {
        // The answer has to be waiting before the click, because click() returns only after the
        // file dialog has been answered.
        dialogs.answerFile(path);
        button(panel, QStringLiteral("Neues Logo einfügen"))->click();
    }

    // A stored first logo of 80 x 40, aligned right; its id.
    int storedFirstLogo()
    {
        const int id = m_project->addImage(filledImage(QSize(80, 40), Qt::blue));
        m_project->setProjectRow({{QStringLiteral("logo_image_id"), id}, {QStringLiteral("logo_align"), 3}});
        return id;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        // Some tests set a limit; removing it gives each test and data row the unset state to
        // begin with.
        QSettings().remove(ImageSizeKey);
        overrideDesktopAvailableSize(QSize(2000, 1500));
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        // A global flag that outlives the project, so it is cleared here for the tests that expect
        // it to stay false after "Abbrechen" or a failed update.
        documentModified = false;
    }

    void cleanup()
    {
        m_project.reset();
    }

    void form()
    {
        QWidget parent;
        CWlProjectLogoDialog dialog(&parent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Logo bearbeiten"));
        QCOMPARE(dialog.windowFlags(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
        auto *tabs = dialog.findChild<QTabWidget *>();
        QCOMPARE(QStringList({tabs->tabText(0), tabs->tabText(1)}), QStringList({"Erstes Logo", "Zweites Logo"}));
        // "Abbrechen" is the default button, so Enter discards the edits; storedLogoEdits() relies
        // on this in its "Enter" row.
        QVERIFY(button(&dialog, QStringLiteral("Abbrechen"))->isDefault());
        QVERIFY(!button(&dialog, QStringLiteral("OK"))->isDefault());
        for (const QString &text : {"Einstellungen", "OK", "Abbrechen"})
            QVERIFY2(!button(&dialog, text)->icon().pixmap(16, 16).isNull(), qPrintable(text));
        QCOMPARE(dialog.layout()->contentsMargins(), QMargins(4, 4, 4, 4));
        QCOMPARE(dialog.layout()->spacing(), 4);

        CWlProjectLogoPanel *first = panel(dialog, 0);
        // The panel's buttons must not be the default either, or Enter would open the file dialog
        // or remove the logo.
        for (const QString &text : {"Neues Logo einfügen", "Aktuelles Logo entfernen"})
            QVERIFY2(button(first, text) && !button(first, text)->isDefault(), qPrintable(text));
        QStringList radios;
        for (QRadioButton *radio : first->findChildren<QRadioButton *>())
            radios << radio->text();
        QCOMPARE(radios, QStringList({"Links", "Zentriert", "Rechts"}));
        QVERIFY(buttonNamed<QLabel>(first, QStringLiteral("Ausrichtung:")));
        auto *area = first->findChild<QScrollArea *>();
        QCOMPARE(area->backgroundRole(), QPalette::Window);
        QCOMPARE(area->palette().color(QPalette::Window), QColor(Qt::white));

        dialog.show();
        QCOMPARE(dialog.size(), QSize(800, 450));
    }

    void noUsableStoredLogo_data()
    {
        QTest::addColumn<bool>("undecodable");
        QTest::newRow("new project") << false;
        QTest::newRow("stored bytes are no picture") << true;
    }

    // Shown as no logo with "Links"; OK then names no picture, and the document counts as changed.
    void noUsableStoredLogo()
    {
        QFETCH(bool, undecodable);
        if (undecodable) {
            // These bytes are no image format, so the row exists and is named by the project but
            // cannot be shown.
            const int id = m_project->addBytes("kein Bild");
            m_project->setProjectRow({{QStringLiteral("logo_image_id"), id}, {QStringLiteral("logo_align"), 3}});
        }
        // Neither start value is 1, the number for "Links". The checked "Links" below therefore
        // comes from the missing picture and not from the stored alignment.
        QCOMPARE(logoColumns().at(1), undecodable ? 3 : 2);
        CWlProjectLogoDialog dialog;
        dialog.show();
        QCOMPARE(shownPicture(panel(dialog, 0)), QSize());
        QCOMPARE(checkedAlignment(panel(dialog, 0)), QStringLiteral("Links"));
        dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
        QCOMPARE(checkedAlignment(panel(dialog, 1)), QStringLiteral("Links"));
        const QVariantList images = imageIds();

        button(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(logoColumns(), QList<int>({0, 0, 0, 0}));
        // OK sets the logo id to 0 but leaves the undecodable row in the image table: the ids are
        // the same before and after.
        QCOMPARE(imageIds(), images);
        QVERIFY(documentModified);
    }

    // The limit applies to the longer side: 1200 x 900 with 400 becomes 400 x 300. The thumbnail
    // always gets a longer side of 240, even if that enlarges it, so 50 x 100 is stored unchanged
    // but has a thumbnail of 120 x 240. Without a limit, 3000 x 1000 becomes 600 x 200.
    void storedSizes_data()
    {
        QTest::addColumn<QVariant>("limit"); // invalid: "foto/imagesize" unset
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("reduced") << QVariant(400) << QSize(1200, 900) << QSize(400, 300) << QSize(240, 180);
        QTest::newRow("never enlarged") << QVariant(400) << QSize(50, 100) << QSize(50, 100) << QSize(120, 240);
        QTest::newRow("limit unset") << QVariant() << QSize(3000, 1000) << QSize(600, 200) << QSize(240, 80);
    }

    void storedSizes()
    {
        QFETCH(QVariant, limit);
        QFETCH(QSize, picture);
        QFETCH(QSize, stored);
        QFETCH(QSize, thumbnail);
        // An invalid limit leaves the key out, as init() has removed it; writing the invalid value
        // would not be the same as an unset key.
        if (limit.isValid())
            QSettings().setValue(ImageSizeKey, limit);
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        insert(dialogs, panel(dialog, 0), pictureFile(picture));
        button(&dialog, QStringLiteral("OK"))->click();

        QCOMPARE(imageIds().size(), 1);
        const int id = logoColumns().first();
        QCOMPARE(imageIds().first().toInt(), id);
        // The first arg() replaces %1, the lower number, with the column; the second then fills %2
        // with the id. The calls cannot be swapped.
        const QString row = QStringLiteral(
            "SELECT %1 FROM image WHERE id = %2");
        auto column = [&](const char *name) { return queryValue(row.arg(QLatin1String(name)).arg(id)); };
        QCOMPARE(column("image_ct").toString(), QStringLiteral("image/jpeg"));
        QCOMPARE(column("thumbnail_ct").toString(), QStringLiteral("image/jpeg"));
        QCOMPARE(QSize(column("image_width").toInt(), column("image_height").toInt()), stored);
        QCOMPARE(QSize(column("thumbnail_width").toInt(), column("thumbnail_height").toInt()), thumbnail);
        // The inserted file is a PNG, so this shows that the picture is encoded again, and that
        // the stored width and height are those of the actual bytes.
        QCOMPARE(decoded(column("image")), qMakePair(QByteArray("jpeg"), stored));
        QCOMPARE(decoded(column("thumbnail")), qMakePair(QByteArray("jpeg"), thumbnail));
    }

    // A new picture gets the alignment of its tab: "Links" (1) for the first logo, "Rechts" (3)
    // for the second. The other logo, which has no picture, is written as 0 and 0.
    void insertedPictureAlignment_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QList<int>>("columnsWithoutId"); // the logo columns, the new picture's id as 99
        QTest::newRow("first logo") << 0 << "Links" << QList<int>({99, 1, 0, 0});
        QTest::newRow("second logo") << 1 << "Rechts" << QList<int>({0, 0, 99, 3});
    }

    void insertedPictureAlignment()
    {
        QFETCH(int, tab);
        QFETCH(QString, checked);
        QFETCH(QList<int>, columnsWithoutId);
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        CWlProjectLogoPanel *edited = panel(dialog, tab);
        // Chosen before inserting on purpose: a new picture sets the alignment back to the default
        // of its tab, so "Zentriert" must not survive.
        buttonNamed<QRadioButton>(edited, QStringLiteral("Zentriert"))->setChecked(true);
        insert(dialogs, edited, pictureFile(QSize(60, 30)));
        QCOMPARE(checkedAlignment(edited), checked);
        QCOMPARE(shownPicture(edited), QSize(60, 30));
        button(&dialog, QStringLiteral("OK"))->click();

        QList<int> columns = logoColumns();
        // The ids stand at index 0 and 2 of the four columns, hence tab * 2. The real id is
        // checked here and then replaced by 99, as the data table cannot know it.
        QCOMPARE(imageIds(), QVariantList({columns.at(tab * 2)}));
        columns[tab * 2] = 99;
        QCOMPARE(columns, columnsWithoutId);
    }

    void storedLogoEdits_data()
    {
        QTest::addColumn<QStringList>("actions");  // "remove", "insert", "centre", in order
        QTest::addColumn<QString>("closedWith");   // a button, or "Enter" on a radio button
        QTest::addColumn<QString>("logo");         // the first logo afterwards: "old", "new" or "none"
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("modified");

        QTest::newRow("untouched, centred") << QStringList{"centre"} << "OK" << "old" << 2 << true;
        // OK marks the document as modified even when nothing was edited.
        QTest::newRow("untouched") << QStringList() << "OK" << "old" << 3 << true;
        QTest::newRow("removed") << QStringList{"remove"} << "OK" << "none" << 0 << true;
        QTest::newRow("removed, Abbrechen") << QStringList{"remove"} << "Abbrechen" << "old" << 3 << false;
        QTest::newRow("removed, Enter") << QStringList{"remove"} << "Enter" << "old" << 3 << false;
        QTest::newRow("replaced") << QStringList{"insert"} << "OK" << "new" << 1 << true;
        // The order counts: inserting sets the alignment to 1, so only a "centre" after it ends as
        // 2.
        QTest::newRow("replaced, centred") << QStringList{"insert", "centre"} << "OK" << "new" << 2 << true;
        QTest::newRow("replaced, Abbrechen") << QStringList{"insert"} << "Abbrechen" << "old" << 3 << false;
        QTest::newRow("removed, then inserted") << QStringList{"remove", "insert"} << "OK" << "new" << 1 << true;
        QTest::newRow("replaced twice") << QStringList{"insert", "insert"} << "OK" << "new" << 1 << true;
    }

    // No picture row is left that the project row does not name, and nothing is written before OK.
    void storedLogoEdits()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, closedWith);
        QFETCH(QString, logo);
        QFETCH(int, align);
        QFETCH(bool, modified);
        const int oldId = storedFirstLogo();
        // Kept to show that an untouched logo is not encoded again on OK, which would change its
        // bytes.
        const QVariant oldBytes = queryValue(QStringLiteral("SELECT image FROM image WHERE id = %1").arg(oldId));
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CWlProjectLogoPanel *first = panel(dialog, 0);
        QCOMPARE(shownPicture(first), QSize(80, 40));
        QCOMPARE(checkedAlignment(first), QStringLiteral("Rechts"));

        for (const QString &action : actions) {
            if (action == QLatin1String("remove"))
                button(first, QStringLiteral("Aktuelles Logo entfernen"))->click();
            else if (action == QLatin1String("insert"))
                insert(dialogs, first, pictureFile(QSize(30, 20)));
            else
                buttonNamed<QRadioButton>(first, QStringLiteral("Zentriert"))->setChecked(true);
        }
        if (closedWith == QLatin1String("Enter")) {
            QRadioButton *left = buttonNamed<QRadioButton>(first, QStringLiteral("Links"));
            left->setFocus();
            // A radio button does not use Return itself, so the key reaches the dialog and presses
            // its default button, "Abbrechen". The check that follows makes sure the dialog really
            // closed.
            QTest::keyClick(left, Qt::Key_Return);
            QVERIFY(dialog.isHidden());
        } else {
            button(&dialog, closedWith)->click();
        }

        const QList<int> columns = logoColumns();
        const QVariantList ids = imageIds();
        if (logo == QLatin1String("old")) {
            QCOMPARE(columns.mid(0, 2), QList<int>({oldId, align}));
            QCOMPARE(ids, QVariantList({oldId}));
            QCOMPARE(queryValue(QStringLiteral("SELECT image FROM image WHERE id = %1").arg(oldId)), oldBytes);
        } else if (logo == QLatin1String("new")) {
            // Even after two insertions only one row may remain: neither the old logo nor the
            // picture chosen in between is left behind.
            QCOMPARE(ids.size(), 1);
            QVERIFY(ids.first().toInt() != oldId);
            QCOMPARE(columns.mid(0, 2), QList<int>({ids.first().toInt(), align}));
            QCOMPARE(queryValue(QStringLiteral("SELECT image_width FROM image")).toInt(), 30);
        } else {
            // A removed logo is written as id 0 and alignment 0, not as NULL, and its picture row
            // is deleted.
            QCOMPARE(columns.mid(0, 2), QList<int>({0, align}));
            QCOMPARE(ids, QVariantList());
        }
        QCOMPARE(documentModified, modified);
    }

    void unshownTabKeepsItsLogo_data()
    {
        QTest::addColumn<int>("align");
        QTest::newRow("centred") << 2;
        QTest::newRow("right") << 3;
    }

    // OK with the second tab never shown leaves the second logo as it was.
    void unshownTabKeepsItsLogo()
    {
        QFETCH(int, align);
        const int id = m_project->addImage(filledImage(QSize(80, 40), Qt::blue));
        m_project->setProjectRow({{QStringLiteral("logo2_image_id"), id}, {QStringLiteral("logo2_align"), align}});
        CWlProjectLogoDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The test is only meaningful while the second panel has never been visible; OK must then
        // write back its stored id and alignment and not the 0 of an empty panel.
        QVERIFY(!panel(dialog, 1)->isVisible());
        button(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(logoColumns(), QList<int>({0, 0, id, align}));
        QCOMPARE(imageIds(), QVariantList({id}));
    }

    void failedUpdateRollsBack()
    {
        const int oldId = storedFirstLogo();
        // The trigger makes every update of vlx fail but leaves the image table writable. An
        // inserted picture therefore has to be undone by the rollback. It is created after the
        // first logo is stored, because that changes the project row too.
        projectfixture::execute(m_project->document(),
                                {QStringLiteral("CREATE TRIGGER refuse_logo BEFORE UPDATE ON vlx "
                                                "BEGIN SELECT RAISE(ABORT, 'Projektzeile gesperrt'); END")});
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        insert(dialogs, panel(dialog, 0), pictureFile(QSize(30, 20)));
        // The second panel updates the project row as well, although nothing was edited in it, so
        // it reports the same error.
        dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok); // one box per panel
        button(&dialog, QStringLiteral("OK"))->click();

        // The dialog closes as accepted in spite of the failure; only the database and
        // documentModified show that nothing was saved.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(imageIds(), QVariantList({oldId}));
        QCOMPARE(logoColumns(), QList<int>({oldId, 3, 0, 0}));
        QVERIFY(!documentModified);
        // With no answer left over, both message boxes did appear.
        QCOMPARE(dialogs.pendingAnswers(), 0);
        for (const tests::RecordedDialog &box : dialogs.calls()) {
            // The list of calls also holds the file dialog from insert(), which has no message to
            // check.
            if (box.kind != tests::RecordedDialog::Message)
                continue;
            QCOMPARE(box.message.icon, QMessageBox::Critical);
            QVERIFY2(box.message.text.contains(QLatin1String("Projektzeile gesperrt")), qPrintable(box.message.text));
            QVERIFY(box.message.text.contains(QLatin1String("Class name: CWlProjectLogoPanel")));
            QVERIFY(box.message.text.contains(QLatin1String("Function name: update_vlx")));
        }
        // The database is usable afterwards: a later OK without the trigger goes through.
        projectfixture::execute(m_project->document(), {QStringLiteral("DROP TRIGGER refuse_logo")});
        CWlProjectLogoDialog again;
        again.show();
        button(panel(again, 0), QStringLiteral("Aktuelles Logo entfernen"))->click();
        button(&again, QStringLiteral("OK"))->click();
        QCOMPARE(logoColumns(), QList<int>({0, 0, 0, 0}));
        QCOMPARE(imageIds(), QVariantList());
    }

    void chosenFile_data()
    {
        QTest::addColumn<QString>("file");   // in the pictures folder; empty: the file dialog is cancelled
        QTest::addColumn<bool>("isPicture");
        QTest::newRow("picture") << "logo.png" << true;
        QTest::newRow("TIFF picture") << "logo.tif" << true;
        QTest::newRow("no picture") << "notiz.png" << false;
        QTest::newRow("cancelled") << "" << false;
    }

    // The chosen file's folder becomes the logo folder at once, and stays when the dialog is cancelled.
    void chosenFile()
    {
        QFETCH(QString, file);
        QFETCH(bool, isPicture);
        // Nothing creates this folder; it only has to come back as the folder the file dialog
        // starts in, and to differ from the folder of the chosen file.
        const QString startFolder = QDir::cleanPath(m_pictures.filePath(QStringLiteral("start")));
        CWlConfig::instance()->setLogoDirectory(startFolder);
        const QString folder = m_pictures.filePath(QStringLiteral("logos"));
        QVERIFY(QDir().mkpath(folder));
        QString path;
        if (!file.isEmpty()) {
            path = QDir(folder).filePath(file);
            if (isPicture) {
                // save() picks the format by suffix and returns false when Qt has no plugin for
                // it, so a missing TIFF plugin is reported here and not as a fault of the dialog.
                QVERIFY(filledImage(QSize(30, 20), Qt::green).save(path));
            } else {
                // The file object ends with this block, which writes the text out and closes the
                // file before the dialog reads it.
                QFile text(path);
                QVERIFY(text.open(QIODevice::WriteOnly));
                text.write("kein Bild");
            }
        }

        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        dialog.findChild<QTabWidget *>()->setCurrentIndex(1);
        CWlProjectLogoPanel *second = panel(dialog, 1);
        // An empty path stands for a cancelled file dialog.
        insert(dialogs, second, path);
        // last() has to be the file dialog, so for "notiz.png" no message box may come after it.
        const platform::ui::FileRequest asked = dialogs.last().file;
        QCOMPARE(asked.kind, platform::ui::FileDialogKind::Open);
        QCOMPARE(asked.caption, QStringLiteral("Logo auswählen"));
        QCOMPARE(asked.directory, QDir::toNativeSeparators(startFolder));
        QCOMPARE(asked.filter, QStringLiteral("Bilder (*.png *.jpg  *.jpeg *.bmp *.gif *.tif *.tiff)"));
        QCOMPARE(shownPicture(second), isPicture ? QSize(30, 20) : QSize());
        QCOMPARE(checkedAlignment(second), QLatin1String(isPicture ? "Rechts" : "Links"));

        button(&dialog, QStringLiteral("Abbrechen"))->click();
        // The folder is taken over for "notiz.png" as well, though it is no picture; only a
        // cancelled file dialog keeps the start folder.
        QCOMPARE(CWlConfig::instance()->logoDirectory(), file.isEmpty() ? startFolder : folder);
        QCOMPARE(imageIds(), QVariantList());
    }

    void photoSizeDialogLimitsTheNextPicture()
    {
        QSettings().setValue(ImageSizeKey, 800);
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        QWidget *photoSizeParent = nullptr;
        // Runs inside the click on "Einstellungen" below. The check macros of QtTest return
        // without a value and cannot be used in this function, so a missing box or a start value
        // other than 800 is answered with Rejected. The setting then stays at 800 and the
        // comparison with 300 fails.
        dialogs.answerDialog([&photoSizeParent](QDialog *photoSize) {
            photoSizeParent = photoSize->parentWidget();
            photoSize->show();
            auto *size = photoSize->findChild<QSpinBox *>();
            if (!size || size->value() != 800)
                return int(QDialog::Rejected);
            size->setValue(300);
            button(photoSize, QStringLiteral("OK"))->click();
            return photoSize->result();
        });
        button(&dialog, QStringLiteral("Einstellungen"))->click();
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("VLXFotoConfigDialog"));
        QCOMPARE(photoSizeParent, &dialog);
        QCOMPARE(QSettings().value(ImageSizeKey).toInt(), 300);

        // The new limit applies without reopening the logo dialog: 1200 x 900 is reduced by the
        // factor 4 to 300 x 225.
        insert(dialogs, panel(dialog, 0), pictureFile(QSize(1200, 900)));
        button(&dialog, QStringLiteral("OK"))->click();
        QCOMPARE(queryValue(QStringLiteral("SELECT image_width || 'x' || image_height FROM image")).toString(),
                 QStringLiteral("300x225"));
    }

    void shownPictureFitsTheArea_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("smaller than the area") << QSize(40, 30);
        QTest::newRow("larger than the area") << QSize(3000, 2000);
    }

    // A picture is shrunk into the area less 20 pixels each way, never enlarged, and fitted again on resizing.
    void shownPictureFitsTheArea()
    {
        QFETCH(QSize, picture);
        tests::ScriptedDialogs dialogs;
        CWlProjectLogoDialog dialog;
        dialog.show();
        CWlProjectLogoPanel *first = panel(dialog, 0);
        insert(dialogs, first, pictureFile(picture));
        auto *area = first->findChild<QScrollArea *>();
        // Both sizes are computed before the loop begins, so the second is the original size plus
        // 300 x 200. The picture is inserted only once and has to be fitted again by the resize.
        for (const QSize &dialogSize : {dialog.size(), dialog.size() + QSize(300, 200)}) {
            dialog.resize(dialogSize);
            const QSize room = area->size() - QSize(20, 20);
            // One side too large is enough for shrinking, and the proportions are kept: in a room
            // of 600 x 300, a picture of 3000 x 2000 becomes 450 x 300.
            const QSize expected = picture.width() > room.width() || picture.height() > room.height()
                                       ? picture.scaled(room, Qt::KeepAspectRatio)
                                       : picture;
            QCOMPARE(shownPicture(first), expected);
        }
        QCOMPARE(area->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    }
};

WL_TEST_MAIN(TestCWlProjectLogoDialog)
#include "tst_cwlprojectlogodialog.moc"
