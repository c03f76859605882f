#include "tests/support/modalhands.h"

#include "tests/support/serverpointer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include <algorithm>

namespace tests {

namespace {

constexpr int TickMilliseconds = 20;
// A window nobody expects is closed after this many ticks, so that a flow fails instead of hanging.
constexpr int UnexpectedTicks = 150;
// A shown window that never gets the focus is handed over after this many ticks all the same.
constexpr int FocusTicks = 100;
// Beyond a double click, in milliseconds, before a popup is answered.
constexpr int PopupMargin = 100;

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The list of a popup that is no menu, such as a combo box's.
QListView *popupList(QWidget *window)
{
    if (qobject_cast<QMenu *>(window) || window->windowType() != Qt::Popup)
        return nullptr;
    return window->findChild<QListView *>();
}

// The window a click into the widget goes to; position becomes window coordinates, the widget's centre when null.
QWindow *windowOf(QWidget *widget, QPoint *position)
{
    if (position->isNull())
        *position = widget->rect().center();
    QWidget *top = widget->window();
    *position = widget->mapTo(top, *position);
    return top->windowHandle();
}

// Lets the program's events through and lifts a button still held: a press that opened a context menu or a
// dialog is released before the next one, as a finger comes up. The window to act on, position in its coordinates.
QWindow *handsOn(QWidget *widget, QPoint *position)
{
    ModalHands::letEventsThrough();
    QWindow *window = windowOf(widget, position);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (QTestPrivate::qtestMouseButtons.testFlag(button))
            QTest::mouseRelease(window, button, Qt::NoModifier, *position);
    }
    return window;
}

// The window with the keyboard focus, once the window manager has given it.
QWindow *keyboardWindow()
{
    if (!QTest::qWaitFor([] { return QGuiApplication::focusWindow() != nullptr; }, 2000))
        QTest::qFail("no window has the keyboard focus", __FILE__, __LINE__);
    return QGuiApplication::focusWindow();
}

// A key struck as on a keyboard: the press goes to the window with the keyboard focus, and so does the release
// at its own moment. The press may close and delete that window (a popup list, a cell's editor with its
// suggestion list); the release then goes to the window that has the focus by then. A finger comes up after the
// window manager has handed the focus on, so a busy one is waited for; with no window left to take it, the
// release goes nowhere.
void strikeKey(Qt::Key key, const QString &text, Qt::KeyboardModifiers modifiers)
{
    const QPointer<QWindow> pressed = keyboardWindow();
    QTest::sendKeyEvent(QTest::Press, pressed, key, text, modifiers);
    const auto someWindowHasFocus = [] { return QGuiApplication::focusWindow() != nullptr; };
    if (!pressed && !QTest::qWaitFor(someWindowHasFocus, FocusTicks * TickMilliseconds))
        return;
    if (QWindow *focus = QGuiApplication::focusWindow())
        QTest::sendKeyEvent(QTest::Release, focus, key, text, modifiers);
}

bool hasFocus(QWidget *window)
{
    return window->windowType() == Qt::Popup || window->isActiveWindow();
}

// Where a key pressed on the keyboard goes: the window's focused field.
QWidget *keyTarget(QWidget *window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

} // namespace

ModalHands::ModalHands(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(TickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ModalHands::look);
    m_timer.start();
}

ModalHands &ModalHands::expect(const QString &match, Step step)
{
    m_steps.push_back({match, QString(), std::move(step)});
    return *this;
}

ModalHands &ModalHands::expectShowing(const QString &match, const QString &text, Step step)
{
    m_steps.push_back({match, text, std::move(step)});
    return *this;
}

ModalHands &ModalHands::letBe(const QString &match, const QString &text)
{
    m_letBe.push_back({match, text, Step()});
    return *this;
}

bool ModalHands::matches(QWidget *window, const QString &description, const Expected &expected)
{
    return description.contains(expected.match) && (expected.shown.isEmpty() || shows(window, expected.shown));
}

bool ModalHands::shows(QWidget *window, const QString &text)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(text))
            return true;
    }
    return false;
}

