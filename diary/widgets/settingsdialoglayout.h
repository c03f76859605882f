#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <Qt>

class QDialog;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The look of the diary's small settings and notice dialogs: a text, below it one row of fields, and a row
// of buttons; title bar and system menu but no context-help button.
class SettingsDialogLayout
{
    Q_DECLARE_TR_FUNCTIONS(SettingsDialogLayout)

public:
    static constexpr Qt::WindowFlags WindowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;

    static QPushButton *okButton();
    static QPushButton *cancelButton();
    static QPushButton *defaultButton();
    // The same pictures with another text.
    static QPushButton *okButton(const QString &text);
    static QPushButton *cancelButton(const QString &text);
    static QPushButton *defaultButton(const QString &text);

    // Lays out dialog: the text and the fields, then the leading buttons at the left and the trailing ones
    // at the right.
    static void apply(QDialog *dialog, QLabel *text, const QList<QWidget *> &fields,
                      const QList<QWidget *> &leadingButtons, const QList<QWidget *> &trailingButtons);
    // Lays out dialog: content above the button row.
    static void apply(QDialog *dialog, QWidget *content, const QList<QWidget *> &leadingButtons,
                      const QList<QWidget *> &trailingButtons);

    // A group box of rows with two widgets each.
    static QGroupBox *rowGroup(const QString &title, const QList<QPair<QWidget *, QWidget *>> &rows);

private:
    static QHBoxLayout *buttonRow(const QList<QWidget *> &leadingButtons, const QList<QWidget *> &trailingButtons);
};
