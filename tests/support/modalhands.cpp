#include "tests/support/modalhands.h"

#include "tests/support/serverpointer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace tests {

namespace {

constexpr int TickMilliseconds = 20;
// A window nobody expects is closed after this many ticks, so that a flow fails instead of hanging.
constexpr int UnexpectedTicks = 150;
// A shown window that never gets the focus is handed over after this many ticks all the same.
constexpr int FocusTicks = 100;

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

bool hasFocus(QWidget *window)
{
    return qobject_cast<QMenu *>(window) || window->isActiveWindow();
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
    }
    if (!window)
        return;
    ++m_ticksWaited;
    const QString description = describe(window);
    const bool expected = !m_steps.empty() && matches(window, description, m_steps.front());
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
    Expected next = std::move(m_steps.front());
    m_steps.pop_front();
    m_answered << description;
    m_waitingFor = nullptr;
    // The step runs from the event loop rather than from this timer, which Qt does not run again
    // while its slot runs: a window the step opens gets a loop of its own, in which this timer
    // answers it too.
    m_stepQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(next.step), target = QPointer<QWidget>(window)] {
            m_stepQueued = false;
            if (target)
                step(target);
        },
        Qt::QueuedConnection);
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
        QTest::keyClick(window, Qt::Key_Escape);
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton);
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
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

ModalHands::Step ModalHands::type(const QString &text, const QString &buttonText)
{
    return [text, buttonText](QWidget *window) {
        QWidget *field = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClicks(field, text);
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
        auto *menu = qobject_cast<QMenu *>(window);
        QAction *entry = nullptr;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->isVisible() && withoutMnemonic(action->text()) == entryText)
                entry = action;
        }
        if (!entry) {
            QTest::qFail(qPrintable(QStringLiteral("no entry \"%1\" in \"%2\"").arg(entryText, describe(window))),
                         __FILE__, __LINE__);
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    };
}

} // namespace tests
