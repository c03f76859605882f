#include "diary/editor/spellcheckingedit.h"

#include "diary/document/diaryglobals.h"
#include "diary/editor/vlxspellchecker.h"
#include "diary/editor/vlxspellcheckerdialog.h"
#include "diary/editor/vlxspellcheckerhighlighter.h"
#include "diary/widgets/visibletext.h"
#include "platform/ui/messagebox.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace {

// A text this long, pasted or loaded, keeps the window busy for a moment while it is laid out.
constexpr int LongText = 20000;

// Extends the cursor to the end of the word at its position, leaving out leading characters that are no
// letters. Punctuation counts as a word of its own, so the word behind it ("(Wort") is selected next.
void selectWordFromPosition(QTextCursor &cursor)
{
    for (;;) {
        const int start = cursor.position();
        cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        while (cursor.hasSelection() && !cursor.selectedText().at(0).isLetter()) {
            const int end = cursor.position();
            cursor.setPosition(cursor.anchor() + 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        if (cursor.hasSelection() || cursor.position() == start)
            return;
    }
}

} // namespace

SpellCheckingEdit::SpellCheckingEdit(QTextEdit *edit)
    : m_edit(edit)
    , m_highlighter(new VLXSpellCheckerHighlighter(edit->document()))
{
    // Told before the text is laid out; the cursor shows until the window takes input again.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [](int, int, int added) {
        if (added < LongText)
            return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
    });
}

QTextCursor SpellCheckingEdit::wordAtContextPosition() const
{
    QTextCursor cursor = m_edit->cursorForPosition(m_contextPosition);
    cursor.movePosition(QTextCursor::StartOfWord);
    cursor.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    return cursor;
}

QMenu *SpellCheckingEdit::contextMenu(const QPoint &position, bool offerCheck)
{
    m_contextPosition = position;
    if (!m_edit->textCursor().hasSelection() && spellChecker && spellChecker->isActive()) {
        const QString word = wordAtContextPosition().selectedText();
        if (!word.isEmpty() && !spellChecker->spell(word)) {
            auto *menu = new QMenu;
            const QStringList suggestions = spellChecker->suggest(word);
            for (const QString &suggestion : suggestions) {
                QAction *action = menu->addAction(suggestion);
                QFont font = action->font();
                font.setBold(true);
                action->setFont(font);
                // The text may gain an accelerator mark; the data stays the word.
                action->setData(suggestion);
                QObject::connect(action, SIGNAL(triggered()), m_edit, SLOT(slot_replaceWordBySuggestion()));
            }
            if (!suggestions.isEmpty())
                menu->addSeparator();
            QObject::connect(menu->addAction(tr("Zum Wörterbuch hinzufügen")), SIGNAL(triggered()), m_edit,
                             SLOT(slot_add2Dictionary()));
            return menu;
        }
    }
    QMenu *menu = m_edit->createStandardContextMenu(position);
    if (offerCheck) {
        menu->addSeparator();
        QObject::connect(menu->addAction(tr("Rechtschreibung prüfen")), SIGNAL(triggered()), m_edit,
                         SLOT(slot_checkSpelling()));
    }
    return menu;
}

void SpellCheckingEdit::execContextMenu(QContextMenuEvent *event, bool offerCheck)
{
    const std::unique_ptr<QMenu> menu(contextMenu(event->pos(), offerCheck));
    menu->exec(event->globalPos());
    event->accept();
}

void SpellCheckingEdit::setCaret(int position)
{
    QTextCursor caret = m_edit->textCursor();
    caret.setPosition(qBound(0, position, m_edit->document()->characterCount() - 1));
    m_edit->setTextCursor(caret);
}

void SpellCheckingEdit::replaceWordBySuggestion(const QString &suggestion)
{
    QTextCursor word = wordAtContextPosition();
    const int caret = m_edit->textCursor().position();
    const int shift = suggestion.size() - word.selectedText().size();
    word.insertText(suggestion);
    setCaret(caret + shift);
}

