/*
 * Checks the two spell-checking edits through one wrapper, so that a test can take either as a
 * data row. The edits reach the checker through the global spellChecker, which init() points at a
 * new fixture and cleanup() clears. Red underlines are read back from the text layouts, context
 * menus are asked for at a character, and dialogs are answered by scripts queued before the check
 * starts. Marks are compared straight after a change of text where they must be there at once, and
 * waited for only where the work goes on in slices.
 */
#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellcheckercompletertextedit.h"
#include "diary/editor/vlxspellcheckertextedit.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/settingsfile.h"
#include "tests/diary/editor/dictionaryfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

namespace {

using Mark = QPair<int, int>;
using Marks = QList<Mark>;

const QString AddToDictionary = QStringLiteral("Zum Wörterbuch hinzufügen");
const QString CheckSpelling = QStringLiteral("Rechtschreibung prüfen");

enum class Kind { Plain, Completer };

// One of the two spell-checking edits, shown so that positions map to points.
class Edit
{
public:
    // Exactly one of plain and completer is set; both are only typed views of the object that
    // widget owns. The cast gives the two branches of the conditional a common type.
    explicit Edit(Kind kind)
    {
        if (kind == Kind::Plain)
            plain = new VLXSpellCheckerTextEdit;
        else
            completer = new VLXSpellCheckerCompleterTextEdit;
        widget.reset(plain ? static_cast<QTextEdit *>(plain) : completer);
        widget->resize(400, 200);
        widget->show();
    }

    // The context menu for a point on the character at position.
    QMenu *menuAt(int position)
    {
        // A cursor of its own leaves the caret of the edit where the test has put it. The point
        // lies at the left edge of the character, so for a word the tests pass a position inside
        // it: 5 in "gut Wnad" is between W and n. The caller owns the returned menu.
        QTextCursor cursor(widget->document());
        cursor.setPosition(position);
        const QPoint point = widget->cursorRect(cursor).center();
        return plain ? plain->contextMenuAt(point) : completer->contextMenuAt(point);
    }

    void rehighlight()
    {
        plain ? plain->slot_rehighlight() : completer->slot_rehighlight();
    }

    void checkSpelling()
    {
        plain ? plain->slot_checkSpelling() : completer->slot_checkSpelling();
    }

    void setCaret(int position)
    {
        // textCursor() returns a copy, which has no effect until it is set again. setPosition()
        // also drops a selection.
        QTextCursor cursor = widget->textCursor();
        cursor.setPosition(position);
        widget->setTextCursor(cursor);
    }

    // Start and length of every spelling mark, in document positions.
    Marks marks() const
    {
        // The marks lie in the additional formats of each block's layout, not in the character
        // formats of the document, so a text cursor would not see them. Their starts count from
        // the block: in "gut\n  Wnad gut" the second block begins at 4 and the word 2 further on,
        // which gives 6.
        Marks found;
        for (QTextBlock block = widget->document()->begin(); block.isValid(); block = block.next()) {
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline
                    && range.format.underlineColor() == QColor(Qt::red))
                    found << Mark(block.position() + range.start, range.length);
            }
        }
        return found;
    }

    VLXSpellCheckerTextEdit *plain = nullptr;
    VLXSpellCheckerCompleterTextEdit *completer = nullptr;
    std::unique_ptr<QTextEdit> widget;
};

// A paragraph of about the length given: known words and ever new rejected ones ("Mxa", "Mxb", ...), whose
// marks come back as expected.
QString longParagraph(int length, Marks *expected)
{
    QString text;
    // The length is tested before each round, so the text may overshoot it by part of one round.
    // No line break is added, which keeps it one paragraph. The first round is "gut Mxa Wand. ",
    // 14 characters with the mark {4, 3}; the second mark is {18, 3}.
    for (int i = 0; text.size() < length; ++i) {
        text += QStringLiteral("gut ");
        QString word = QStringLiteral("Mx");
        // Writes i in base 26 with the lowest digit first: 0 gives "Mxa", 25 "Mxz", 26 "Mxab". The
        // test of the size lets 0 have its one letter. No two rounds give the same word, so the
        // checker cannot answer one from another.
        for (int rest = i; rest > 0 || word.size() == 2; rest /= 26)
            word += QChar('a' + rest % 26);
        expected->append({text.size(), word.size()});
        text += word + QStringLiteral(" Wand. ");
    }
    return text;
}

