#pragma once

#include <QPointer>
#include <QTextEdit>

class QToolButton;
class VLXCompleter;

// A text edit that offers its field's suggestion list while the user types, on Ctrl+E and on its arrow
// button; a chosen suggestion replaces the paragraph's text before the cursor. Leaving the edit hands its
// whole text to the list, also while the list is switched off.
class VLXCompleterTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit VLXCompleterTextEdit(QWidget *parent = nullptr);
    // Deletes the list.
    ~VLXCompleterTextEdit() override;

    void setCompleter(VLXCompleter *completer);
    VLXCompleter *completer() const;
    // Shows or hides the arrow button while the edit has the focus, and switches the list on or off.
    void setCompleterEnabled(bool enabled);
    // The word under the text cursor; empty when it starts at the cursor.
    QString textUnderCursor() const;

signals:
    void updateCompleter(const QString &text);

public slots:
    void checkCursorPosition();
    void insertCompletion(const QString &displayText);
    void on_toolButtonCompleter_clicked(bool checked);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Opens the popup at the text cursor, as wide as its entries and scroll bar.
    void showPopupAtCursor();

    QPointer<VLXCompleter> m_completer;
    QToolButton *toolButtonCompleter;
};