void SpellCheckingEdit::add2Dictionary()
{
    if (!spellChecker)
        return;
    // A failed write is told in a box of its own, whose focus may close the edit when it is a table's cell editor.
    const QPointer<QTextEdit> edit(m_edit);
    spellChecker->addToUserDictionary(wordAtContextPosition().selectedText());
    if (edit)
        m_highlighter->rehighlight();
}

void SpellCheckingEdit::rehighlight()
{
    m_highlighter->rehighlight();
}

void SpellCheckingEdit::insertFromMimeData(const QMimeData *source)
{
    // The source's own plain form, else its rich text as it reads, paragraphs as lines.
    const QString text = source->hasText() || !source->hasHtml()
                             ? source->text()
                             : QTextDocumentFragment::fromHtml(source->html()).toPlainText();
    const QString visible = visibleText(text);
    showScrollBarFor(visible);
    m_edit->insertPlainText(visible);
    m_edit->ensureCursorVisible();
}

void SpellCheckingEdit::load(const QString &text)
{
    showScrollBarFor(text);
    m_edit->setPlainText(text);
}

void SpellCheckingEdit::showScrollBarFor(const QString &text)
{
    if (text.size() < LongText || m_edit->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
        return;
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Also kept while a long text in the edit makes way for another. Once the text is laid out, its height keeps
    // the bar.
    QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded); });
}

void SpellCheckingEdit::replace(QTextCursor &checking, const QString &word, const QString &replacement, bool all)
{
    checking.insertText(replacement);
    if (!all)
        return;
    const int afterFirst = checking.position();
    QTextCursor occurrence = checking;
    checking.beginEditBlock();
    while (!(occurrence = m_edit->document()->find(word, occurrence, QTextDocument::FindWholeWords)).isNull())
        occurrence.insertText(replacement);
    checking.endEditBlock();
    checking.setPosition(
        qBound(0, afterFirst + replacement.size() - word.size(), m_edit->document()->characterCount() - 1));
    m_edit->setTextCursor(checking);
}

void SpellCheckingEdit::checkSpelling()
{
    if (!spellChecker)
        return;
    // The dialog belongs to the edit, so that its focus stays inside a table's cell editor; should the edit go all
    // the same, the dialog goes with it and the check ends untouched.
    const QPointer<VLXSpellCheckerDialog> dialog = new VLXSpellCheckerDialog(spellChecker, m_edit);
    QTextEdit::ExtraSelection current;
    current.format.setBackground(QColor(QStringLiteral("#ff6060")));
    current.format.setForeground(QColor(QStringLiteral("#000000")));

    const int caret = m_edit->textCursor().position();
    bool found = false;
    QTextCursor checking(m_edit->document());
    while (!checking.atEnd()) {
        selectWordFromPosition(checking);
        const QString word = checking.selectedText();
        if (!word.isEmpty() && !spellChecker->spell(word)) {
            found = true;
            setCaret(checking.selectionStart());
            m_edit->ensureCursorVisible();
            current.cursor = checking;
            m_edit->setExtraSelections({current});
            const int code = dialog->checkWord(word);
            if (!dialog)
                return;
            m_edit->setTextCursor(checking);
            m_edit->setExtraSelections({});
            if (code == VLXSpellCheckerDialog::Cancelled)
                break;
            if (code == VLXSpellCheckerDialog::ReplaceOnce || code == VLXSpellCheckerDialog::ReplaceAll)
                replace(checking, word, dialog->replacementText(), code == VLXSpellCheckerDialog::ReplaceAll);
        }
        checking.movePosition(QTextCursor::NextWord);
    }
    delete dialog;
    const QPointer<QTextEdit> edit(m_edit);
    platform::ui::MessageBox::information(m_edit, tr("Rechtschreibprüfung"),
                                          found ? tr("Die Rechtschreibprüfung ist beendet.")
                                                : tr("Die Rechtschreibprüfung konnte keinen Fehler finden."));
    if (edit)
        setCaret(caret);
}
