#pragma once

#include "diary/editor/spellcheckingedit.h"

#include <QTextEdit>

// A text edit that marks misspelt words, offers suggestions in their context menu and runs the
// interactive check.
class VLXSpellCheckerTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit VLXSpellCheckerTextEdit(QWidget *parent = nullptr);

    // The menu contextMenuEvent() shows for position (viewport coordinates); the caller owns it.
    QMenu *contextMenuAt(const QPoint &position);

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