// Separators become "|", so that one list comparison covers entries, order and grouping.
QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

QAction *actionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Needed for Kind to be a data column. The macro has to stand outside the anonymous namespace and
// before the first test column of that type.
Q_DECLARE_METATYPE(Kind)

class TestVLXSpellCheckerEdits : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SmallChecker> m_small;

    static void addKinds(const char *name)
    {
        QTest::addRow("plain: %s", name) << Kind::Plain;
        QTest::addRow("completer: %s", name) << Kind::Completer;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
    }

    void init()
    {
        startWithFreshGermanSettings();
        m_small = std::make_unique<SmallChecker>();
        QVERIFY(m_small->ready);
        spellChecker = &m_small->checker;
    }

    void cleanup()
    {
        // Cleared before the checker is destroyed, so that the global does not outlive what it
        // points to. The edits are locals of the tests and already gone.
        spellChecker = nullptr;
        m_small.reset();
    }

    void marksRejectedWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Marks>("marks");

        // The mark at 36 shows that checking goes on after the backslash part and the single
        // letter. "Mauerwerk" gets one mark of nine characters, although it begins with another
        // rejected word.
        QTest::newRow("whole words only, not one letter or a backslash part")
            << QStringLiteral("Mauer gut Mauer Mauerwerk \\Mauerx q Mauer")
            << Marks{{0, 5}, {10, 5}, {16, 9}, {36, 5}};
        QTest::newRow("umlauts inside a word") << QStringLiteral("gut Größe") << Marks{{4, 5}};
        QTest::newRow("caret inside a word") << QStringLiteral("Ma^er gut") << Marks{{0, 5}};
        QTest::newRow("second paragraph") << QStringLiteral("gut\n  Wnad gut") << Marks{{6, 4}};
        QTest::newRow("known words") << QStringLiteral("Wand gut") << Marks{};
        // Commas and carets belong to a word, which counts only where it begins and ends with a letter or digit.
        QTest::newRow("comma inside, at the end, at the start")
            << QStringLiteral("Mau,er gut Mauer, ,Mauer") << Marks{{0, 6}};
        QTest::newRow("a word after a backslash, also where it stands alone")
            << QStringLiteral("\\Mauer Mauer") << Marks{{7, 5}};
    }

    void marksRejectedWords()
    {
        QFETCH(QString, text);
        QFETCH(Marks, marks);

        Edit edit(Kind::Plain);
        edit.widget->setPlainText(text);
        // Read without running the event loop: a short text must be marked by the time
        // setPlainText() returns.
        QCOMPARE(edit.marks(), marks);
    }

    void switchingTheCheckerOffRemovesTheMarks_data()
    {
        QTest::addColumn<Kind>("kind");
        addKinds("switch");
    }

    void switchingTheCheckerOffRemovesTheMarks()
    {
        QFETCH(Kind, kind);

        Edit edit(kind);
        edit.widget->setPlainText(QStringLiteral("Mauer gut"));
        QCOMPARE(edit.marks(), (Marks{{0, 5}}));
        spellChecker->setActive(false);
        edit.rehighlight();
        QCOMPARE(edit.marks(), Marks{});
        edit.widget->setPlainText(QStringLiteral("Wnad gut"));
        QCOMPARE(edit.marks(), Marks{});

        // The checker is made active again first, so that the missing marks below can only come
        // from the null pointer.
        spellChecker->setActive(true);
        spellChecker = nullptr;
        edit.rehighlight();
        QCOMPARE(edit.marks(), Marks{});

        spellChecker = &m_small->checker;
        edit.rehighlight();
        // The text was set while the checker was off; rehighlighting must find its word now
        // without the text being set again.
        QCOMPARE(edit.marks(), (Marks{{0, 4}}));
    }

    // A long paragraph asks the dictionary about a bound of new words at once and is marked whole a slice at a
    // time while the window goes on; put in again, its words are marked at once.
    void longParagraphIsMarkedInSlices_data()
    {
        QTest::addColumn<Kind>("kind");
        addKinds("long paragraph");
    }

    void longParagraphIsMarkedInSlices()
    {
        QFETCH(Kind, kind);

        Marks expected;
        const QString text = longParagraph(200000, &expected);
        Edit edit(kind);
        edit.widget->setPlainText(text);
        // Taken before events are processed, so it holds just the slice marked inside
        // setPlainText(). It must be a beginning of the expected marks, without gaps.
        const Marks first = edit.marks();
        QVERIFY(!first.isEmpty());
        QVERIFY(first.size() < expected.size());
        QCOMPARE(first, expected.mid(0, first.size()));
        // The wait cursor has to be shown while slices are left and to be gone after the last one.
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QTRY_COMPARE(edit.marks().size(), expected.size());
        QCOMPARE(edit.marks(), expected);
        QVERIFY(!QGuiApplication::overrideCursor());

        edit.widget->clear();
        edit.widget->setPlainText(text);
        // No event loop runs between putting the text in and this comparison, so marking it in
        // slices a second time would fail here.
        QCOMPARE(edit.marks(), expected);
        // Typed into, the paragraph keeps its marks and the new word is marked at once.
        QTextCursor end = edit.widget->textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral(" Wnad"));
        QCOMPARE(edit.marks().size(), expected.size() + 1);
        QCOMPARE(edit.marks().last(), Mark(text.size() + 1, 4));
        // The override cursor belongs to the whole application; waiting for its end keeps it from
        // reaching into the next row.
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
    }

    // A long text pasted or loaded into an empty field is laid out once: the scroll bar it needs is there before,
    // not shown after it was laid out, which would lay it out anew.
    void longTextIsLaidOutOnce_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::newRow("pasted") << true;
        QTest::newRow("loaded") << false;
    }

    void longTextIsLaidOutOnce()
    {
        QFETCH(bool, paste);
        Marks unused;
        const QString text = longParagraph(30000, &unused);
        Edit edit(Kind::Completer);
        // Counting starts once the window is on screen, so that showing it is not counted.
        QVERIFY(QTest::qWaitForWindowExposed(edit.widget.get()));
        int layouts = 0;
        // Only sizes taller than the edit count, which leaves out changes while the document is
        // still short. The counter then tells how often the long text was given a size.
        connect(edit.widget->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                [&](const QSizeF &size) { layouts += size.height() > edit.widget->height() ? 1 : 0; });
        if (paste) {
            QGuiApplication::clipboard()->setText(text);
            edit.widget->paste();
        } else {
            // setPlainText() is not virtual, so a call through the QTextEdit pointer would run the
            // base method. A property is looked up by name from the object's own class upwards.
            edit.widget->setProperty("plainText", text);
        }
        QCOMPARE(edit.widget->toPlainText(), text);
        QTRY_COMPARE(edit.widget->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(edit.widget->verticalScrollBar()->isVisible());
        // Compared after the waiting above, so that a layout that comes late is counted too.
        QCOMPARE(layouts, 1);
    }

    // Pasted and dropped text is what the field shows and stores: no object characters of pictures, no control
    // characters but tab and line break; rich text comes as it reads.
    void pasteKeepsTheVisibleText_data()
    {
        // An empty html or plain column means that the clipboard does not offer that format.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("stored");

        // Put together from single QChars because the letters B to F are hex digits: in one
        // literal, \x01B would be read as one character.
        const QString controls = QStringLiteral("A") + QChar(0x01) + "B" + QChar(0x07) + "C" + QChar(0x1b) + "D"
                                 + QChar(0x0b) + "E" + QChar(0x0c) + "F\tG\r\nH\rI\nJ";
        for (const Kind kind : {Kind::Plain, Kind::Completer}) {
            const char *name = kind == Kind::Plain ? "plain" : "completer";
            QTest::addRow("%s: rich text with a picture", name)
                << kind
                << QStringLiteral("<p>Beton <img src=\"data:image/png;base64,iVBORw0KGgo=\"> fertig</p><p><b>Zweiter</b>"
                                  "\x07 Absatz</p>")
                << QString() << QStringLiteral("Beton  fertig\nZweiter Absatz");
            // The \r\n pair and the lone \r each become one line break; the vertical tab and the
            // form feed vanish without leaving a break.
            QTest::addRow("%s: control characters", name) << kind << QString() << controls
                                                           << QStringLiteral("ABCDEF\tG\nH\nI\nJ");
            QTest::addRow("%s: object character in plain text", name)
                << kind << QString() << QStringLiteral("Bild\uFFFCText") << QStringLiteral("BildText");
            QTest::addRow("%s: the source's plain form before its rich text", name)
                << kind << QStringLiteral("<i>kursiv</i><img src=\"x.png\">") << QStringLiteral("kursiv\x1b")
                << QStringLiteral("kursiv");
        }
    }

    void pasteKeepsTheVisibleText()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, html);
        QFETCH(QString, plain);
        QFETCH(QString, stored);

        Edit edit(kind);
        // The caret stands between the two characters, so the paste has to go in at the caret and
        // leave both sides alone.
        edit.widget->setPlainText(QStringLiteral("<>"));
        edit.setCaret(1);
        auto *source = new QMimeData;
        if (!html.isEmpty())
            source->setHtml(html);
        if (!plain.isEmpty())
            source->setText(plain);
        QGuiApplication::clipboard()->setMimeData(source);
        edit.widget->paste();
        QCOMPARE(edit.widget->toPlainText(), "<" + stored + ">");
        QCOMPARE(edit.widget->textCursor().position(), 1 + stored.size());
    }

    void suggestionReplacesTheWord_data()
    {
        QTest::addColumn<Kind>("kind");
        addKinds("suggestion");
    }

    void suggestionReplacesTheWord()
    {
        QFETCH(Kind, kind);

        Edit edit(kind);
        edit.widget->setPlainText(QStringLiteral("gut Wnad"));
        std::unique_ptr<QMenu> menu(edit.menuAt(5));
        QCOMPARE(actionTexts(*menu), (QStringList{QStringLiteral("Wand"), QStringLiteral("|"), AddToDictionary}));
        QVERIFY(menu->actions().first()->font().bold());
        QVERIFY(!actionNamed(*menu, AddToDictionary)->font().bold());
        menu->actions().first()->trigger();
        QCOMPARE(edit.widget->toPlainText(), QStringLiteral("gut Wand"));
        QCOMPARE(edit.marks(), Marks{});

        // The caret moves by the difference in length.
        edit.widget->setPlainText(QStringLiteral("x Wnd gut"));
        // The caret is at the end of nine characters. "Wnd" becomes "Wand", one longer, so the
        // caret goes from 9 to 10.
        edit.setCaret(9);
        menu.reset(edit.menuAt(3));
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Wand"));
        menu->actions().first()->trigger();
        QCOMPARE(edit.widget->toPlainText(), QStringLiteral("x Wand gut"));
        QCOMPARE(edit.widget->textCursor().position(), 10);
    }

    void wordGoesToTheUserDictionary_data()
    {
        QTest::addColumn<Kind>("kind");
        addKinds("add");
    }

    void wordGoesToTheUserDictionary()
    {
        QFETCH(Kind, kind);

        Edit edit(kind);
        edit.widget->setPlainText(QStringLiteral("Mauer gut Mauer"));
        edit.setCaret(7);
        // Asked for on the second "Mauer" while the caret is in "gut", so the word must come from
        // the point clicked and not from the caret.
        const std::unique_ptr<QMenu> menu(edit.menuAt(12));
        QCOMPARE(actionTexts(*menu), QStringList{AddToDictionary});
        menu->actions().first()->trigger();
        QCOMPARE(fileContents(m_small->userFile), QByteArray("Mauer\n"));
        QCOMPARE(edit.marks(), Marks{});
        QCOMPARE(edit.widget->toPlainText(), QStringLiteral("Mauer gut Mauer"));
        QCOMPARE(edit.widget->textCursor().position(), 7);
    }

    void standardMenu_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("checkEntry");

        for (Kind kind : {Kind::Plain, Kind::Completer}) {
            const char *name = kind == Kind::Plain ? "plain" : "completer";
            QTest::addRow("%s: known word", name) << kind << "Wand" << false << true << 42 << true;
            QTest::addRow("%s: a selection", name) << kind << "Wnad" << true << true << 42 << true;
            QTest::addRow("%s: checker off", name) << kind << "Wnad" << false << false << 42 << true;
            QTest::addRow("%s: language 36", name) << kind << "Wand" << false << true << 36
                                                   << (kind == Kind::Plain);
        }
    }

    void standardMenu()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(bool, selection);
        QFETCH(bool, active);
        QFETCH(int, language);
        QFETCH(bool, checkEntry);

        QSettings().setValue(QStringLiteral("language"), language);
        spellChecker->setActive(active);
        Edit edit(kind);
        edit.widget->setPlainText(text);
        if (selection)
            edit.widget->selectAll();
        const std::unique_ptr<QMenu> menu(edit.menuAt(1));
        const QStringList texts = actionTexts(*menu);
        QVERIFY(!texts.contains(AddToDictionary));
        // "select-all" is the object name Qt gives to that action in the standard menu, so finding
        // it shows that the menu is built on Qt's own.
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("select-all")));
        // Together the two comparisons say that the entry is last when expected and nowhere in the
        // menu otherwise.
        QCOMPARE(texts.endsWith(CheckSpelling), checkEntry);
        QCOMPARE(texts.contains(CheckSpelling), checkEntry);
        if (checkEntry)
            QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("|"));
    }

    void withoutCheckerTheEditsAreTheirBases()
    {
        spellChecker = nullptr;
        Edit edit(Kind::Plain);
        edit.widget->setPlainText(QStringLiteral("Wnad"));
        QCOMPARE(edit.marks(), Marks{});
        const std::unique_ptr<QMenu> menu(edit.menuAt(1));
        QVERIFY(actionTexts(*menu).endsWith(CheckSpelling));
        tests::ScriptedDialogs dialogs;
        actionNamed(*menu, CheckSpelling)->trigger();
        // The entry is still offered, but triggering it opens nothing, not even the closing
        // message.
        QVERIFY(dialogs.calls().isEmpty());
    }

    void interactiveCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QByteArray>("userFile");

        // An answer is a button's object name, with "=text" typed as the replacement first.
        QTest::newRow("ignore, then replace all later ones in any case")
            << "Mauer A Mauer B mauer" << QStringList{"btnIgnoreOnce", "btnReplaceAll=Wand"}
            << QStringList{"Mauer", "Mauer"} << "Mauer A Wand B Wand" << QByteArray();
        QTest::newRow("replace once") << "Mauer B Mauer" << QStringList{"btnReplaceOnce=Wand", "btnIgnoreOnce"}
                                      << QStringList{"Mauer", "Mauer"} << "Wand B Mauer" << QByteArray();
        // There is no suggestion, so the replacement field is empty, and the word is deleted while
        // the space stays.
        QTest::newRow("replace by nothing") << "Mauer gut" << QStringList{"btnReplaceOnce"}
                                            << QStringList{"Mauer"} << " gut" << QByteArray();
        QTest::newRow("first suggestion") << "gut Wnad" << QStringList{"btnReplaceOnce"} << QStringList{"Wnad"}
                                          << "gut Wand" << QByteArray();
        QTest::newRow("ignore all") << "Mauer B Mauer" << QStringList{"btnIgnoreAll"} << QStringList{"Mauer"}
                                    << "Mauer B Mauer" << QByteArray();
        QTest::newRow("add to the dictionary") << "Mauer B Mauer" << QStringList{"btnAdd2Dictionary"}
                                               << QStringList{"Mauer"} << "Mauer B Mauer" << QByteArray("Mauer\n");
        // "Wnad" must not be asked about after the cancel, but the closing message is still
        // expected, as in the other rows.
        QTest::newRow("cancel stops") << "Mauer B Wnad" << QStringList{"btnCancel"} << QStringList{"Mauer"}
                                      << "Mauer B Wnad" << QByteArray();
        QTest::newRow("paragraphs, leading digits")
            << "Mauer,\n\n12Wnad gut" << QStringList{"btnIgnoreOnce", "btnIgnoreOnce"}
            << QStringList{"Mauer", "Wnad"} << "Mauer,\n\n12Wnad gut" << QByteArray();
        QTest::newRow("words behind punctuation") << "(Mauer) \"Wnad\" -Mauer"
            << QStringList{"btnIgnoreOnce", "btnReplaceOnce", "btnCancel"} << QStringList{"Mauer", "Wnad", "Mauer"}
            << "(Mauer) \"Wand\" -Mauer" << QByteArray();
    }

    void interactiveCheck()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, result);
        QFETCH(QByteArray, userFile);

        Edit edit(Kind::Completer);
        edit.widget->setPlainText(text);
        edit.setCaret(1);
        tests::ScriptedDialogs dialogs;
        QStringList shown;
        QStringList current;
        for (const QString &answer : answers) {
            // The answer is captured by value as the loop variable is gone when the script runs;
            // shown and current are filled by reference.
            dialogs.answerDialog([&, answer](QDialog *dialog) {
                shown << dialog->findChild<QLabel *>(QStringLiteral("lblUnknownWord"))->text();
                // The word in question is shown in the edit with the caret at its start.
                const QList<QTextEdit::ExtraSelection> extra = edit.widget->extraSelections();
                // A word is noted only if it alone is highlighted, in the expected colours, with
                // the caret at its start. Any mismatch leaves current shorter than asked and fails
                // the comparison after the check; the script itself returns an int and cannot hold
                // a QCOMPARE.
                if (extra.size() == 1 && extra.first().format.background().color() == QColor(0xff, 0x60, 0x60)
                    && extra.first().format.foreground().color() == QColor(Qt::black)
                    && extra.first().cursor.selectionStart() == edit.widget->textCursor().position())
                    current << extra.first().cursor.selectedText();
                // Without "=" there is one part and the field keeps what the dialog put there,
                // such as the first suggestion.
                const QStringList parts = answer.split(QLatin1Char('='));
                if (parts.size() > 1)
                    dialog->findChild<QLineEdit *>(QStringLiteral("ledtReplaceWith"))->setText(parts.at(1));
                dialog->findChild<QPushButton *>(parts.at(0))->click();
                return dialog->result();
            });
        }
        dialogs.answer(QMessageBox::Ok);
        edit.checkSpelling();

        QStringList bold;
        for (const QString &word : asked)
            bold << QStringLiteral("<b>%1</b>").arg(word);
        QCOMPARE(shown, bold);
        QCOMPARE(current, asked);
        QCOMPARE(edit.widget->toPlainText(), result);
        QCOMPARE(dialogs.pendingAnswers(), 0);
        const platform::ui::MessageRequest box = dialogs.last().message;
        QCOMPARE(box.parent, edit.widget.get());
        QCOMPARE(box.title, QStringLiteral("Rechtschreibprüfung"));
        QCOMPARE(box.text, QStringLiteral("Die Rechtschreibprüfung ist beendet."));
        QVERIFY(edit.widget->extraSelections().isEmpty());
        // The check moves the caret to each word and must put it back to 1 at the end, also when
        // the word around it was replaced.
        QCOMPARE(edit.widget->textCursor().position(), 1);
        QCOMPARE(fileContents(m_small->userFile), userFile);
    }

    void checkWithoutErrors_data()
    {
        QTest::addColumn<Kind>("kind");
        addKinds("no errors");
    }

    void checkWithoutErrors()
    {
        QFETCH(Kind, kind);

        Edit edit(kind);
        // Single letters and numbers are not asked about, and the text holds no other unknown
        // word, so the only call is the message.
        edit.widget->setPlainText(QStringLiteral("gut Wand,\nA 12 B."));
        edit.setCaret(6);
        tests::ScriptedDialogs dialogs;
        dialogs.answer(QMessageBox::Ok);
        edit.checkSpelling();
        QCOMPARE(dialogs.calls().size(), 1);
        QCOMPARE(dialogs.last().message.title, QStringLiteral("Rechtschreibprüfung"));
        QCOMPARE(dialogs.last().message.text, QStringLiteral("Die Rechtschreibprüfung konnte keinen Fehler finden."));
        QCOMPARE(edit.widget->textCursor().position(), 6);
        QVERIFY(!edit.widget->textCursor().hasSelection());
    }

    void checkFromTheStandardMenu()
    {
        Edit edit(Kind::Plain);
        edit.widget->setPlainText(QStringLiteral("Wand Mauer"));
        // The menu is opened on a known word; a rejected one would get the suggestion menu, which
        // has no check entry.
        const std::unique_ptr<QMenu> menu(edit.menuAt(1));
        tests::ScriptedDialogs dialogs;
        // A fixed result stands in place of a script: the dialog is rejected without a button
        // being pressed, and the message still follows.
        dialogs.answerDialog(QDialog::Rejected).answer(QMessageBox::Ok);
        actionNamed(*menu, CheckSpelling)->trigger();
        QCOMPARE(dialogs.calls().size(), 2);
        QCOMPARE(dialogs.calls().first().dialogClass, QStringLiteral("VLXSpellCheckerDialog"));
        QCOMPARE(dialogs.calls().first().dialogTitle, QStringLiteral("Rechtschreibprüfung"));
    }
};

WL_TEST_MAIN(TestVLXSpellCheckerEdits)
#include "tst_vlxspellcheckeredits.moc"
