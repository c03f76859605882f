#include "tests/support/modalhands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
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
    m_steps.push_back({match, std::move(step)});
    return *this;
}

bool ModalHands::waitUntilAnswered(int timeout)
{
    return QTest::qWaitFor([this] { return m_steps.empty() && !activeWindow(); }, timeout);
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
    QWidget *window = activeWindow();
    if (window != m_waitingFor) {
        m_waitingFor = window;
        m_ticksWaited = 0;
    }
    if (!window)
        return;
    ++m_ticksWaited;
    const QString description = describe(window);
    const bool expected = !m_steps.empty() && description.contains(m_steps.front().match);
    if (!expected) {
        if (m_ticksWaited >= UnexpectedTicks) {
            m_unexpected << description;
            QTest::keyClick(window, Qt::Key_Escape);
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
    // A step may open a nested window whose own loop runs this timer again.
    next.step(window);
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
