#pragma once

#include "platform/ui/dialogprovider.h"

#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>

namespace tests {

// One box or dialog that the code under test asked for.
struct RecordedDialog {
    enum Kind { Message, Notice, File, Dialog };
    Kind kind = Message;
    platform::ui::MessageRequest message;   // Message and Notice
    platform::ui::FileRequest file;         // File
    QString dialogClass;                    // Dialog: class and window title
    QString dialogTitle;
    QString dialogObjectName;
};

// Answers boxes and dialogs from a script while installed, and records every call.
// A call without a scripted answer fails the running test with what was asked.
class ScriptedDialogs : public platform::ui::DialogProvider
{
public:
    using DialogScript = std::function<int(QDialog *)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    ScriptedDialogs &answer(QMessageBox::StandardButton button, bool checkBoxChecked = false);
    ScriptedDialogs &answerCustom(const QString &buttonText, bool checkBoxChecked = false);
    ScriptedDialogs &answerFile(const QString &path);           // empty: cancelled
    ScriptedDialogs &answerFiles(const QStringList &paths);
    // Runs `script` on the dialog instead of exec(); its return value is the result code.
    ScriptedDialogs &answerDialog(DialogScript script);
    ScriptedDialogs &answerDialog(int resultCode);

    const QVector<RecordedDialog> &calls() const { return m_calls; }
    RecordedDialog last() const { return m_calls.isEmpty() ? RecordedDialog() : m_calls.last(); }
    // The message boxes asked for so far, each as "title:text".
    QStringList messageTexts() const;
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

    platform::ui::MessageAnswer message(const platform::ui::MessageRequest &request) override;
    QWidget *notice(const platform::ui::MessageRequest &request) override;
    platform::ui::FileAnswer file(const platform::ui::FileRequest &request) override;
    int exec(QDialog *dialog) override;
    // Runs the box for real, unrecorded, whether a test's work takes long enough to show it or not.
    int execProgress(QDialog *dialog) override;

private:
    struct Answer {
        RecordedDialog::Kind kind = RecordedDialog::Message;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString customText;
        bool checkBoxChecked = false;
        QStringList paths;
        DialogScript script;
    };

    bool takeAnswer(RecordedDialog::Kind kind, const QString &what, Answer *answer);

    std::deque<Answer> m_answers;
    QVector<RecordedDialog> m_calls;
    platform::ui::DialogProvider *m_previous = nullptr;
};

} // namespace tests
