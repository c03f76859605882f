#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

class QAbstractButton;
class QWidget;

namespace tests {

// Answers the real modal dialogs, message boxes and popup menus that a flow opens, as a person would: a timer
// finds the active modal or popup window once it is shown and has the focus, and hands it to the next expected
// step, which types and clicks into it. A window nobody expected is recorded and closed with Escape.
class ModalHands : public QObject
{
public:
    using Step = std::function<void(QWidget *window)>;

    explicit ModalHands(QObject *parent = nullptr);

    // The next window whose title, message text or menu entries contain `match` (any window when empty) is
    // handed to `step`. Steps are taken in the order they were expected.
    ModalHands &expect(const QString &match, Step step);
    // Lets events through until every expected window was answered; false after `timeout` milliseconds.
    bool waitUntilAnswered(int timeout = 15000);
    int pending() const { return static_cast<int>(m_steps.size()); }
    // "title: text" of every window that was answered, and of every unexpected one.
    QStringList answered() const { return m_answered; }
    QStringList unexpected() const { return m_unexpected; }

    // Steps a person takes.
    static Step click(const QString &buttonText);
    // Types a path into a file dialog's name field and presses Enter.
    static Step chooseFile(const QString &path);
    // Types into the focused field, then clicks the button.
    static Step type(const QString &text, const QString &buttonText);
    // Clicks the entry of a popup menu.
    static Step chooseEntry(const QString &entryText);

    // A visible button of the window whose text, without mnemonic, is `text`; null when there is none.
    static QAbstractButton *button(QWidget *window, const QString &text);
    static void clickButton(QWidget *window, const QString &text);
    // The active popup or modal window, null when none.
    static QWidget *activeWindow();
    // Title, message and menu entries, as the window shows them.
    static QString describe(QWidget *window);

private:
    struct Expected {
        QString match;
        Step step;
    };

    void look();

    std::deque<Expected> m_steps;
    QStringList m_answered;
    QStringList m_unexpected;
    QTimer m_timer;
    QPointer<QWidget> m_waitingFor;
    int m_ticksWaited = 0;
};

} // namespace tests
