/*
 * Exercises message boxes, file dialogs, wait boxes, Qt's translations, held paints and button
 * letters. Tests with a ScriptedDialogs object queue an answer, make the call and read back the
 * recorded request. Where a real dialog is asked, the call blocks in its own event loop, so a
 * ticking timer set up beforehand finds the active modal widget, notes what it shows and ends it.
 * An answered file dialog is finished later, so those tests call DeferredSideFiles::settle before
 * they check its end or leave.
 */
#include "platform/files/deferredsidefiles.h"
#include "platform/ui/buttonletters.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/heldwindowpaints.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/qtdialogprovider.h"
#include "platform/ui/qttranslations.h"
#include "platform/ui/titlewidth.h"
#include "platform/ui/waitbox.h"
#include "platform/ui/waitsteps.h"
#include "tests/support/paintedtexts.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <atomic>
#include <memory>

using platform::ui::FileDialog;
using platform::ui::MessageBox;
using platform::ui::ModalDialog;
using platform::ui::QtTranslations;

namespace {

// Reads the text Qt itself gives a standard button, which shows the translation in force. The box
// is built anew on each call, so it takes the texts installed at that moment.
QString cancelText()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

// The wait box shown over the program's windows, or none.
platform::ui::WaitBox *shownWaitBox()
{
    // The cast yields null for another kind of modal widget as well as for none, so callers get
    // either a visible wait box or nothing.
    auto *box = qobject_cast<platform::ui::WaitBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

} // namespace

class TestPlatformUi : public QObject
{
    Q_OBJECT

private slots:
    void scriptedQuestionIsAnsweredAndRecorded()
    {
        tests::ScriptedDialogs dialogs;
        // The answer must be queued before the call, since question returns only once it has one.
        dialogs.answer(QMessageBox::Yes);
        const auto result = MessageBox::question(nullptr, "Speichern", "Änderungen speichern?",
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                 QMessageBox::Cancel);
        QCOMPARE(result, QMessageBox::Yes);
        QCOMPARE(dialogs.calls().size(), 1);
        const tests::RecordedDialog call = dialogs.last();
        QCOMPARE(call.kind, tests::RecordedDialog::Message);
        QCOMPARE(call.message.title, QStringLiteral("Speichern"));
        QCOMPARE(call.message.text, QStringLiteral("Änderungen speichern?"));
        QCOMPARE(call.message.icon, QMessageBox::Question);
        QCOMPARE(call.message.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(call.message.defaultButton, QMessageBox::Cancel);
        // The one queued answer was used up by the one call.
        QCOMPARE(dialogs.pendingAnswers(), 0);
    }

    void iconsFollowTheCall_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::newRow("information") << 0 << int(QMessageBox::Information);
        QTest::newRow("warning") << 1 << int(QMessageBox::Warning);
        QTest::newRow("critical") << 2 << int(QMessageBox::Critical);
    }

    void iconsFollowTheCall()
    {
        QFETCH(int, kind);
        QFETCH(int, icon);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        using Show = QMessageBox::StandardButton (*)(QWidget *, const QString &, const QString &,
                                                     QMessageBox::StandardButtons, QMessageBox::StandardButton);
        // The order is that of the numbers in the data rows: 0 information, 1 warning, 2 critical.
        // The common pointer type also holds the three functions to the same parameters.
        const Show show[] = {&MessageBox::information, &MessageBox::warning, &MessageBox::critical};
        QCOMPARE(show[kind](nullptr, "Titel", "Text", QMessageBox::Ok, QMessageBox::NoButton), QMessageBox::Ok);
        QCOMPARE(int(dialogs.last().message.icon), icon);
    }

    // A box with a short text is as wide as its title needs, so that the window manager shows the title whole,
    // where the screen has the room.
    void boxesAreAsWideAsTheirTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("about box") << "Info über Werklog" << "Werklog\nVersion 1";
        QTest::newRow("long title") << "Die Einstellungen konnten nicht vollständig übernommen werden" << "Nein.";
    }

