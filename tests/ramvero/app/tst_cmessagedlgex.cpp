/*
 * Checks the program's message box and its start hint: which requests the box takes over, how
 * buttons and text are placed, how keys and clicks end it, and which strings, icons and colours it
 * shows. No dialog waits for a user. A script receives the dialog, acts on it and returns a
 * result, which then comes back from DoModal() or from the provider. The resource tables are
 * installed once for the whole class, because the strings, icons and dialog templates used here
 * are looked up through Resources.
 */
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/dialogunits.h"
#include "platform/mfc-ui/messageboxstyle.h"
#include "platform/mfc-ui/resources.h"
#include "platform/ui/messagebox.h"
#include "ramvero/app/cmessagedlgex.h"
#include "ramvero/app/cstarthinweisdlg.h"
#include "ramvero/app/ramverodialogprovider.h"
#include "ramvero/app/ramveroresources.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/resource.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QApplication>

#include <functional>

namespace {

// The background expected in both dialogs. It is compared exactly with pixels of the grabbed
// pictures and with the brush of the greeting.
const QColor paleYellow(254, 254, 220);

// The program's provider, with its modal dialogs run by a script instead of a loop.
class ScriptedRamveroProvider : public RamveroDialogProvider
{
public:
    explicit ScriptedRamveroProvider(std::function<int(QDialog *)> script) : m_script(std::move(script))
    {
        // Takes effect from construction and remembers the provider it replaces, which the
        // destructor puts back. Nested providers therefore have to be destroyed in the reverse
        // order, as local objects are.
        m_previous = DialogProvider::install(this);
    }
    ~ScriptedRamveroProvider() override { DialogProvider::install(m_previous); }

    int exec(QDialog *dialog) override { return m_script(dialog); }

private:
    std::function<int(QDialog *)> m_script;
    platform::ui::DialogProvider *m_previous;
};

// Key tests need an active window. If the wait fails, the failure is recorded, but QVERIFY leaves
// just this helper and the caller goes on.
void showActive(QDialog *dialog)
{
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// Runs a message box of the set; `act` works on it while it is shown and the result is returned.
int runBox(CMessageDlgEx &box, const QString &text, UINT buttons, const std::function<void(CMessageDlgEx *)> &act)
{
    // Text, buttons and icon are set before DoModal(), so the box has them when it is built.
    box.SetText(CString(text));
    box.SetButtons(buttons);
    box.SetIcon(MB_ICONQUESTION);
    tests::ScriptedDialogs dialogs;
    // The script runs in place of the dialog's loop. The result has to be read here, after act has
    // worked on the box, because this return value is what the caller gets from DoModal().
    dialogs.answerDialog([&](QDialog *dialog) {
        auto *shown = dynamic_cast<CMessageDlgEx *>(dialog);
        act(shown);
        return shown->result();
    });
    return box.DoModal();
}

QImage imageOf(const QIcon &icon)
{
    // A fixed size makes pictures of two icons comparable pixel by pixel.
    return icon.pixmap(32, 32).toImage();
}

} // namespace

class TestCMessageDlgEx : public QObject
{
    Q_OBJECT

private slots:
    // Done once, since the tables do not change between the tests. The null pointer at the end
    // takes them away again.
    void initTestCase() { Resources::Install(&RamveroResources::Tables()); }
    void cleanupTestCase() { Resources::Install(nullptr); }

    void messagesGoThroughTheDialogSeam()
    {
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::No);
        // The buttons and the icon arrive as Windows flags and leave as a Qt request. The answer
        // goes the other way: No comes back as IDNO.
        QCOMPARE(ShowMessageDlgEx("Soll gespeichert werden?", MB_YESNO, MB_ICONQUESTION, 0), int(IDNO));
        const platform::ui::MessageRequest shown = dialogs.last().message;
        QCOMPARE(shown.title, QStringLiteral("Kalkuvo"));
        QCOMPARE(shown.text, QStringLiteral("Soll gespeichert werden?"));
        QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(shown.icon, QMessageBox::Question);
    }

    void anUnknownStringShowsNothing()
    {
        tests::ScriptedDialogs dialogs;
        // No answer has been queued yet, so the -1 has to come back without a dialog. The known id
        // after it shows that the same call does ask otherwise.
        QCOMPARE(ShowMessageDlgExId(12345, MB_OK, MB_ICONEXCLAMATION, 0), -1);
        QVERIFY(dialogs.calls().isEmpty());
        dialogs.answer(QMessageBox::Ok);
        QCOMPARE(ShowMessageDlgExId(IDS_SCHREIBFEHLER, MB_OK, MB_ICONEXCLAMATION, 0), int(IDOK));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Fehler beim schreiben der Datei."));
    }

