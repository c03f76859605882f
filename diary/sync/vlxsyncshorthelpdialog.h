#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

// A read-only text with a close button; the caller sets the window title.
class VLXSyncShortHelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VLXSyncShortHelpDialog(QWidget *parent = nullptr);

    // Plain or rich text, as QTextEdit::setText tells them apart.
    void setText(const QString &text);

public slots:
    void closeClicked();

private:
    QPushButton *closeButton;
    QTextEdit *textView;
};
