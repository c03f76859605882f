#pragma once

#include <QPair>
#include <QVector>

#include <functional>

class QWidget;
class VLXMainWindow;

// Every window and dialog of the diary, made as the program makes them, for the tests that walk them.
namespace diarywindows {

// A window to walk: made for the check and deleted after it, or one the main window keeps.
struct Form {
    QWidget *widget = nullptr;
    bool owned = true;
};

using FormMaker = std::function<Form(VLXMainWindow &window)>;

// The windows and dialogs by their names, each made on the main window of the open document.
const QVector<QPair<const char *, FormMaker>> &forms();
// The list printouts' dialog, one form per kind of list.
constexpr int ListKinds = 10;
Form listDialog(VLXMainWindow &window, int kind);
// The id of the document's first report.
int currentEntry();

} // namespace diarywindows
