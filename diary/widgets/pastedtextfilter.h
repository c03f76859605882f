#pragma once

#include <QClipboard>
#include <QObject>

class QContextMenuEvent;
class QDropEvent;
class QLineEdit;

// Qt's line edit takes what is pasted or dropped as it comes, control characters and picture characters too, and
// shows them as blanks. This filter, a child of the edit, puts in the text as the edit shows it (visibleText()):
// by the paste keys, the context menu's paste, the middle click and a drop. A text the program sets is left as it
// is.
class PastedTextFilter : public QObject
{
public:
    explicit PastedTextFilter(QLineEdit *edit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paste(QClipboard::Mode mode);
    void showContextMenu(const QContextMenuEvent &event);
    // False where the dropped text is shown as it is and the edit takes the drop itself.
    bool drop(QDropEvent &event);

    QLineEdit *m_edit;
    bool m_dropping = false;
};
