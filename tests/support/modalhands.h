#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <deque>
#include <functional>

class QAbstractButton;
class QWidget;

namespace tests {

// Answers the real modal dialogs, message boxes and popup menus that a flow opens, as a person would: a timer
// finds the active modal or popup window once it is shown and has the focus, and hands it to the next expected
// step, which types and clicks into it. A window nobody expected is recorded and closed with Escape, or
// with Enter where Escape does not close it.
class ModalHands : public QObject
{
public:
    using Step = std::function<void(QWidget *window)>;

    explicit ModalHands(QObject *parent = nullptr);

    // The next window whose title, message text or menu entries contain `match` (any window when empty) is
    // handed to `step`. Steps are taken in the order they were expected.
    ModalHands &expect(const QString &match, Step step);
    // As expect(), for a window that also shows `text` in one of its labels: the boxes and dialogs
    // of our own, whose title is the program's name.
    ModalHands &expectShowing(const QString &match, const QString &text, Step step);
    // A window like this may come or not, as the machine's speed has it (a wait box that shows only while work
    // lasts): it is left alone to close by itself.
    ModalHands &letBe(const QString &match, const QString &text);
    // Lets events through until every expected window was answered; false after `timeout` milliseconds.
    bool waitUntilAnswered(int timeout = 15000);
    int pending() const { return static_cast<int>(m_steps.size()); }
    // "title: text" of every window that was answered, and of every unexpected one.
    QStringList answered() const { return m_answered; }
    QStringList unexpected() const { return m_unexpected; }
    // What was answered, what was not expected and what is still awaited, for a failure's message.
    QString state() const;

    // Steps a person takes.
    static Step click(const QString &buttonText);
    // Types a path into a file dialog's name field and presses Enter.
    static Step chooseFile(const QString &path);
    // Types into the focused field, then clicks the button.
    static Step type(const QString &text, const QString &buttonText);
    // Clicks the entry of a popup menu or of a popup list, such as a combo box's.
    static Step chooseEntry(const QString &entryText);
    // Clicks the button with the X server's pointer, moved there first (tests::ServerPointer).
    static Step clickByPointer(const QString &buttonText);
    // Chooses the PDF file `path` in Qt's print dialog and prints.
    static Step printToFile(const QString &path);

    // What a person's hands do, delivered through the window system's way into the program: to the widget under
    // the mouse, to the window with the keyboard focus, to the open popup. Before each, the events the program
    // posted are delivered, as its event loop does between a person's keys and clicks.
    static void letEventsThrough();
    // Clicks into the widget at position (its centre when null).
    static void clickAt(QWidget *widget, QPoint position = QPoint(), Qt::MouseButton button = Qt::LeftButton);
    static void doubleClickAt(QWidget *widget, QPoint position = QPoint());
    static void moveTo(QWidget *widget, QPoint position);
    // Keys go where the keyboard focus is, the press and the release each where it is at their moment, letters
    // beyond ASCII as a keyboard that has them sends them.
    static void typeKeys(const QString &text);
    static void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A visible button of the window whose text, without mnemonic, is `text`; null when there is none.
    static QAbstractButton *button(QWidget *window, const QString &text);
    static void clickButton(QWidget *window, const QString &text);
    // The active popup or modal window, null when none.
    static QWidget *activeWindow();
    // Title, message and the entries of a menu or popup list, as the window shows them.
    static QString describe(QWidget *window);
    // Whether a visible label of the window holds `text`.
    static bool shows(QWidget *window, const QString &text);

private:
    struct Expected {
        QString match;
        QString shown;
        Step step;
    };

    static bool matches(QWidget *window, const QString &description, const Expected &expected);

    void look();

    std::deque<Expected> m_steps;
    QVector<Expected> m_letBe;
    QStringList m_answered;
    QStringList m_unexpected;
    QTimer m_timer;
    QPointer<QWidget> m_waitingFor;
    QPointer<QWidget> m_escaped;
    bool m_stepQueued = false;
    int m_ticksWaited = 0;
    QElapsedTimer m_shownFor;
    // The windows whose steps are running, innermost last.
    QVector<QPointer<QWidget>> m_working;
};

} // namespace tests