    void boxesAreAsWideAsTheirTitles()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The zeros stay if the timer never meets a visible box, and the check that needed exceeds
        // the bare title then fails.
        int width = 0;
        int needed = 0;
        int room = 0;
        QTimer looking;
        // message blocks below until the box is answered, so the measuring happens in this slot,
        // inside the box's own event loop. Ticks before the box is visible do nothing, as its
        // final width is known only then. The click lets message return.
        QObject::connect(&looking, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            width = box->width();
            needed = platform::ui::TitleWidth::of(box);
            room = box->screen()->availableGeometry().width();
            box->button(QMessageBox::Ok)->click();
        });
        looking.start(10);
        platform::ui::MessageRequest request;
        request.icon = QMessageBox::Information;
        request.title = title;
        request.text = text;
        request.buttons = QMessageBox::Ok;
        // The provider is called directly to get a real box with a real width.
        platform::ui::QtDialogProvider().message(request);
        // The width must allow for more than the letters, as a title bar holds other things beside
        // its text.
        QVERIFY(needed > QFontMetrics(QApplication::font()).horizontalAdvance(title));
        // No wider than the screen.
        QVERIFY2(width >= qMin(needed, room), qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void customButtonsAndCheckBox()
    {
        tests::ScriptedDialogs dialogs;
        // Picks a button by its text and ticks the check box. The text must match one of the
        // custom buttons below.
        dialogs.answerCustom("Später neu starten", true);
        platform::ui::MessageRequest request;
        request.title = "Sprachauswahl";
        request.text = "Neu starten?";
        request.buttons = QMessageBox::NoButton;
        request.customButtons = {{"Jetzt neu starten", QMessageBox::AcceptRole},
                                 {"Später neu starten", QMessageBox::RejectRole}};
        request.checkBoxText = "Nicht mehr anzeigen";
        const platform::ui::MessageAnswer answer = MessageBox::ask(request);
        // The answer is the position in customButtons: the chosen button is the second of two,
        // hence 1.
        QCOMPARE(answer.customButton, 1);
        QVERIFY(answer.checkBoxChecked);
        QCOMPARE(dialogs.last().message.customButtons.at(0).text, QStringLiteral("Jetzt neu starten"));
    }

    void fileDialogsAreScripted()
    {
        tests::ScriptedDialogs dialogs;
        // The answers are used in the order they were queued: the path goes to the save dialog,
        // and the empty one, a cancelled dialog, to the folder dialog.
        dialogs.answerFile("/tmp/Haus.wl2").answerFile(QString());
        QString filter = "Werklog (*.wl2)";
        QCOMPARE(FileDialog::getSaveFileName(nullptr, "Datei speichern", "/tmp", "Werklog (*.wl2)", &filter),
                 QStringLiteral("/tmp/Haus.wl2"));
        QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Save);
        QCOMPARE(dialogs.last().file.caption, QStringLiteral("Datei speichern"));
        QCOMPARE(dialogs.last().file.directory, QStringLiteral("/tmp"));
        QCOMPARE(dialogs.last().file.filter, QStringLiteral("Werklog (*.wl2)"));
        QVERIFY(FileDialog::getExistingDirectory(nullptr, "Ordner").isEmpty());
        QCOMPARE(dialogs.last().file.kind, platform::ui::FileDialogKind::Directory);
    }

    void savedNamesGetTheFilterSuffix_data()
    {
        // Each row is a typed name and the name the program gets. A suffix is added only when
        // saving, only to a name that has none, and only where a definite one can be found.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("selectedFilter");
        QTest::addColumn<QString>("defaultSuffix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const QString wl2 = QStringLiteral("Werklog-Dateien (*.wl2)");
        QTest::newRow("no suffix") << true << wl2 << "" << "" << "/tmp/diary1" << "/tmp/diary1.wl2";
        // The suffix is there already, in other letters, and the name stays exactly as typed.
        QTest::newRow("suffix in other case") << true << wl2 << "" << "" << "/tmp/a.WL2" << "/tmp/a.WL2";
        QTest::newRow("other suffix") << true << wl2 << "" << "" << "/tmp/b.txt" << "/tmp/b.txt";
        // The typed path is an existing folder, so it is not completed to /tmp.wl2.
        QTest::newRow("existing folder") << true << wl2 << "" << "" << "/tmp" << "/tmp";
        // Only the last part of the path counts: the dot in v1.0 gives c no suffix, so .wl2 is
        // added.
        QTest::newRow("dot in a folder only") << true << wl2 << "" << "" << "/tmp/v1.0/c" << "/tmp/v1.0/c.wl2";
        // A pattern for all files names no suffix, so there is nothing to add.
        QTest::newRow("all files") << true << "Alle Dateien (*.*)" << "" << "" << "/tmp/d" << "/tmp/d";
        QTest::newRow("no filter") << true << "" << "" << "" << "/tmp/e" << "/tmp/e";
        // The chosen filter decides, although the *.wl2 filter comes first in the list.
        QTest::newRow("chosen filter") << true << wl2 + ";;Text (*.txt)" << "Text (*.txt)" << "" << "/tmp/f"
                                       << "/tmp/f.txt";
        QTest::newRow("first filter") << true << "Text (*.txt);;" + wl2 << "" << "" << "/tmp/g" << "/tmp/g.txt";
        // Of several patterns in one filter the first gives the suffix, here .jpg and not .png.
        QTest::newRow("first pattern") << true << "Bilder (*.jpg *.png)" << "" << "" << "/tmp/h" << "/tmp/h.jpg";
        QTest::newRow("bare pattern") << true << "*.sxf" << "" << "" << "/tmp/i" << "/tmp/i.sxf";
        // A suffix with a wildcard in it fits several endings, so none is added.
        QTest::newRow("wildcard suffix") << true << "Werklog (*.wl?)" << "" << "" << "/tmp/j" << "/tmp/j";
        // A default suffix in the request goes before the one of the filter: .rbk, not .wl2.
        QTest::newRow("default suffix first") << true << wl2 << "" << "rbk" << "/tmp/k" << "/tmp/k.rbk";
        QTest::newRow("open dialog") << false << wl2 << "" << "" << "/tmp/l" << "/tmp/l";
    }

    void savedNamesGetTheFilterSuffix()
    {
        QFETCH(bool, save);
        QFETCH(QString, filter);
        QFETCH(QString, selectedFilter);
        QFETCH(QString, defaultSuffix);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        tests::ScriptedDialogs dialogs;
        dialogs.answerFile(typed);
        platform::ui::FileRequest request;
        request.kind = save ? platform::ui::FileDialogKind::Save : platform::ui::FileDialogKind::Open;
        request.filter = filter;
        request.selectedFilter = selectedFilter;
        request.defaultSuffix = defaultSuffix;
        QCOMPARE(FileDialog::ask(request).paths, QStringList{expected});

        // The calls of QFileDialog's shape go the same way.
        if (save && defaultSuffix.isEmpty()) {
            // The first answer is used up, so the second call needs its own. getSaveFileName has
            // no parameter for a default suffix, which is why rows with one are left out here.
            dialogs.answerFile(typed);
            QCOMPARE(FileDialog::getSaveFileName(nullptr, QString(), QString(), filter, &selectedFilter), expected);
        }
    }

    // Qt's file dialogs, answered: the program goes on with the name at once, and the dialog's end, which writes
    // Qt's own settings of the dialog, comes with what the program left for later, also once the window the
    // dialog belonged to has gone.
    void answeredFileDialogEndsLater_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("windowGoesFirst");
        // Makes two rows of each kind of dialog, one with the window staying and one with it
        // deleted before the dialog's end is carried out.
        const auto add = [](const char *name, platform::ui::FileDialogKind kind, const char *typed) {
            QTest::newRow(name) << int(kind) << QString::fromUtf8(typed) << false;
            QTest::newRow(QByteArray(name).append(", window gone first").constData())
                << int(kind) << QString::fromUtf8(typed) << true;
        };
        // Saving takes a name that does not exist yet. The other kinds accept only what is there,
        // so their rows name the file and the folder the test makes first.
        add("save", platform::ui::FileDialogKind::Save, "Bau.wl2");
        add("open", platform::ui::FileDialogKind::Open, "Alt.wl2");
        add("open many", platform::ui::FileDialogKind::OpenMany, "Alt.wl2");
        add("folder", platform::ui::FileDialogKind::Directory, "Fotos");
    }

    void answeredFileDialogEndsLater()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(bool, windowGoesFirst);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Fotos")));
        QFile existing(folder.filePath(QStringLiteral("Alt.wl2")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        const QString path = folder.filePath(typed);
        auto window = std::make_unique<QWidget>();
        // Becomes null when the dialog is deleted, which is how the test tells a hidden dialog
        // from one that has ended.
        QPointer<QFileDialog> asked;
        QTimer typing;
        QObject::connect(&typing, &QTimer::timeout, [&path, &asked] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Remembered before it is accepted, because the dialog is no longer the active modal
            // widget once ask has returned.
            asked = dialog;
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // QFileDialog's own checks still run.
            static_cast<QDialog *>(dialog)->accept();
        });
        typing.start(10);
        platform::ui::FileRequest request;
        request.kind = platform::ui::FileDialogKind(kind);
        request.parent = window.get();
        request.caption = QStringLiteral("Datei");
        request.directory = folder.path();
        request.filter = QStringLiteral("Werklog (*.wl2)");
        // The line edit found by name above exists only in the dialog Qt draws itself, not in one
        // of the desktop.
        request.options = QFileDialog::DontUseNativeDialog;
        QCOMPARE(FileDialog::ask(request).paths, QStringList{path});
        typing.stop();
        // The path has been returned and the dialog is off the screen, but not deleted: its end is
        // still to come.
        QVERIFY(asked && asked->isHidden());
        // Reads the folder that Qt remembers for its file dialogs. Each call opens the settings
        // afresh, so it sees what has been written by then.
        const auto lastVisited = [] {
            const QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
            return qtSettings.value(QStringLiteral("FileDialog/lastVisited")).toUrl().toLocalFile();
        };
        // The temporary folder is new in each row, so finding it here would mean that the settings
        // were written before the program went on.
        QVERIFY(lastVisited() != folder.path());

        // The dialog was asked for with this window as its parent. The settings must be written
        // even when the window is deleted before the deferred end comes.
        if (windowGoesFirst)
            window.reset();
        platform::files::DeferredSideFiles::settle();
        QVERIFY(!asked);
        // The end has written the visited folder, in the same way for all kinds and for both
        // orders.
        QCOMPARE(lastVisited(), folder.path());
    }

    // A dialog built ahead for a window, once it has been quiet, shows what a dialog built when asked shows; where
    // it cannot, one is built as before and the spare waits for the next request.
    void spareShowsWhatABuiltDialogShows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("selectedFilter");
        // States whether the spare may serve the request. What is shown must be the same in either
        // case.
        QTest::addColumn<bool>("spareUsed");
        const int save = int(platform::ui::FileDialogKind::Save);
        const QString filters = QStringLiteral("Werklog (*.wl2);;Text (*.txt)");
        QTest::newRow("save as onto the open file") << save << "Datei speichern" << "Bau.wl2" << filters << "" << true;
        QTest::newRow("save into a folder") << save << "Datei speichern" << "." << "Werklog (*.wl2)" << "" << true;
        QTest::newRow("save with a chosen filter")
            << save << "Export" << "Bau.wl2" << filters << "Text (*.txt)" << true;
        QTest::newRow("save without a filter") << save << "Export" << "neu.txt" << "" << "" << true;
        QTest::newRow("open") << int(platform::ui::FileDialogKind::Open) << "Datei öffnen" << "." << filters << ""
                              << true;
        QTest::newRow("open many") << int(platform::ui::FileDialogKind::OpenMany) << "Bilder" << "Bau.wl2"
                                   << "Bilder (*.jpg *.png)" << "" << true;
        QTest::newRow("folder") << int(platform::ui::FileDialogKind::Directory) << "Ordner" << "." << "" << ""
                                << true;
        // In this row and the next two the spare is passed over: there is no caption, no folder,
        // or the folder named does not exist. A dialog built on the spot answers instead.
        QTest::newRow("no caption") << save << "" << "Bau.wl2" << filters << "" << false;
        QTest::newRow("no folder") << save << "Datei speichern" << "" << filters << "" << false;
        QTest::newRow("folder gone") << save << "Datei speichern" << "weg/Bau.wl2" << filters << "" << false;
    }

    void spareShowsWhatABuiltDialogShows()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, directory);
        QFETCH(QString, filter);
        QFETCH(QString, selectedFilter);
        QFETCH(bool, spareUsed);
        QTemporaryDir folder;
        QFile existing(folder.filePath(QStringLiteral("Bau.wl2")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        platform::ui::FileRequest request;
        request.kind = platform::ui::FileDialogKind(kind);
        request.caption = caption;
        // An empty entry stays a request without a folder. For the others "." becomes the
        // temporary folder itself, as cleanPath drops the trailing dot, and "Bau.wl2" the file in
        // it.
        request.directory = directory.isEmpty() ? QString() : QDir::cleanPath(folder.filePath(directory));
        request.filter = filter;
        request.selectedFilter = selectedFilter;
        request.options = QFileDialog::DontUseNativeDialog;

        // Where its back button leads: nowhere in a dialog just built.
        const auto backText = [](QFileDialog *dialog) {
            return dialog->findChild<QToolButton *>(QStringLiteral("backButton"))->isEnabled()
                       ? QStringLiteral("back")
                       : QString();
        };
        // What the dialog shows, and which dialog showed it; cancelled.
        struct Shown {
            // Kept to tell which dialog it was by comparing addresses; it is not used to reach the
            // dialog, which may have ended by then.
            QFileDialog *dialog = nullptr;
            QStringList view;
        };
        // Asks with the same request each time and cancels, so two calls differ only in which
        // dialog answers.
        const auto askShown = [&request, &backText] {
            Shown shown;
            QTimer looking;
            QObject::connect(&looking, &QTimer::timeout, [&shown, &backText] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog || !dialog->isVisible())
                    return;
                shown.dialog = dialog;
                // Everything is gathered as text in a fixed order, so a single comparison covers
                // title, folder, name, filters, suffix, button, modes, options and the back
                // button.
                shown.view = QStringList{dialog->windowTitle(),
                                         dialog->directory().absolutePath(),
                                         dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                                         dialog->nameFilters().join(QStringLiteral(";;")),
                                         dialog->selectedNameFilter(),
                                         dialog->defaultSuffix(),
                                         dialog->labelText(QFileDialog::Accept),
                                         QString::number(dialog->fileMode()),
                                         QString::number(dialog->acceptMode()),
                                         QString::number(int(dialog->options())),
                                         backText(dialog)};
                static_cast<QDialog *>(dialog)->reject();
            });
            looking.start(10);
            FileDialog::ask(request);
            return shown;
        };

        QWidget window;
        request.parent = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Asked before prepareFor was called for this window, so this dialog is built on request
        // and sets the measure for the spare.
        const Shown built = askShown();
        QVERIFY(built.dialog);
        // The first dialog had the window as its parent. Its end is carried out now, so the search
        // below cannot take it for the spare.
        platform::files::DeferredSideFiles::settle();

        FileDialog::prepareFor(&window);
        window.update();
        // The spare is built later, from the event loop, as a direct child of the window. The wait
        // keeps the loop running until it is there.
        QTRY_VERIFY(window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly));
        QFileDialog *spare = window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly);
        const Shown fromSpare = askShown();
        // Where the spare does not fit the request, the dialog shown must be another one.
        QCOMPARE(fromSpare.dialog == spare, spareUsed);
        QCOMPARE(fromSpare.view, built.view);
        platform::files::DeferredSideFiles::settle();
    }

    // A spare lists what its folder holds when it is shown, and what comes into it while it is shown, as a dialog
    // built then does: also where it was built in that folder, before the file was made.
    void spareListsItsFolderAsShown_data()
    {
        // The columns separate two things: whether the spare already had the asked folder open
        // when it was built, and whether the file comes before or after the dialog is shown.
        QTest::addColumn<bool>("builtInTheFolder");
        QTest::addColumn<bool>("madeWhileShown");
        QTest::newRow("made while shown") << false << true;
        QTest::newRow("built there, made before shown") << true << false;
        QTest::newRow("built there, made while shown") << true << true;
    }

    void spareListsItsFolderAsShown()
    {
        QFETCH(bool, builtInTheFolder);
        QFETCH(bool, madeWhileShown);
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        // A dialog built without a folder starts in the one the last dialog showed.
        delete new QFileDialog(nullptr, QString(), builtInTheFolder ? folder.path() : elsewhere.path());
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FileDialog::prepareFor(&window);
        window.update();
        QTRY_VERIFY(window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly));
        QFileDialog *spare = window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly);
        // Proves that the row has the start it describes; without this the case "built there"
        // could pass without having happened.
        QCOMPARE(spare->directory().absolutePath(), builtInTheFolder ? folder.path() : elsewhere.path());
        // Its folder read while it is hidden.
        QTest::qWait(100);

        const QString added = folder.filePath(QStringLiteral("Neu.wl2"));
        // Used at two places, before the dialog is asked for or from the timer while it is shown,
        // as the row demands.
        const auto make = [&added] {
            QFile file(added);
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        if (!madeWhileShown)
            make();
        bool listed = false;
        QPointer<QFileDialog> shown;
        QTimer looking;
        QObject::connect(&looking, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            shown = dialog;
            // For rows that make the file while the dialog is shown, the first tick with a visible
            // dialog makes it and leaves. The ticks after that look for it in the list.
            if (!QFileInfo::exists(added)) {
                make();
                return;
            }
            // The model reads folders in the background, so the new file may be missing for some
            // ticks. The search is repeated on each tick until it is found.
            auto *files = dialog->findChild<QFileSystemModel *>();
            const QModelIndex root = files->index(folder.path());
            for (int row = 0; row < files->rowCount(root); ++row)
                listed = listed || files->index(row, 0, root).data().toString() == QFileInfo(added).fileName();
            // The dialog is closed only once the file is listed, so leaving this way already means
            // success.
            if (listed)
                static_cast<QDialog *>(dialog)->reject();
        });
        looking.start(10);
        // Ends with this test, so that it closes no box of a later one.
        QTimer givingUp;
        // Closes the dialog after five seconds if the file never appears. listed is then still
        // false and the test fails instead of hanging.
        givingUp.setSingleShot(true);
        QObject::connect(&givingUp, &QTimer::timeout, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                static_cast<QDialog *>(dialog)->reject();
        });
        givingUp.start(5000);
        platform::ui::FileRequest request;
        request.kind = platform::ui::FileDialogKind::Save;
        request.parent = &window;
        request.caption = QStringLiteral("Datei speichern");
        request.directory = folder.path();
        request.options = QFileDialog::DontUseNativeDialog;
        FileDialog::ask(request);
        // The dialog seen was the spare, and it still exists: its end is deferred until settle
        // below, and the guarded pointer would otherwise be null.
        QCOMPARE(shown.data(), spare);
        QVERIFY(listed);
        platform::files::DeferredSideFiles::settle();
    }

    void spareWaitsWhileTheProgramIsBusy_data()
    {
        QTest::addColumn<bool>("waitCursor"); // else a modal box waits for the user
        QTest::newRow("wait cursor up") << true;
        QTest::newRow("modal box shown") << false;
    }

    // No spare is built while a box waits for the user or the program works with the wait cursor up; once that
    // has ended, it is.
    void spareWaitsWhileTheProgramIsBusy()
    {
        QFETCH(bool, waitCursor);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Declared after the window and so destroyed before it, which keeps the parent from
        // deleting an object on the stack. In the wait cursor row it is never shown.
        QDialog box(&window);
        if (waitCursor) {
            // The override cursor holds for the whole application, so it must be taken back below
            // or it would stay up for the later tests.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            box.setModal(true);
            // show returns at once, where exec would keep the test inside the box.
            box.show();
            QTRY_COMPARE(QApplication::activeModalWidget(), &box);
        }
        FileDialog::prepareFor(&window);
        window.update();
        // Well past the quiet time the spare waits for: a slow machine makes this prove less, never fail.
        QEventLoop pause;
        // A running event loop gives the spare every chance to be built too early. Sleeping would
        // hold back its timers and prove nothing.
        QTimer::singleShot(1000, &pause, &QEventLoop::quit);
        pause.exec();
        QVERIFY(!window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly));

        if (waitCursor)
            QGuiApplication::restoreOverrideCursor();
        else
            box.hide();
        // The request made while the program was busy was put off, not dropped: the spare comes
        // without prepareFor being called again.
        QTRY_VERIFY(window.findChild<QFileDialog *>(QString(), Qt::FindDirectChildrenOnly));
        platform::files::DeferredSideFiles::settle();
    }

    void qtTextsFollowTheLanguage()
    {
        QCOMPARE(QtTranslations::install(QLocale(QLocale::German, QLocale::Germany)), 2);
        QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
        QCOMPARE(QPrintPreviewDialog().windowTitle(), QStringLiteral("Druckvorschau"));

        // A file in the program's folder comes before Qt's own.
        QTemporaryDir folder;
        // French texts under the name of the German file: "Annuler" can then have come only from
        // this folder, not from Qt's own German translation.
        QVERIFY(QFile::copy(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm"),
                            folder.filePath(QStringLiteral("qtbase_de.qm"))));
        // One more than the 2 of the German call above: the file in the folder is counted along
        // with Qt's own.
        QCOMPARE(QtTranslations::install(QLocale(QLocale::German), folder.path()), 3);
        QCOMPARE(cancelText(), QStringLiteral("Annuler"));

        // Each call replaces the translations of the one before.
        QCOMPARE(QtTranslations::install(QLocale(QLocale::Spanish)), 2);
        QCOMPARE(cancelText(), QStringLiteral("Cancelar"));
        // The C locale installs nothing and still removes what was there, so the button shows Qt's
        // English source text. The later tests start from that state.
        QCOMPARE(QtTranslations::install(QLocale::c()), 0);
        QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    }

    void modalDialogIsFilledAndEnded()
    {
        tests::ScriptedDialogs dialogs;
        QDialog dialog;
        dialog.setWindowTitle("Datensicherung Backups");
        auto *edit = new QLineEdit(&dialog);
        // Plays the user: gets the dialog, fills in its field, and returns the code that exec
        // passes on to the caller.
        dialogs.answerDialog([](QDialog *shown) {
            shown->findChild<QLineEdit *>()->setText("12");
            return int(QDialog::Accepted);
        });
        QCOMPARE(ModalDialog::exec(&dialog), int(QDialog::Accepted));
        // The edit belongs to the dialog, which outlives exec, so its text can be read after the
        // dialog has ended.
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Datensicherung Backups"));
        QCOMPARE(dialogs.last().dialogClass, QStringLiteral("QDialog"));
    }

    // The box of work in a thread and the box of work in steps open centred over the window they belong to,
    // wherever that stands on the screen, also when a dialog asked first (a file or printer dialog) and closed,
    // leaving no window active.
    void waitBoxOpensOverItsWindow_data()
    {
        QTest::addColumn<bool>("inThread");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("afterDialog");
        // Three rows for each way of working. The two window places lie well apart, so a box
        // centred on the screen instead of the window fails at least one of them.
        for (const bool inThread : {true, false}) {
            const QString kind = inThread ? QStringLiteral("thread") : QStringLiteral("steps");
            QTest::newRow(qPrintable(kind + QStringLiteral(", right bottom")))
                << inThread << QRect(400, 300, 360, 240) << false;
            QTest::newRow(qPrintable(kind + QStringLiteral(", left top"))) << inThread << QRect(20, 30, 300, 200)
                                                                            << false;
            QTest::newRow(qPrintable(kind + QStringLiteral(", after a dialog")))
                << inThread << QRect(400, 300, 360, 240) << true;
        }
    }

    void waitBoxOpensOverItsWindow()
    {
        QFETCH(bool, inThread);
        QFETCH(QRect, window);
        QFETCH(bool, afterDialog);
        QWidget owner;
        owner.setWindowTitle(QStringLiteral("Bautagebuch"));
        owner.setGeometry(window);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        if (afterDialog) {
            QDialog asked(&owner);
            asked.show();
            asked.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&asked));
            asked.hide();
            // Lets the loss of activation be handled before the wait box looks for its window.
            QCoreApplication::processEvents();
        }

        QRect box;
        if (inThread) {
            // Set in the slot on the interface's thread and read by the worker, hence atomic.
            std::atomic<bool> seen{false};
            QTimer look;
            QObject::connect(&look, &QTimer::timeout, [&] {
                if (platform::ui::WaitBox *shown = shownWaitBox()) {
                    box = shown->frameGeometry();
                    seen = true;
                }
            });
            look.start(10);
            // The work does nothing but wait until the timer has seen the box. It cannot end
            // sooner, so the box is certain to be shown and measured.
            QVERIFY(platform::ui::WaitBox::runInThread(
                QStringLiteral("Drucken"), QStringLiteral("Die Seiten werden erstellt …"),
                [&seen] {
                    while (!seen)
                        QThread::yieldCurrentThread();
                },
                [] {}));
        } else {
            platform::ui::WaitSteps steps(QStringLiteral("Drucken"), QStringLiteral("Die Seiten werden erstellt …"));
            // Goes on stepping until the box is visible. The loop also ends when next returns
            // false, so the check after it makes sure that the box was the reason.
            while (steps.next() && !shownWaitBox())
                QThread::yieldCurrentThread();
            QVERIFY(shownWaitBox());
            // Gives the box's final place on the screen time to arrive before its frame is read.
            QCoreApplication::processEvents();
            box = shownWaitBox()->frameGeometry();
        }
        const QPoint offset = box.center() - owner.frameGeometry().center();
        // Allows four pixels across and down together, for odd sizes and window frames: an offset
        // of 3 and -1 passes, 3 and -2 does not.
        QVERIFY2(offset.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4, window at %5,%6 %7x%8")
                                .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                .arg(owner.frameGeometry().x()).arg(owner.frameGeometry().y())
                                .arg(owner.frameGeometry().width()).arg(owner.frameGeometry().height())));
    }

    // A window whose paints are held keeps its picture through the changes made meanwhile, and is painted once
    // the hold ends, with what it shows then.
    void heldPaintsComeOnceTheHoldEnds()
    {
        QWidget window;
        auto *label = new QLabel(QStringLiteral("vorher"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Carries out paints still due from showing the window, so that the first text is not
        // among those recorded from here on.
        QCoreApplication::processEvents();
        const tests::PaintedTexts painted(label);
        {
            // Its scope is the hold: the paints stay back until the closing brace destroys it.
            const platform::ui::HeldWindowPaints held(&window);
            label->setText(QString());
            QCoreApplication::processEvents();
            label->setText(QStringLiteral("nachher"));
            // repaint normally draws at once without the event loop, so this checks that a direct
            // paint is held back too, not only a requested one.
            label->repaint();
            QCoreApplication::processEvents();
            QCOMPARE(painted.texts(), QStringList());
        }
        QTRY_VERIFY(!painted.texts().isEmpty());
        // One entry only: the changes made during the hold come together in a single paint showing
        // the last text.
        QCOMPARE(painted.texts(), QStringList({"nachher"}));
        // Paints are asked for as before.
        label->setText(QStringLiteral("später"));
        QTRY_COMPARE(painted.texts(), QStringList({"nachher", "später"}));
    }

    void noticeNeedsNoAnswer()
    {
        tests::ScriptedDialogs dialogs;
        platform::ui::MessageRequest request;
        request.title = "Umstellung der Datenbank";
        // No answer was queued, as a notice returns at once with its widget. The caller deletes
        // it, and the record stays readable afterwards.
        QWidget *notice = MessageBox::notice(request);
        delete notice;
        QCOMPARE(dialogs.last().kind, tests::RecordedDialog::Notice);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Umstellung der Datenbank"));
    }
    // A box's buttons answer to their letters, alone, with Shift or with Alt, as Windows' boxes do; a field that
    // takes the letter keeps it, and a hidden or disabled button answers to nothing.
    void buttonsAnswerToTheirLetters_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The text of the button that must be clicked, or empty where the key must click none.
        QTest::addColumn<QString>("clicked");
        const int none = Qt::NoModifier;
        QTest::newRow("n on a button") << "&Ja" << int(Qt::Key_N) << none << "&Nein";
        QTest::newRow("j on a button") << "&Nein" << int(Qt::Key_J) << none << "&Ja";
        QTest::newRow("Shift+J") << "&Nein" << int(Qt::Key_J) << int(Qt::ShiftModifier) << "&Ja";
        // Alt with a letter is also Qt's own shortcut for a button, so the letter must lead to one
        // click and not to a second.
        QTest::newRow("Alt+N on a button") << "&Ja" << int(Qt::Key_N) << int(Qt::AltModifier) << "&Nein";
        QTest::newRow("Alt+N in the field") << "field" << int(Qt::Key_N) << int(Qt::AltModifier) << "&Nein";
        // The counterpart of the row above: without Alt the letter belongs to the text being
        // typed.
        QTest::newRow("n in the field") << "field" << int(Qt::Key_N) << none << "";
        QTest::newRow("Ctrl+N") << "&Ja" << int(Qt::Key_N) << int(Qt::ControlModifier) << "";
        QTest::newRow("a letter no button has") << "&Ja" << int(Qt::Key_X) << none << "";
        // W and L are the letters of the disabled and the hidden button that the test sets up, so
        // both keys have an owner that must not answer.
        QTest::newRow("disabled button") << "&Ja" << int(Qt::Key_W) << none << "";
        QTest::newRow("hidden button") << "&Ja" << int(Qt::Key_L) << none << "";
    }

    void buttonsAnswerToTheirLetters()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, clicked);
        QDialog box;
        auto *layout = new QHBoxLayout(&box);
        auto *field = new QLineEdit(&box);
        layout->addWidget(field);
        // Collects each click by the button's text, so a wrong button shows up by name in the
        // comparison.
        QStringList pressed;
        QMap<QString, QPushButton *> buttons;
        // The letter after the ampersand is the one the button answers to. The full text,
        // ampersand included, is also the key the data rows use.
        for (const QString &text : QStringList{"&Ja", "&Nein", "&Wiederholen", "&Löschen"}) {
            auto *button = new QPushButton(text, &box);
            layout->addWidget(button);
            buttons.insert(text, button);
            connect(button, &QPushButton::clicked, this, [&pressed, text] { pressed << text; });
        }
        buttons.value("&Wiederholen")->setEnabled(false);
        buttons.value("&Löschen")->hide();
        platform::ui::ButtonLetters::install(&box);
        box.show();
        box.activateWindow();
        // Key presses and shortcuts reach the box only while its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QWidget *focused = focus == "field" ? static_cast<QWidget *>(field) : buttons.value(focus);
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Qt's own shortcut for Alt and a letter clicks a moment later.
        QTest::qWaitFor([&pressed] { return !pressed.isEmpty(); }, 300);
        // Rows that expect no click wait out the full 300 milliseconds above, so a late click
        // would still be caught.
        QCOMPARE(pressed, clicked.isEmpty() ? QStringList() : QStringList{clicked});
        // Only the plain letter typed in the field may leave a text there. With Alt the button
        // takes it, and with the focus on a button the field stays empty.
        const bool typed = focus == "field" && modifiers == Qt::NoModifier;
        QCOMPARE(field->text(), typed ? QStringLiteral("n") : QString());
    }
};

WL_TEST_MAIN(TestPlatformUi)
#include "tst_platform_ui.moc"
