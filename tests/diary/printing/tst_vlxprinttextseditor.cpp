/*
 * The tests drive the print texts editor through scripted dialogs and check what becomes of an
 * edit when the dialog is left through OK, Cancel, the title bar or Escape. The editor's table
 * works directly on the model of the CWlTexts singleton, so an edit is in effect while the dialog
 * is still open, and discarding has to bring the earlier texts back. Singleton and settings
 * outlive a single test, which is why init() resets both. Steps run inside the dialog's scripted
 * answer, and the recorded calls show which message boxes appeared.
 */
#include "diary/printing/cwltexts.h"
#include "diary/printing/vlxprinttextmodel.h"
#include "diary/printing/vlxprinttextseditor.h"
#include "platform/ui/modaldialog.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QToolButton>

#include <functional>

// The ways a user leaves the dialog without OK.
enum class CloseBy { CancelButton, TitleBar, Escape };

namespace {

// The group name ends in the number of the language. initTestCase() stores the same number under
// "language", so both have to change together.
const QString TextsGroup = QStringLiteral("printTexts_%1").arg(int(QLocale::German));
const QString EditedText = QStringLiteral("An %1 übergeben");
// This is a row counted from 0. In the settings the same text stands under entry 34, because
// QSettings numbers array entries from 1.
const int EditedId = 33;
const QString StoredText = QStringLiteral("%1 Personen vor Ort");
const int StoredId = 8;

VLXPrintTextModel *texts()
{
    // This is the shared model, not a copy: changes made through it are seen by the editor and by
    // CWlTexts::text(), and they last until init() resets them.
    return CWlTexts::instance()->model();
}

QTableView *tableOf(QDialog *dialog)
{
    return dialog->findChild<QTableView *>(QStringLiteral("tableView"));
}

// An edit as the table's item delegate makes it.
bool editCell(QDialog *dialog, int row, const QString &text)
{
    // Column 1 holds the editable text. The result is false when the model refuses the text, as
    // refusedEditChangesNothing() expects.
    QAbstractItemModel *model = tableOf(dialog)->model();
    return model->setData(model->index(row, 1), text);
}

void click(QDialog *dialog, const char *button)
{
    // The lookup uses the common base class because the defaults button is a QToolButton while OK
    // and Cancel are QPushButtons. A failing QVERIFY leaves only this helper, and the calling test
    // code runs on.
    QAbstractButton *found = dialog->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY(found);
    found->click();
}

// Asks the dialog to close the way the user would; whether it is hidden afterwards.
bool tryToClose(QDialog *dialog, CloseBy way)
{
    switch (way) {
    case CloseBy::CancelButton:
        click(dialog, "pushButtonCancel");
        break;
    case CloseBy::TitleBar:
        dialog->close();
        break;
    case CloseBy::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
    // Visibility tells the outcome for all three ways alike: a dialog that stays open because its
    // question was answered with Abort is still visible here.
    return !dialog->isVisible();
}

} // namespace

// The declaration lets CloseBy serve as a test data column and be fetched with QFETCH. It has to
// stand outside any namespace, and so does the enum's own definition above it for this unqualified
// name to work.
Q_DECLARE_METATYPE(CloseBy)

class TestVLXPrintTextsEditor : public QObject
{
    Q_OBJECT

private:
    using Steps = std::function<void(QDialog *)>;

    // Runs the editor as the main window does; steps act on the shown dialog, and the run ends with the result
    // the dialog was left with. The boxes the steps cause get the answers, in order.
    static int runEditor(tests::ScriptedDialogs &dialogs, const Steps &steps,
                         const QVector<QMessageBox::StandardButton> &answers = {})
    {
        dialogs.answerDialog([steps](QDialog *dialog) {
            dialog->show();
            steps(dialog);
            // The result is read before the fallback click on OK, which would replace it. A dialog
            // that the steps left open therefore reports the value it had up to then.
            const int result = dialog->result();
            // A dialog still open at the end of the steps leaves through OK here.
            if (dialog->isVisible())
                click(dialog, "pushButtonOk");
            return result;
        });
        // The answers are queued before exec(), since the steps and the boxes they cause run
        // inside that call. The editor comes first in the record, so its call is number 0 and the
        // first box is calls().at(1).
        for (QMessageBox::StandardButton answer : answers)
            dialogs.answer(answer);
        VLXPrintTextsEditor editor;
        return platform::ui::ModalDialog::exec(&editor);
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        QSettings().setValue(QStringLiteral("language"), int(QLocale::German));
    }

    void init()
    {
        // The order matters. Resetting changes the shared model, and save() then writes the texts
        // to the settings, so the group is removed a second time. Each test thus starts with the
        // default texts in memory and none stored. "Geometries" goes too, because a layout kept by
        // an earlier test would change the size that formAsBuilt() expects.
        QSettings().remove(TextsGroup);
        QSettings().remove(QStringLiteral("Geometries"));
        CWlTexts::instance()->resetToDefaults();
        texts()->save();
        QSettings().remove(TextsGroup);
        QVERIFY(!texts()->isModified());
    }

