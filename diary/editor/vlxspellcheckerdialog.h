#pragma once

#include <QDialog>

#include <memory>

class VLXSpellChecker;

namespace Ui {
class VLXSpellCheckerDialog;
}

// Asks what to do about one misspelt word: ignore it once or for the run, add it to the user dictionary,
// or replace it once or everywhere after it. Opens where the user last left it.
class VLXSpellCheckerDialog : public QDialog
{
    Q_OBJECT

public:
    // The answers checkWord() returns.
    enum Answer { Cancelled = 0, IgnoredOnce, IgnoredAll, ReplaceOnce, ReplaceAll, AddedToDictionary };

    VLXSpellCheckerDialog(VLXSpellChecker *checker, QWidget *parent);
    ~VLXSpellCheckerDialog() override;

    // The replacement for ReplaceOnce and ReplaceAll.
    QString replacementText() const;

public slots:
    // Shows the word with the checker's suggestions, runs the dialog and returns the answer.
    int checkWord(const QString &word);
    void ignoreOnce();
    void ignoreAll();
    void replaceOnce();
    void replaceAll();
    void add2Dictionary();

private:
    void answer(Answer code);

    std::unique_ptr<Ui::VLXSpellCheckerDialog> ui;
    VLXSpellChecker *m_checker;
    QString m_word;
    int m_answer = Cancelled;
};