    // The texts are compared character for character, including line breaks. The row 60007 keeps
    // its %s and %d, because the string is read here without being filled in.
    void theMessageStringsReadAsTheyStand_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("60002") << UINT(60002)
                               << "Das Öffnen weiterer Dokumente könnte die Systemressourcen überlasten. Schließen "
                                  "Sie ein Dokument um ein neues zu öffnen oder zu erstellen.";
        QTest::newRow("60003") << UINT(60003) << "Fehler beim auslesen der \"rmv.ini\".";
        QTest::newRow("60004") << UINT(60004)
                               << "Die währungsbezogenen Eingabedaten des Dokuments liegen in einer anderen Währung "
                                  "vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet werden?";
        QTest::newRow("60005") << UINT(60005)
                               << "Die währungsbezogenen Eingabedaten der Baukostenermittlung liegen in einer anderen "
                                  "Währung vor.\nSollen diese Eingabedaten mit dem angegeben Faktor umgerechnet "
                                  "werden?";
        QTest::newRow("60006") << UINT(60006) << "Sollen Daten aus einer Baukostenermittlung übernommen werden?";
        QTest::newRow("60007") << UINT(60007)
                               << "Bei Bauwerken, deren Kosten geringer als %s %d,- oder größer als %s %d,- sind, "
                                  "wird das Honorar frei vereinbart.";
        QTest::newRow("60009") << UINT(60009) << "Es wurde keine Währung ausgewählt!";
        QTest::newRow("60010") << UINT(60010) << "Diese Währung hat einen festen Wert und kann nicht geändert werden.";
        QTest::newRow("60011") << UINT(60011)
                               << "Die Währung ist gerade in Benutzung und kann daher nicht verändert werden.";
        QTest::newRow("60012") << UINT(60012) << "Wollen Sie die Daten wirklich auf die Vorgabe zurücksetzen?";
        QTest::newRow("60014") << UINT(60014)
                               << "Es wurde eine neue Währung in dem Dokument gefunden. Im folgenden Dialog können "
                                  "Sie den Wert bearbeiten.";
        QTest::newRow("60015") << UINT(60015)
                               << "Es wurde in dem Dokument eine vorhandene Währung mit einem anderen Wert gefunden. "
                                  "Im folgenden Dialog können Sie den Wert bearbeiten.";
        QTest::newRow("60016") << UINT(60016)
                               << "Es exisitiert keine Template-Datei, welche als Vorlage genutzt werden kann.";
        QTest::newRow("60017") << UINT(60017) << "Fehler beim schreiben der Datei.";
        QTest::newRow("61442") << UINT(61442) << "Alle Dateien (*.*)";
        QTest::newRow("61708") << UINT(61708) << "Die Registrierungseinträge konnten nicht entfernt werden.";
    }

    void theMessageStringsReadAsTheyStand()
    {
        QFETCH(UINT, id);
        QFETCH(QString, text);
        QCOMPARE(Resources::QtString(id), text);
        // The number 60008 lies between two used ids and has no text, which comes back as an empty
        // string.
        QVERIFY(!Resources::String(60008).GetLength());
    }

    void windowsButtonSetsShowInTheProgramsBox()
    {
        // These five sets are handled by the program's own box. Abort, retry, ignore and requests
        // with buttons of their own are not, as the two checks below show.
        for (UINT set : {MB_OK, MB_OKCANCEL, MB_YESNOCANCEL, MB_YESNO, MB_RETRYCANCEL})
            QVERIFY(RamveroDialogProvider::ShowsOwnBox(MessageBoxStyle::ToRequest("Kalkuvo", "Text", set)));
        QVERIFY(!RamveroDialogProvider::ShowsOwnBox(MessageBoxStyle::ToRequest("Kalkuvo", "Text", MB_ABORTRETRYIGNORE)));
        platform::ui::MessageRequest custom;
        custom.customButtons = {platform::ui::CustomButton{QStringLiteral("Später")}};
        QVERIFY(!RamveroDialogProvider::ShowsOwnBox(custom));
    }

    void theProgramsProviderAnswersWithItsOwnBox()
    {
        QString shownClass;
        CString shownText;
        // The script takes over exec(), so the request passes through the program's provider and a
        // real CMessageDlgEx is built, without a loop that would wait for a user.
        ScriptedRamveroProvider provider([&](QDialog *dialog) {
            auto *box = dynamic_cast<CMessageDlgEx *>(dialog);
            shownClass = QString::fromLatin1(dialog->metaObject()->className());
            box->GetDlgItemText(IDC_MESSAGE_TEXT, shownText);
            box->show();
            // Stands for a click on "Nein". The box ends with IDNO, which has to arrive as
            // QMessageBox::No at the one who asked.
            box->SendMessage(WM_COMMAND, IDNO);
            return box->result();
        });
        platform::ui::MessageRequest request =
            MessageBoxStyle::ToRequest("Kalkuvo", "Frage?", MB_YESNOCANCEL | MB_ICONQUESTION);
        QCOMPARE(platform::ui::MessageBox::ask(request).button, QMessageBox::No);
        QCOMPARE(shownClass, QStringLiteral("CMessageDlgEx"));
        QCOMPARE(shownText, CString("Frage?"));
    }

    void buttonsAreLaidOutForTheirSet_data()
    {
        QTest::addColumn<UINT>("set");
        QTest::addColumn<QList<int>>("spans");  // id, left, right relative to the middle
        // Each button takes three numbers and is 74 pixels wide. Two buttons stand 10 apart, from
        // -5 to 5, and three stand 11 apart, for example from -48 to -37.
        QTest::newRow("ok") << UINT(MB_OK) << QList<int>{IDOK, -37, 37};
        QTest::newRow("ok cancel") << UINT(MB_OKCANCEL) << QList<int>{IDOK, -79, -5, IDCANCEL, 5, 79};
        QTest::newRow("yes no cancel") << UINT(MB_YESNOCANCEL)
                                       << QList<int>{IDYES, -122, -48, IDNO, -37, 37, IDCANCEL, 48, 122};
        QTest::newRow("yes no") << UINT(MB_YESNO) << QList<int>{IDYES, -79, -5, IDNO, 5, 79};
        QTest::newRow("retry cancel") << UINT(MB_RETRYCANCEL) << QList<int>{IDRETRY, -79, -5, IDCANCEL, 5, 79};
    }

    void buttonsAreLaidOutForTheirSet()
    {
        QFETCH(UINT, set);
        QFETCH(QList<int>, spans);
        CMessageDlgEx box;
        // The action does nothing. The positions are read afterwards from the box, which still has
        // its controls after DoModal() has returned.
        runBox(box, QStringLiteral("Text"), set, [](CMessageDlgEx *) {});
        CRect window;
        box.GetWindowRect(&window);
        // The middle of the window, counted from the client area's left edge. With edges at 100
        // and 500 and the client area beginning at 104, it is 250 + 50 - 104 = 196. The edges are
        // halved separately, so two odd ones give one pixel less than half of their sum.
        const int middle = window.right / 2 + window.left / 2 - box.mapToGlobal(QPoint(0, 0)).x();
        QList<UINT> kept;
        // Goes from button to button in steps of three: id, left edge, right edge.
        for (int i = 0; i < spans.size(); i += 3) {
            CButtonEx &button = box.Button(UINT(spans.at(i)));
            kept << UINT(spans.at(i));
            QVERIFY(button.IsWindow());
            QCOMPARE(button.x(), middle + spans.at(i + 1));
            QCOMPARE(button.width(), spans.at(i + 2) - spans.at(i + 1));
            QCOMPARE(button.GetButtonStyle(), UINT(BS_OWNERDRAW));
        }
        // A button outside the set must be gone altogether, not just hidden: it has no window, and
        // the box does not find it by its id.
        for (UINT id : {IDYES, IDOK, IDNO, IDCANCEL, IDRETRY}) {
            if (!kept.contains(id)) {
                QVERIFY(!box.Button(id).IsWindow());
                QVERIFY(!box.GetDlgItem(id));
            }
        }
    }

    // The border lies between 69 and 70 characters. The third row repeats 69 with umlauts, whose
    // length in bytes is well above it.
    void shortTextsStandCentred_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("centred");
        QTest::newRow("69 characters") << 69 << true;
        QTest::newRow("70 characters") << 70 << false;
        QTest::newRow("umlauts count once") << 69 << true;
    }

    void shortTextsStandCentred()
    {
        QFETCH(int, length);
        QFETCH(bool, centred);
        // Words of four letters, so that the text wraps inside its rectangle as a message does.
        const QString letter = QString::fromUtf8(QTest::currentDataTag()[0] == 'u' ? "ä" : "a");
        // The last character is put on separately, since at length 70 the pattern would end in a
        // space. With umlauts, 69 characters hold 56 letters and 13 spaces, which makes 125 bytes
        // in UTF-8, and the text still has to count as short.
        const QString text = (letter.repeated(4) + QLatin1Char(' ')).repeated(length).left(length - 1) + letter;
        CMessageDlgEx box;
        runBox(box, text, MB_OK, [](CMessageDlgEx *) {});
        CWnd *control = box.GetDlgItem(IDC_MESSAGE_TEXT);
        QCOMPARE(bool(control->GetStyle() & SS_CENTER), centred);
        // The template's places are in dialog units, which depend on the font, so the expected
        // rectangle is worked out with the font of the same template.
        const DialogUnits units(DialogBuilder::TemplateFont(*Resources::Dialog(IDD_MESSAGEDLGEX)));
        const CRect original(units.ToPixels(QRect(40, 7, 217, 36)));
        const CRect now(control->GetSafeHwnd()->geometry());
        QCOMPARE(now.left, original.left);
        // The right edge moves in by the control's distance from the window's left edge, less 7.
        CRect window;
        box.GetWindowRect(&window);
        const int clientLeft = box.mapToGlobal(QPoint(0, 0)).x();
        // With the window at 100, its client area at 104 and the control 60 further in, this is
        // 100 - 164 + 7 = -57, so the right edge of a centred text moves 57 pixels to the left.
        const int moved = window.left - (clientLeft + original.left) + 7;
        QCOMPARE(now.right, centred ? original.right + moved : original.right);
    }

    void keysFollowTheButtons_data()
    {
        QTest::addColumn<UINT>("set");
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");
        // The modifiers are kept as int because their column is declared so. The test turns them
        // back into flags.
        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("OK only ignores Escape") << UINT(MB_OK) << UINT(IDOK) << int(Qt::Key_Escape) << none << -2;
        QTest::newRow("OK only: Enter") << UINT(MB_OK) << UINT(IDOK) << int(Qt::Key_Return) << none << int(IDOK);
        QTest::newRow("yes no: Enter on Nein") << UINT(MB_YESNO) << UINT(IDNO) << int(Qt::Key_Return) << none
                                               << int(IDNO);
        QTest::newRow("yes no: Enter on Ja") << UINT(MB_YESNO) << UINT(IDYES) << int(Qt::Key_Return) << none
                                             << int(IDYES);
        QTest::newRow("yes no ignores Escape") << UINT(MB_YESNO) << UINT(IDYES) << int(Qt::Key_Escape) << none << -2;
        QTest::newRow("yes no cancel: Escape") << UINT(MB_YESNOCANCEL) << UINT(IDYES) << int(Qt::Key_Escape) << none
                                               << int(IDCANCEL);
        QTest::newRow("yes no cancel: Enter on Abbrechen") << UINT(MB_YESNOCANCEL) << UINT(IDCANCEL)
                                                           << int(Qt::Key_Return) << none << int(IDCANCEL);
        QTest::newRow("retry: Enter on Wiederholen") << UINT(MB_RETRYCANCEL) << UINT(IDRETRY) << int(Qt::Key_Return)
                                                     << none << int(IDRETRY);
        // The buttons' letters, as in Windows' boxes.
        QTest::newRow("yes no: n") << UINT(MB_YESNO) << UINT(IDYES) << int(Qt::Key_N) << none << int(IDNO);
        QTest::newRow("yes no: j") << UINT(MB_YESNO) << UINT(IDNO) << int(Qt::Key_J) << none << int(IDYES);
        QTest::newRow("yes no: Alt+N") << UINT(MB_YESNO) << UINT(IDYES) << int(Qt::Key_N) << alt << int(IDNO);
        QTest::newRow("yes no cancel: Alt+J") << UINT(MB_YESNOCANCEL) << UINT(IDCANCEL) << int(Qt::Key_J) << alt
                                              << int(IDYES);
        QTest::newRow("yes no cancel: n") << UINT(MB_YESNOCANCEL) << UINT(IDYES) << int(Qt::Key_N) << none
                                          << int(IDNO);
        QTest::newRow("retry: w") << UINT(MB_RETRYCANCEL) << UINT(IDCANCEL) << int(Qt::Key_W) << none << int(IDRETRY);
        QTest::newRow("OK only: n names no button") << UINT(MB_OK) << UINT(IDOK) << int(Qt::Key_N) << none << -2;
        // With Ctrl the letter does not choose a button, unlike the plain letter and the one with
        // Alt.
        QTest::newRow("yes no: Ctrl+N") << UINT(MB_YESNO) << UINT(IDYES) << int(Qt::Key_N)
                                        << int(Qt::ControlModifier) << -2;
    }

    void keysFollowTheButtons()
    {
        QFETCH(UINT, set);
        QFETCH(UINT, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        CMessageDlgEx box;
        // Noted inside the script, because the answer alone cannot tell: runBox() returns a number
        // as well when the key has left the box open.
        bool open = false;
        // The key is sent to the widget that has the focus, so the button named by the row has to
        // get it first, in an active window. The wait is 1000 milliseconds for Alt and 0
        // otherwise, so the other keys have to take effect at once.
        const int answer = runBox(box, QStringLiteral("Weiter?"), set, [&](CMessageDlgEx *shown) {
            showActive(shown);
            shown->Button(focus).SetFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Qt's own shortcut for Alt and a letter clicks a moment later.
            open = !QTest::qWaitFor([shown] { return !shown->isVisible(); }, modifiers == Qt::AltModifier ? 1000 : 0);
        });
        // -2: the box stays open.
        QCOMPARE(open ? -2 : answer, result);
    }

    void clickedButtonsEndTheBox_data()
    {
        QTest::addColumn<UINT>("set");
        QTest::addColumn<UINT>("button");
        QTest::newRow("Ja") << UINT(MB_YESNO) << UINT(IDYES);
        QTest::newRow("Nein") << UINT(MB_YESNOCANCEL) << UINT(IDNO);
        QTest::newRow("Abbrechen") << UINT(MB_OKCANCEL) << UINT(IDCANCEL);
        QTest::newRow("Wiederholen") << UINT(MB_RETRYCANCEL) << UINT(IDRETRY);
        QTest::newRow("OK") << UINT(MB_OKCANCEL) << UINT(IDOK);
    }

    void clickedButtonsEndTheBox()
    {
        QFETCH(UINT, set);
        QFETCH(UINT, button);
        CMessageDlgEx box;
        // The box is shown before the click so that the button is laid out and can be hit.
        const int answer = runBox(box, QStringLiteral("Weiter?"), set, [&](CMessageDlgEx *shown) {
            shown->show();
            QTest::mouseClick(&shown->Button(button), Qt::LeftButton);
        });
        // The result is the id of the clicked button itself.
        QCOMPARE(answer, int(button));
    }

    void theBoxWearsTheProgramsCaptionIconAndColours_data()
    {
        QTest::addColumn<UINT>("icon");
        QTest::addColumn<UINT>("resource");
        QTest::newRow("stop") << UINT(MB_ICONHAND) << UINT(IDI_STOP);
        QTest::newRow("question") << UINT(MB_ICONQUESTION) << UINT(IDI_QUESTION);
        QTest::newRow("exclamation") << UINT(MB_ICONEXCLAMATION) << UINT(IDI_EXCLAMATION);
        QTest::newRow("information") << UINT(MB_ICONASTERISK) << UINT(IDI_INFORMATION);
        // A style without an icon flag is 0, and the program's main icon takes the place.
        QTest::newRow("none: the program's icon") << 0u << UINT(IDR_MAINFRAME);
    }

    void theBoxWearsTheProgramsCaptionIconAndColours()
    {
        QFETCH(UINT, icon);
        QFETCH(UINT, resource);
        CMessageDlgEx box;
        box.SetText("Hinweistext");
        box.SetIcon(icon);
        box.SetButtons(MB_OK);
        tests::ScriptedDialogs dialogs;
        // The dialog is ended without being touched. Caption, icon and colours are then read from
        // the box object, which lives on until the end of the test.
        dialogs.answerDialog(int(IDOK));
        box.DoModal();
        QCOMPARE(box.windowTitle(), QStringLiteral("Kalkuvo"));
        auto *iconControl = dynamic_cast<CStatic *>(box.GetDlgItem(IDC_MESSAGE_ICON));
        QCOMPARE(imageOf(iconControl->GetIcon()), imageOf(Resources::Icon(resource)));
        const QImage image = box.grab().toImage();
        // A point close to the lower left corner, so that the box's own background is met.
        QCOMPARE(image.pixelColor(2, image.height() - 2), paleYellow);
        const QImage text = box.GetDlgItem(IDC_MESSAGE_TEXT)->GetSafeHwnd()->grab().toImage();
        // The text control is grabbed by itself, since it has to paint the same background as the
        // box around it.
        QCOMPARE(text.pixelColor(0, text.height() - 1), paleYellow);
    }

    void theStartHintTellsHowToBegin()
    {
        CStartHinweisDlg hint;
        QStringList texts;
        // Begins with a value that a check box does not report, so a script that did not run
        // cannot pass for an unticked box.
        int ticked = -1;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&](QDialog *dialog) {
            auto *shown = dynamic_cast<CStartHinweisDlg *>(dialog);
            for (CWnd *control : shown->GetControls()) {
                CString text;
                control->GetWindowText(text);
                texts << text.ToQString();
            }
            // Read before the click, as it is the state in which the hint opens. The click then
            // ticks the box, and OK ends the dialog.
            ticked = int(shown->IsDlgButtonChecked(IDC_NICHT_MEHR_ANZEIGEN));
            QTest::mouseClick(shown->GetDlgItem(IDC_NICHT_MEHR_ANZEIGEN)->GetSafeHwnd(), Qt::LeftButton);
            QTest::mouseClick(shown->GetDlgItem(IDOK)->GetSafeHwnd(), Qt::LeftButton);
            return shown->result();
        });
        QCOMPARE(hint.DoModal(), int(IDOK));
        // The tick has arrived in the member after OK, so it can be read once the dialog has
        // closed.
        QCOMPARE(hint.m_nNichtMehrAnzeigen, 1);
        QCOMPARE(ticked, 0);
        QCOMPARE(dialogs.last().dialogTitle, QStringLiteral("Kalkuvo"));
        // The texts come in the order of GetControls(), so a moved control fails here too. The
        // empty entry belongs to a control that has no text.
        QCOMPARE(texts,
                 (QStringList{"Sehr geehrte Anwenderinnen und Anwender,",
                              "Um eine Berechnung zu starten klicken Sie auf \"Datei\" und anschließend auf die "
                              "gewünschte Berechnung oder klicken Sie direkt auf das entsprechende Symbol in der "
                              "Symbolleiste. Es empfiehlt sich, mit dem \"Baukostenüberschlag\" zu beginnen.",
                              "Hinweis: Ein Programm kann niemals das Einschätzungsvermögen eines Menschen "
                              "simulieren. Deshalb können die Besonderheiten Ihres Bauvorhabens nur teilweise "
                              "Berücksichtigung finden. Dies sollten Sie bei der",
                              "Bewertung des Ergebnisses immer beachten. Eine automatisierte Baukostenermittlung "
                              "sollte daher keine Grundlage wichtiger Entscheidungen sein. Für detaillierte Angaben "
                              "ist eine genaue Kostenermittlung unerlässlich.",
                              "", "Diesen Hinweis nicht mehr anzeigen", "OK"}));
        auto *greeting = dynamic_cast<CLabel *>(hint.GetDlgItem(IDC_BEGRUESSUNG));
        // Has to come before the next lines, because the cast gives null if the control is not a
        // CLabel.
        QVERIFY(greeting);
        QVERIFY(greeting->GetLabelFont().bold());
        QCOMPARE(greeting->GetLabelFont().pixelSize(), 10);
        QCOMPARE(greeting->GetBkBrush().color(), paleYellow);
        QCOMPARE(greeting->GetTextColor(), RGB(0, 0, 0));
        QCOMPARE(dynamic_cast<CButtonEx *>(hint.GetDlgItem(IDOK))->GetButtonStyle(), UINT(BS_OWNERDRAW));
    }

    void aStartHintClosedOtherwiseKeepsTheFlag()
    {
        CStartHinweisDlg hint;
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([](QDialog *dialog) {
            auto *shown = dynamic_cast<CStartHinweisDlg *>(dialog);
            // Ticked and then rejected: the member has to remain 0, since the state of the box is
            // taken over with OK and not on leaving the dialog in another way.
            shown->CheckDlgButton(IDC_NICHT_MEHR_ANZEIGEN, BST_CHECKED);
            shown->reject();
            return shown->result();
        });
        QCOMPARE(hint.DoModal(), int(IDCANCEL));
        QCOMPARE(hint.m_nNichtMehrAnzeigen, 0);
    }
};

WL_TEST_MAIN(TestCMessageDlgEx)
#include "tst_cmessagedlgex.moc"