    void formAsBuilt()
    {
        VLXPrintTextsEditor editor;
        QCOMPARE(editor.objectName(), QStringLiteral("VLXPrintTextsEditorClass"));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Drucktexte ändern"));
        QCOMPARE(editor.size(), QSize(861, 300));
        QVERIFY(!(editor.windowFlags() & Qt::WindowContextHelpButtonHint));
        QVERIFY(editor.windowFlags() & Qt::WindowTitleHint);

        const auto *defaults = editor.findChild<QToolButton *>(QStringLiteral("pb_factoryDefaults"));
        QVERIFY(defaults);
        QCOMPARE(defaults->text(), QStringLiteral("Auf Werkseinstellungen zurücksetzen"));
        QCOMPARE(defaults->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY(!defaults->icon().isNull());
        for (const auto &[name, text] : {std::pair{"pushButtonOk", "OK"}, std::pair{"pushButtonCancel", "Abbrechen"}}) {
            const auto *button = editor.findChild<QPushButton *>(QLatin1String(name));
            QVERIFY(button);
            QCOMPARE(button->text(), QLatin1String(text));
            QVERIFY(!button->icon().isNull());
        }

        QTableView *table = tableOf(&editor);
        // The table must show the singleton's own model; the edits made through editCell() reach
        // CWlTexts::text() by this connection.
        QCOMPARE(table->model(), texts());
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
    }

    void discardingWithoutChangesAsksNothing_data()
    {
        QTest::addColumn<CloseBy>("way");
        QTest::newRow("Abbrechen") << CloseBy::CancelButton;
        QTest::newRow("title bar") << CloseBy::TitleBar;
        QTest::newRow("escape") << CloseBy::Escape;
    }

    void discardingWithoutChangesAsksNothing()
    {
        QFETCH(CloseBy, way);
        tests::ScriptedDialogs dialogs;
        bool closed = false;
        const int result = runEditor(dialogs, [&](QDialog *dialog) { closed = tryToClose(dialog, way); });
        QVERIFY(closed);
        QCOMPARE(result, int(QDialog::Rejected));
        // The single call is the editor itself, so no question was asked.
        QCOMPARE(dialogs.calls().size(), 1);
    }

    void discardingAfterAnEditAsks_data()
    {
        QTest::addColumn<CloseBy>("way");
        QTest::addColumn<int>("answer");
        QTest::newRow("Abbrechen, kept") << CloseBy::CancelButton << int(QMessageBox::Abort);
        QTest::newRow("Abbrechen, dropped") << CloseBy::CancelButton << int(QMessageBox::Ok);
        QTest::newRow("title bar, kept") << CloseBy::TitleBar << int(QMessageBox::Abort);
        QTest::newRow("title bar, dropped") << CloseBy::TitleBar << int(QMessageBox::Ok);
        QTest::newRow("escape, dropped") << CloseBy::Escape << int(QMessageBox::Ok);
    }

    void discardingAfterAnEditAsks()
    {
        QFETCH(CloseBy, way);
        QFETCH(int, answer);
        const bool drop = answer == QMessageBox::Ok;
        // A text replaced and stored earlier is what the dialog opens with.
        QVERIFY(texts()->setData(texts()->index(StoredId, 1), StoredText));
        // Saving makes StoredText part of the state that a discard has to return to. Without it, a
        // discard that fell back to the factory defaults would go unnoticed.
        QVERIFY(texts()->save());
        const QString before = CWlTexts::instance()->text(EditedId);

        tests::ScriptedDialogs dialogs;
        bool closed = false;
        bool editShownWhileOpen = false;
        runEditor(dialogs, [&](QDialog *dialog) {
            QVERIFY(editCell(dialog, EditedId, EditedText));
            QCOMPARE(CWlTexts::instance()->text(EditedId), EditedText);
            closed = tryToClose(dialog, way);
            // This has to be read inside the steps. With the answer Abort, runEditor() clicks OK
            // after them, and the text would then say nothing about the moment after the refused
            // close.
            editShownWhileOpen = CWlTexts::instance()->text(EditedId) == EditedText;
        }, {QMessageBox::StandardButton(answer)});
        // One call is the editor, the other the question about discarding.
        QCOMPARE(dialogs.calls().size(), 2);

        const tests::RecordedDialog question = dialogs.calls().at(1);
        QCOMPARE(question.kind, tests::RecordedDialog::Message);
        QVERIFY(!question.message.parent);
        QCOMPARE(question.message.title, QStringLiteral("Änderungen verwerfen"));
        QCOMPARE(question.message.text, QStringLiteral("Sollen die Änderungen verworfen werden?"));
        QCOMPARE(question.message.buttons, QMessageBox::Ok | QMessageBox::Abort);
        QCOMPARE(question.message.defaultButton, QMessageBox::NoButton);

        // Ok in the question means discard: the dialog closes and the edit is gone. Abort keeps
        // both the dialog and the edit.
        QCOMPARE(closed, drop);
        QCOMPARE(editShownWhileOpen, !drop);
        if (drop) {
            // The texts of the opening are back for the printouts, and nothing was stored.
            QCOMPARE(CWlTexts::instance()->text(EditedId), before);
            QVERIFY(!texts()->isModified());
            QCOMPARE(CWlTexts::instance()->text(StoredId), StoredText);
            // A model newly built from the defaults picks up the stored texts, so it shows what
            // the settings hold independently of the shared model. Row 8 must still have its
            // stored replacement, and row 33 must not have received the dropped edit.
            QCOMPARE(VLXPrintTextModel(CWlTexts::defaultTexts).text(StoredId), StoredText);
            QCOMPARE(VLXPrintTextModel(CWlTexts::defaultTexts).text(EditedId), before);
        } else {
            // Kept open, the edit stays; the run ended through OK, which stored it.
            QCOMPARE(CWlTexts::instance()->text(EditedId), EditedText);
            QCOMPARE(VLXPrintTextModel(CWlTexts::defaultTexts).text(EditedId), EditedText);
        }
    }

    void factoryDefaultsStoredWithOk()
    {
        // An edit is stored first, so that OK has something to overwrite: the settings must end up
        // with the default text in its place.
        QVERIFY(texts()->setData(texts()->index(EditedId, 1), EditedText));
        QVERIFY(texts()->save());
        tests::ScriptedDialogs dialogs;
        const int result = runEditor(dialogs, [](QDialog *dialog) {
            click(dialog, "pb_factoryDefaults");
            QCOMPARE(CWlTexts::instance()->text(EditedId), CWlTexts::defaultTexts.at(EditedId));
            // The reset leaves the model unmodified although its texts now differ from the stored
            // ones. OK therefore has to store them even when isModified() is false, which the
            // settings checked below prove.
            QVERIFY(!texts()->isModified());
            click(dialog, "pushButtonOk");
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialogs.calls().size(), 1);

        QSettings settings;
        QCOMPARE(settings.value(TextsGroup + QStringLiteral("/version")).toInt(), 3);
        QCOMPARE(settings.value(TextsGroup + QStringLiteral("/values/size")).toInt(), 72);
        // Row 33 is entry 34 here, as the array counts from 1, and "size" is the full number of 72
        // rows.
        QCOMPARE(settings.value(TextsGroup + QStringLiteral("/values/34/transEntry")).toString(),
                 CWlTexts::defaultTexts.at(EditedId));
        QVERIFY(!texts()->isModified());
    }

    void factoryDefaultsDiscardedBringBackTheOpeningTexts()
    {
        QVERIFY(texts()->setData(texts()->index(EditedId, 1), EditedText));
        QVERIFY(texts()->save());
        tests::ScriptedDialogs dialogs;
        bool closed = false;
        runEditor(dialogs, [&closed](QDialog *dialog) {
            click(dialog, "pb_factoryDefaults");
            closed = tryToClose(dialog, CloseBy::CancelButton);
        });
        // Nothing counts as changed, so nothing is asked; the stored replacement is in effect again.
        QVERIFY(closed);
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(CWlTexts::instance()->text(EditedId), EditedText);
        // Going back to the opening texts must replace the rows and not add to them.
        QCOMPARE(texts()->rowCount(), 72);
    }

    void refusedEditChangesNothing()
    {
        tests::ScriptedDialogs dialogs;
        bool closed = false;
        runEditor(dialogs, [&closed](QDialog *dialog) {
            // This text has no "%1", unlike EditedText, and the model turns it down. The refusal
            // brings up an error box, which takes the queued Ok.
            QVERIFY(!editCell(dialog, EditedId, QStringLiteral("Übergeben an:")));
            QVERIFY(!texts()->isModified());
            closed = tryToClose(dialog, CloseBy::CancelButton);
        }, {QMessageBox::Ok});
        QVERIFY(closed);
        // The two calls are the editor and the error box. Cancel added no question, because a
        // refused edit does not mark the model as modified.
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().at(1).message.icon, QMessageBox::Critical);
        QCOMPARE(CWlTexts::instance()->text(EditedId), CWlTexts::defaultTexts.at(EditedId));
    }

    void layoutKeptInTheSettings()
    {
        {
            // The inner block destroys the editor before the settings are read, and the layout
            // must have been stored by then. The editor is never shown or closed through a button.
            VLXPrintTextsEditor editor;
            editor.resize(640, 280);
            tableOf(&editor)->horizontalHeader()->resizeSection(0, 30);
        }
        QSettings settings;
        for (const char *key : {"Geometry", "HeaderH", "HeaderV"})
            QVERIFY(!settings.value(QStringLiteral("Geometries/PrintTexts/") + QLatin1String(key)).toByteArray()
                         .isEmpty());

        VLXPrintTextsEditor reopened;
        QCOMPARE(reopened.size(), QSize(640, 280));
        // The columns are sized to their contents after the stored header is restored.
        QTableView *table = tableOf(&reopened);
        // The header was stored with a first column of 30 pixels, so a wider one shows that sizing
        // to the contents had the last word over the restored state.
        QVERIFY(table->horizontalHeader()->sectionSize(0) > 30);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
    }
};

WL_TEST_MAIN(TestVLXPrintTextsEditor)
#include "tst_vlxprinttextseditor.moc"
