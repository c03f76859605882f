#pragma once

#include "diary/editor/spellcheckingedit.h"
#include "diary/editor/vlxcompletertextedit.h"

// A suggestion text edit that also marks misspelt words, offers suggestions in their context menu and
// runs the interactive check; its standard menu offers the check except under language 36.
class VLXSpellCheckerCompleterTextEdit : public VLXCompleterTextEdit
{
    Q_OBJECT
    // Texts bound to the field are loaded as loadText() does.
    Q_PROPERTY(QString plainText READ toPlainText WRITE loadText)

public:
    explicit VLXSpellCheckerCompleterTextEdit(QWidget *parent = nullptr);

    // The menu contextMenuEvent() shows for position (viewport coordinates); the caller owns it.
    QMenu *contextMenuAt(const QPoint &position);
    // setPlainText, laying a long text out once.
    void loadText(const QString &text);

public slots:
    void slot_replaceWordBySuggestion();
    void slot_add2Dictionary();
    void slot_checkSpelling();
    void slot_rehighlight();

protected:
    void enterEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    SpellCheckingEdit m_spelling;
};
