/*
 * Answers the program's dialogs from a script during a test, by being the installed DialogProvider
 * for as long as the object lives. The answer functions append to a queue and return the object
 * for chaining; message(), file() and exec() record their request and then take the front entry
 * through takeAnswer(). Answers must therefore be queued in the order the dialogs will open, and
 * before they do. An empty queue or an answer of another kind fails the test.
 */
#include "tests/support/scripteddialogs.h"

#include <QDialog>
#include <QtTest>

namespace tests {

using platform::ui::DialogProvider;
using platform::ui::FileAnswer;
using platform::ui::FileRequest;
using platform::ui::MessageAnswer;
using platform::ui::MessageRequest;

namespace {

const char *kindName(RecordedDialog::Kind kind)
{
    switch (kind) {
    case RecordedDialog::Message: return "message box";
    case RecordedDialog::Notice: return "notice";
    case RecordedDialog::File: return "file dialog";
    case RecordedDialog::Dialog: return "dialog";
    }
    return "?";
}

// qFail() records the failure but does not leave the calling function, so callers still have to
// return something usable. The place reported is this one, so the text must tell which dialog was
// meant.
void fail(const QString &text)
{
    QTest::qFail(text.toUtf8().constData(), __FILE__, __LINE__);
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    // Kept for the destructor to put back; nested instances must therefore be destroyed in the
    // reverse order of their creation.
    m_previous = DialogProvider::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    DialogProvider::install(m_previous);
}

ScriptedDialogs &ScriptedDialogs::answer(QMessageBox::StandardButton button, bool checkBoxChecked)
{
    Answer a;
    a.kind = RecordedDialog::Message;
    a.button = button;
    a.checkBoxChecked = checkBoxChecked;
    m_answers.push_back(a);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerCustom(const QString &buttonText, bool checkBoxChecked)
{
    Answer a;
    a.kind = RecordedDialog::Message;
    a.customText = buttonText;
    a.checkBoxChecked = checkBoxChecked;
    m_answers.push_back(a);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFile(const QString &path)
{
    // An empty path becomes an empty list, not a list holding one empty string.
    return answerFiles(path.isEmpty() ? QStringList() : QStringList(path));
}

ScriptedDialogs &ScriptedDialogs::answerFiles(const QStringList &paths)
{
    Answer a;
    a.kind = RecordedDialog::File;
    a.paths = paths;
    m_answers.push_back(a);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerDialog(DialogScript script)
{
    Answer a;
    a.kind = RecordedDialog::Dialog;
    a.script = std::move(script);
    m_answers.push_back(a);
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerDialog(int resultCode)
{
    // The fixed code is wrapped as a script that ignores the dialog, so exec() has a single way to
    // handle both.
    return answerDialog([resultCode](QDialog *) { return resultCode; });
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const RecordedDialog &call : m_calls) {
        if (call.kind == RecordedDialog::Message)
            texts << call.message.title + QLatin1Char(':') + call.message.text;
    }
    return texts;
}

void ScriptedDialogs::clear()
{
    // Answers not yet used are dropped without a failure, and the provider stays installed.
    m_answers.clear();
    m_calls.clear();
}

bool ScriptedDialogs::takeAnswer(RecordedDialog::Kind kind, const QString &what, Answer *answer)
{
    if (m_answers.empty()) {
        fail(QStringLiteral("Unexpected %1 %2").arg(QLatin1String(kindName(kind)), what));
        return false;
    }
    *answer = m_answers.front();
    // Removed before the kind is compared, so a mismatched answer is used up too and the next
    // dialog gets the one after it.
    m_answers.pop_front();
    if (answer->kind != kind) {
        fail(QStringLiteral("Scripted a %1 but got the %2 %3")
                 .arg(QLatin1String(kindName(answer->kind)), QLatin1String(kindName(kind)), what));
        return false;
    }
    return true;
}

MessageAnswer ScriptedDialogs::message(const MessageRequest &request)
{
    RecordedDialog call;
    call.kind = RecordedDialog::Message;
    call.message = request;
    // Recorded before an answer is sought, so an unexpected box is found among the calls as well.
    m_calls.append(call);

    MessageAnswer result;
    Answer scripted;
    const QString what = QStringLiteral("\"%1\": %2").arg(request.title, request.text);
    if (!takeAnswer(RecordedDialog::Message, what, &scripted))
        return result;
    result.checkBoxChecked = scripted.checkBoxChecked;
    // A custom text takes precedence over the standard button, which is then not looked at.
    if (!scripted.customText.isEmpty()) {
        for (int i = 0; i < request.customButtons.size(); ++i) {
            // The answer is the button's index; where two buttons share the text, the last one
            // wins.
            if (request.customButtons.at(i).text == scripted.customText)
                result.customButton = i;
        }
        if (result.customButton < 0)
            fail(QStringLiteral("Button \"%1\" is not offered by %2").arg(scripted.customText, what));
        return result;
    }
    // A button that is not offered fails the test but is still returned below.
    if (!(request.buttons & scripted.button))
        fail(QStringLiteral("Button %1 is not offered by %2").arg(int(scripted.button)).arg(what));
    result.button = scripted.button;
    return result;
}

QWidget *ScriptedDialogs::notice(const MessageRequest &request)
{
    RecordedDialog call;
    call.kind = RecordedDialog::Notice;
    call.message = request;
    m_calls.append(call);
    // No window is created and no answer used up, so callers get null.
    return nullptr;
}

FileAnswer ScriptedDialogs::file(const FileRequest &request)
{
    RecordedDialog call;
    call.kind = RecordedDialog::File;
    call.file = request;
    m_calls.append(call);

    FileAnswer result;
    // The requested filter is handed back as the chosen one, even when no answer fits and the
    // paths stay empty.
    result.selectedFilter = request.selectedFilter;
    Answer scripted;
    if (takeAnswer(RecordedDialog::File, QStringLiteral("\"%1\"").arg(request.caption), &scripted))
        result.paths = scripted.paths;
    return result;
}

int ScriptedDialogs::exec(QDialog *dialog)
{
    RecordedDialog call;
    call.kind = RecordedDialog::Dialog;
    // Title and names are taken before the script runs, as it may change the dialog.
    call.dialogClass = QString::fromLatin1(dialog->metaObject()->className());
    call.dialogTitle = dialog->windowTitle();
    call.dialogObjectName = dialog->objectName();
    m_calls.append(call);

    Answer scripted;
    const QString what = QStringLiteral("%1 \"%2\"").arg(call.dialogClass, call.dialogTitle);
    if (!takeAnswer(RecordedDialog::Dialog, what, &scripted))
        return QDialog::Rejected;
    // The script runs in place of the dialog's event loop and works on the dialog directly.
    const int result = scripted.script(dialog);
    // Stores the code for callers that read result(), without the signals that done() would send.
    dialog->setResult(result);
    return result;
}

int ScriptedDialogs::execProgress(QDialog *dialog)
{
    // Really runs the dialog: no answer is taken and no call recorded.
    return dialog->exec();
}

} // namespace tests