bool ModalHands::waitUntilAnswered(int timeout)
{
    return QTest::qWaitFor([this] { return m_steps.empty() && !m_stepQueued && !activeWindow(); }, timeout);
}

QString ModalHands::state() const
{
    QStringList awaited;
    for (const Expected &step : m_steps)
        awaited << step.match;
    QWidget *window = activeWindow();
    return QStringLiteral("answered [%1], unexpected [%2], awaited [%3], open [%4]")
        .arg(m_answered.join(QLatin1String("; ")), m_unexpected.join(QLatin1String("; ")),
             awaited.join(QLatin1String("; ")), window ? describe(window) : QString());
}

QWidget *ModalHands::activeWindow()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

QString ModalHands::describe(QWidget *window)
{
    QStringList parts{window->windowTitle()};
    if (auto *box = qobject_cast<QMessageBox *>(window))
        parts << box->text();
    if (auto *menu = qobject_cast<QMenu *>(window)) {
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && !action->isSeparator())
                parts << withoutMnemonic(action->text());
        }
    } else if (QListView *list = popupList(window)) {
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            parts << list->model()->index(row, list->modelColumn(), list->rootIndex()).data().toString();
    }
    return parts.join(QLatin1String(": "));
}

void ModalHands::look()
{
    if (m_stepQueued)
        return;
    QWidget *window = activeWindow();
    if (window != m_waitingFor) {
        m_waitingFor = window;
        m_ticksWaited = 0;
        m_shownFor.start();
    }
    // A window a step is still working on is not handed to the next one.
    if (!window || m_working.contains(window))
        return;
    ++m_ticksWaited;
    const QString description = describe(window);
    const bool expected = !m_steps.empty() && matches(window, description, m_steps.front());
    const auto leftAlone = [&](const Expected &allowed) { return matches(window, description, allowed); };
    if (!expected && std::any_of(m_letBe.cbegin(), m_letBe.cend(), leftAlone)) {
        m_ticksWaited = 0;
        return;
    }
    if (!expected) {
        if (m_ticksWaited >= UnexpectedTicks) {
            // A box that Escape does not close (one with only OK) is closed with Enter.
            if (window == m_escaped) {
                QTest::keyClick(keyTarget(window), Qt::Key_Return);
            } else {
                m_unexpected << description;
                QTest::keyClick(keyTarget(window), Qt::Key_Escape);
                m_escaped = window;
            }
            m_ticksWaited = 0;
        }
        return;
    }
    if (!hasFocus(window) && m_ticksWaited < FocusTicks)
        return;
    // A popup takes no click that comes within a double click of its opening, as a person's never does.
    if (window->windowType() == Qt::Popup && m_shownFor.elapsed() < QApplication::doubleClickInterval() + PopupMargin)
        return;
    Expected next = std::move(m_steps.front());
    m_steps.pop_front();
    m_answered << description;
    m_waitingFor = nullptr;
    // Taken outside the timer's event: a timer does not fire while its own event is handled, and a step may open
    // a nested window that the timer must find. A timer of its own, not a posted call: events the step posts are
    // delivered while it waits only when it does not run inside the delivery of posted events.
    m_stepQueued = true;
    QTimer::singleShot(1, this, [this, step = std::move(next.step), target = QPointer<QWidget>(window)] {
        m_stepQueued = false;
        if (!target)
            return;
        m_working.append(target);
        step(target);
        m_working.removeLast();
    });
}

void ModalHands::letEventsThrough()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void ModalHands::clickAt(QWidget *widget, QPoint position, Qt::MouseButton button)
{
    QWindow *window = handsOn(widget, &position);
    QTest::mouseClick(window, button, Qt::NoModifier, position);
}

void ModalHands::doubleClickAt(QWidget *widget, QPoint position)
{
    QWindow *window = handsOn(widget, &position);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, position);
}

void ModalHands::moveTo(QWidget *widget, QPoint position)
{
    QWindow *window = handsOn(widget, &position);
    QTest::mouseMove(window, position);
}

void ModalHands::typeKeys(const QString &text)
{
    for (const QChar c : text) {
        letEventsThrough();
        if (c.unicode() < 0x80) {
            strikeKey(QTest::asciiToKey(c.toLatin1()), QString(c), Qt::NoModifier);
            continue;
        }
        // Qt's key codes of the Latin-1 letters are their upper-case code points.
        const auto key = Qt::Key(c.toUpper().unicode() < 0x100 ? c.toUpper().unicode() : 0);
        strikeKey(key, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void ModalHands::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    letEventsThrough();
    const char ascii = QTest::keyToAscii(Qt::Key(key));
    strikeKey(Qt::Key(key), ascii ? QString(QLatin1Char(ascii)) : QString(), modifiers);
}

QAbstractButton *ModalHands::button(QWidget *window, const QString &text)
{
    for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
        if (candidate->isVisible() && withoutMnemonic(candidate->text()) == text)
            return candidate;
    }
    return nullptr;
}

void ModalHands::clickButton(QWidget *window, const QString &text)
{
    QAbstractButton *target = button(window, text);
    if (!target) {
        QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in \"%2\"").arg(text, describe(window))), __FILE__,
                     __LINE__);
        pressKey(Qt::Key_Escape);
        return;
    }
    clickAt(target);
}

ModalHands::Step ModalHands::click(const QString &buttonText)
{
    return [buttonText](QWidget *window) { clickButton(window, buttonText); };
}

ModalHands::Step ModalHands::chooseFile(const QString &path)
{
    return [path](QWidget *window) {
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" is not a file dialog").arg(describe(window))), __FILE__,
                         __LINE__);
            pressKey(Qt::Key_Escape);
            return;
        }
        clickAt(name);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(path);
        pressKey(Qt::Key_Return);
    };
}

ModalHands::Step ModalHands::type(const QString &text, const QString &buttonText)
{
    return [text, buttonText](QWidget *window) {
        typeKeys(text);
        clickButton(window, buttonText);
    };
}

ModalHands::Step ModalHands::clickByPointer(const QString &buttonText)
{
    return [buttonText](QWidget *window) {
        if (QAbstractButton *target = button(window, buttonText))
            ServerPointer::click(target);
        else
            clickButton(window, buttonText);
    };
}

ModalHands::Step ModalHands::printToFile(const QString &path)
{
    return [path](QWidget *window) {
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = window->findChild<QDialogButtonBox *>();
        QPushButton *print = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        if (!name || !print) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\" is not a print dialog").arg(describe(window))), __FILE__,
                         __LINE__);
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        // The file entry follows the printers, where a system has any.
        if (auto *printers = window->findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::mouseClick(print, Qt::LeftButton);
    };
}

ModalHands::Step ModalHands::chooseEntry(const QString &entryText)
{
    return [entryText](QWidget *window) {
        if (auto *menu = qobject_cast<QMenu *>(window)) {
            for (QAction *action : menu->actions()) {
                if (action->isVisible() && withoutMnemonic(action->text()) == entryText) {
                    clickAt(menu, menu->actionGeometry(action).center());
                    return;
                }
            }
        } else if (QListView *list = popupList(window)) {
            const QModelIndexList entries = list->model()->match(
                list->model()->index(0, list->modelColumn(), list->rootIndex()), Qt::DisplayRole, entryText, 1,
                Qt::MatchExactly);
            if (!entries.isEmpty()) {
                list->scrollTo(entries.first());
                const QPoint entry = list->visualRect(entries.first()).center();
                moveTo(list->viewport(), entry);
                clickAt(list->viewport(), entry);
                return;
            }
        }
        QTest::qFail(qPrintable(QStringLiteral("no entry \"%1\" in \"%2\"").arg(entryText, describe(window))),
                     __FILE__, __LINE__);
        pressKey(Qt::Key_Escape);
    };
}

} // namespace tests
