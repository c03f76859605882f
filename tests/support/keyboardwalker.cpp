#include "tests/support/keyboardwalker.h"

#include "tests/support/modalhands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace tests {

namespace {

// Cells of a table whose contents count for the round's changes; beyond them a table is taken as too large to
// compare.
constexpr int CellLimit = 5000;
// How often the walker looks for a dialog that a key opened and that runs its own event loop.
constexpr int WatchMilliseconds = 50;
// How long a modal dialog may take to become active before the walker closes it anyway.
constexpr int ActivationMilliseconds = 2000;

void settle()
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString keyName(bool forward)
{
    return forward ? QStringLiteral("Tab") : QStringLiteral("Backtab");
}

QRect rectIn(const QWidget *window, const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(window, rect.topLeft()), rect.size());
}

const QAbstractItemView *viewHolding(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto *view = qobject_cast<const QAbstractItemView *>(parent))
            return view->viewport()->isAncestorOf(widget) ? view : nullptr;
    }
    return nullptr;
}

// A field inside a box or spin box is part of it, not an input of its own.
bool isPartOfInput(const QWidget *widget)
{
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent))
            return true;
        if (parent->isWindow())
            break;
    }
    return false;
}

// A table or list without rows has no cell to stand on and takes no key; the diary's tables let Tab pass them by.
bool isEmptyView(const QWidget *widget)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    return view && (!view->model() || view->model()->rowCount(view->rootIndex()) == 0);
}

QString cellText(const QAbstractItemModel *model, int row, int column, const QModelIndex &parent)
{
    return model->index(row, column, parent).data(Qt::DisplayRole).toString();
}

QString tableText(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return QString();
    const QModelIndex root = view->rootIndex();
    const int rows = model->rowCount(root);
    const int columns = model->columnCount(root);
    if (rows * columns > CellLimit)
        return QStringLiteral("%1 x %2 cells").arg(rows).arg(columns);
    QStringList lines;
    for (int row = 0; row < rows; ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << cellText(model, row, column, root);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString shortened(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1String("\\t")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text.size() > 60 ? text.left(57) + QStringLiteral("...") : text;
}

// The first line in which two texts differ, as "before" -> "after".
QString firstDifference(const QString &before, const QString &after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return QStringLiteral("\"%1\" -> \"%2\"").arg(shortened(a.value(i)), shortened(b.value(i)));
    }
    return QString();
}

} // namespace

QStringList KeyboardWalker::Findings::all() const
{
    QStringList lines;
    const auto add = [&lines](const char *kind, const QStringList &found) {
        for (const QString &line : found)
            lines << QStringLiteral("%1: %2").arg(QLatin1String(kind), line);
    };
    add("not reached", unreached);
    add("not left", trapped);
    add("not in view", outOfView);
    add("opened", opened);
    add("changed", changed);
    add("marked", marked);
    return lines;
}

// One walk over every state of the window.
class KeyboardWalker::Walk
{
public:
    Walk(const KeyboardWalker &walker, Findings *findings)
        : m_walker(walker)
        , m_window(walker.m_window)
        , m_findings(findings)
    {
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->isVisible())
                m_knownWindows << topLevel;
        }
        m_markedBefore = walker.m_isMarked && walker.m_isMarked();
        m_clock.start();
        QObject::connect(&m_watch, &QTimer::timeout, [this] { closeOpenedWindows(); });
        m_watch.start(WatchMilliseconds);
    }

    void walkState(const QString &name)
    {
        m_state = name;
        settle();
        activateWindow();
        const QVector<QWidget *> expected = inputs();
        m_values.clear();
        for (QWidget *input : expected)
            m_values.append({input, valueOf(input)});

        QWidget *start = stopOf(QApplication::focusWidget());
        // The window may have given the focus to a table without rows, which Tab passes by: the round starts where
        // Tab goes from there.
        if (!start || isEmptyView(start)) {
            pressKey(true, QStringLiteral("Tab into the window"));
            start = stopOf(QApplication::focusWidget());
        }
        if (!start) {
            // A window without inputs, such as one of menus and pictures alone, has nothing to walk.
            if (!expected.isEmpty())
                m_findings->unreached << QStringLiteral("%1: no control takes the focus").arg(m_state);
            return;
        }
        const QSet<QWidget *> forth = walkRound(true, start);
        if (stopOf(QApplication::focusWidget()) != start)
            start->setFocus(Qt::OtherFocusReason);
        const QSet<QWidget *> back = walkRound(false, start);
        for (QWidget *input : expected) {
            if (!input->isVisible() || !input->isEnabled())
                continue;
            for (bool forward : {true, false}) {
                if (!reached(input, forward ? forth : back))
                    m_findings->unreached << QStringLiteral("%1 by %2 in %3")
                                                 .arg(KeyboardWalker::describe(input), keyName(forward), m_state);
            }
        }
    }

private:
    // Presses the key until the focus is back at the start; the controls it stopped at.
    QSet<QWidget *> walkRound(bool forward, QWidget *start)
    {
        QSet<QWidget *> stops{start};
        QWidget *current = start;
        QSet<QString> positions{positionIn(start)};
        for (int key = 0; key < m_walker.m_keyLimit; ++key) {
            pressKey(forward, QStringLiteral("%1 from %2").arg(keyName(forward), KeyboardWalker::describe(current)));
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != m_window) {
                m_findings->trapped << QStringLiteral("%1 from %2 takes the focus out of the window (%3)")
                                           .arg(keyName(forward), KeyboardWalker::describe(current), m_state);
                activateWindow();
                current->setFocus(Qt::OtherFocusReason);
                focus = nextAfter(current, forward);
                if (!focus)
                    return stops;
                focus->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                settle();
            }
            QWidget *stop = stopOf(QApplication::focusWidget());
            if (!stop)
                return stops;
            const QString position = positionIn(stop);
            if (stop == current) {
                // The window's one control: Tab has nowhere else to go.
                if (stop == start && !nextAfter(stop, forward))
                    return stops;
                if (!positions.contains(position)) {
                    // A table moving on from cell to cell.
                    positions.insert(position);
                    checkStep(stop, forward);
                    continue;
                }
                m_findings->trapped << QStringLiteral("%1 does not leave %2 (%3)")
                                           .arg(keyName(forward), KeyboardWalker::describe(stop), m_state);
                QWidget *next = nextAfter(stop, forward);
                if (!next)
                    return stops;
                next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                settle();
                stop = stopOf(QApplication::focusWidget());
                if (!stop || stop == current)
                    return stops;
            }
            if (stop == start)
                return stops;
            current = stop;
            positions = {positionIn(stop)};
            stops.insert(stop);
            checkStep(stop, forward);
        }
        m_findings->trapped << QStringLiteral("%1 does not come round to %2 within %3 keys (%4)")
                                   .arg(keyName(forward), KeyboardWalker::describe(start))
                                   .arg(m_walker.m_keyLimit)
                                   .arg(m_state);
        return stops;
    }

    // What a person sees after the key: the focused control in view, no value changed, the document unmarked.
    void checkStep(QWidget *stop, bool forward)
    {
        const QString onto = QStringLiteral("%1 onto %2").arg(keyName(forward), KeyboardWalker::describe(stop));
        const QString hidden = notInView(QApplication::focusWidget());
        if (!hidden.isEmpty() && !m_outOfView.contains(stop)) {
            m_outOfView.insert(stop);
            m_findings->outOfView << QStringLiteral("%1 %2 (%3)").arg(KeyboardWalker::describe(stop), hidden, m_state);
        }
        for (const auto &entry : qAsConst(m_values)) {
            QWidget *input = entry.first;
            const QString &before = entry.second;
            if (!input || m_changed.contains(input))
                continue;
            const QString now = valueOf(input);
            if (now == before)
                continue;
            m_changed.insert(input);
            m_findings->changed << QStringLiteral("%1: %2 after %3 (%4)")
                                       .arg(KeyboardWalker::describe(input), firstDifference(before, now), onto,
                                            m_state);
        }
        if (!m_markedBefore && !m_markReported && m_walker.m_isMarked && m_walker.m_isMarked()) {
            m_markReported = true;
            m_findings->marked << QStringLiteral("after %1 (%2)").arg(onto, m_state);
        }
    }

    void pressKey(bool forward, const QString &step)
    {
        m_step = step;
        closeOpenedWindows();
        if (QGuiApplication::focusWindow() != m_window->windowHandle())
            activateWindow();
        const int openedBefore = m_findings->opened.size();
        QTest::keyClick(m_window->windowHandle(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        settle();
        if (!QTest::qWaitFor([this] { return closeOpenedWindows(); }, ActivationMilliseconds * 2))
            m_findings->trapped << QStringLiteral("a dialog opened by %1 does not close (%2)").arg(step, m_state);
        // The window a closed dialog gives the keyboard back to.
        if (m_findings->opened.size() != openedBefore)
            activateWindow();
    }

    void activateWindow()
    {
        m_window->activateWindow();
        // Active also for the application, whose focus widget follows the window system's activation.
        if (!QTest::qWaitForWindowActive(m_window)
            || !QTest::qWaitFor([this] { return QApplication::activeWindow() == m_window; }, 2000))
            m_findings->trapped << QStringLiteral("the window does not take the keyboard focus (%1)").arg(m_state);
        settle();
    }

    // A dialog, box or popup that is not the window and was not open before the walk: named and closed. False
    // while a modal dialog is left open to become active first.
    bool closeOpenedWindows()
    {
        QVector<QWidget *> opened;
        for (QWidget *candidate : {QApplication::activePopupWidget(), QApplication::activeModalWidget()}) {
            if (candidate && !opened.contains(candidate))
                opened << candidate;
        }
        for (QWidget *topLevel : QApplication::topLevelWidgets()) {
            if (topLevel->isVisible() && topLevel->windowType() != Qt::ToolTip && !opened.contains(topLevel))
                opened << topLevel;
        }
        QHash<QWidget *, qint64> waiting;
        for (QWidget *window : opened) {
            if (window == m_window || !window->isVisible() || m_knownWindows.contains(window))
                continue;
            // A modal dialog closed before the window manager activated it is activated late, after the window
            // has taken the focus back, and takes the focus from it; as a person does, the walker waits for it.
            if (window->isModal() && !window->isActiveWindow()) {
                const qint64 appeared = m_appearedAt.value(window, m_clock.elapsed());
                if (m_clock.elapsed() - appeared < ActivationMilliseconds) {
                    waiting.insert(window, appeared);
                    continue;
                }
            }
            m_findings->opened << QStringLiteral("%1 \"%2\" after %3 (%4)")
                                      .arg(QLatin1String(window->metaObject()->className()),
                                           ModalHands::describe(window), m_step, m_state);
            if (auto *box = qobject_cast<QComboBox *>(window->parentWidget()))
                box->hidePopup();
            else if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->reject();
            else
                window->close();
        }
        m_appearedAt = waiting;
        return waiting.isEmpty();
    }

    // The control that holds the focus for the walk: a table for its cell editors, a widget for its focus proxy.
    QWidget *stopOf(QWidget *focus) const
    {
        if (!focus || focus->window() != m_window)
            return nullptr;
        if (const QAbstractItemView *view = viewHolding(focus))
            return const_cast<QAbstractItemView *>(view);
        // A control whose focus proxy is a part of it, as a box's field or a tab widget's bar; the buttons inside that
        // part stop on their own.
        for (QWidget *parent = focus->parentWidget(); parent && parent != m_window; parent = parent->parentWidget()) {
            if (parent->focusProxy() == focus && parent->isAncestorOf(focus))
                return parent;
        }
        return focus;
    }

    // The cell of a table; one place for any other control.
    static QString positionIn(QWidget *stop)
    {
        if (const auto *view = qobject_cast<QAbstractItemView *>(stop)) {
            const QModelIndex current = view->currentIndex();
            return QStringLiteral("%1,%2").arg(current.row()).arg(current.column());
        }
        return QString();
    }

    // The next control of the chain after a trapped one, as Tab would reach it: past a table's cells and editors,
    // past the part of a control that holds its focus.
    QWidget *nextAfter(QWidget *trapped, bool forward) const
    {
        const QWidget *area = qobject_cast<QAbstractItemView *>(trapped) || !trapped->focusProxy()
                                  ? trapped
                                  : trapped->focusProxy();
        QWidget *candidate = trapped;
        for (int i = 0; i < 10000; ++i) {
            candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
            if (!candidate || candidate == trapped)
                return nullptr;
            if (candidate->window() == m_window && !area->isAncestorOf(candidate) && candidate->isVisible()
                && candidate->isEnabled() && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy())
                return candidate;
        }
        return nullptr;
    }

    bool isInput(const QWidget *widget) const
    {
        if (widget->window() != m_window || !(widget->focusPolicy() & Qt::TabFocus) || viewHolding(widget)
            || isPartOfInput(widget) || isEmptyView(widget))
            return false;
        if (qobject_cast<const QScrollBar *>(widget))
            return false;
        return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
               || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
               || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractButton *>(widget)
               || qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractItemView *>(widget);
    }

    QVector<QWidget *> inputs() const
    {
        QVector<QWidget *> found;
        for (QWidget *widget : m_window->findChildren<QWidget *>()) {
            const bool clickable =
                widget->window() == m_window && m_walker.m_isClickable && m_walker.m_isClickable(widget);
            if (widget->isVisible() && widget->isEnabled() && (isInput(widget) || clickable))
                found << widget;
        }
        return found;
    }

    // Whether the walk reached the input, or the control it is the focus proxy of; a radio button counts as
    // reached with any button of its group, as the arrow keys choose among them.
    bool reached(QWidget *input, const QSet<QWidget *> &stops) const
    {
        if (stops.contains(input) || stops.contains(stopOf(input)))
            return true;
        const auto *radio = qobject_cast<QRadioButton *>(input);
        if (!radio || !radio->autoExclusive())
            return false;
        for (QWidget *stop : stops) {
            if (qobject_cast<QRadioButton *>(stop) && stop->parentWidget() == radio->parentWidget())
                return true;
        }
        return false;
    }

    // Why the focused widget (for a table its current cell, for a text of several lines, which may be taller than
    // its page, the text cursor) is not in view; empty when it is.
    QString notInView(QWidget *focus) const
    {
        if (!focus)
            return QString();
        QRect rect = rectIn(m_window, focus, focus->rect());
        if (qobject_cast<QTextEdit *>(focus) || qobject_cast<QPlainTextEdit *>(focus))
            rect = rectIn(m_window, focus, focus->inputMethodQuery(Qt::ImCursorRectangle).toRect());
        QRect room = m_window->rect();
        if (const auto *view = qobject_cast<const QAbstractItemView *>(focus)) {
            const QRect cell = view->visualRect(view->currentIndex());
            if (cell.isValid())
                rect = rectIn(m_window, view->viewport(), cell);
            room &= rectIn(m_window, view->viewport(), view->viewport()->rect());
        }
        for (QWidget *parent = focus->parentWidget(); parent && parent != m_window; parent = parent->parentWidget())
            room &= rectIn(m_window, parent, parent->rect());
        const QRect available = m_window->screen()->availableGeometry();
        const QRect onScreen(m_window->mapFromGlobal(available.topLeft()), available.size());
        if (rect.isEmpty())
            return QString();
        const QRect shown = rect & room & onScreen;
        const auto enough = [](int shownLength, int length, int roomLength) {
            return shownLength >= qMin(length, roomLength) - 1;
        };
        const QRect roomOnScreen = room & onScreen;
        if (enough(shown.width(), rect.width(), roomOnScreen.width())
            && enough(shown.height(), rect.height(), roomOnScreen.height()))
            return QString();
        if ((rect & onScreen) != rect && (rect & room) == rect)
            return QStringLiteral("lies off the screen");
        return QStringLiteral("is hidden by its parents, not scrolled into view");
    }

    static QString valueOf(const QWidget *widget)
    {
        if (const auto *line = qobject_cast<const QLineEdit *>(widget))
            return line->text();
        if (const auto *text = qobject_cast<const QTextEdit *>(widget))
            return text->toPlainText();
        if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
            return text->toPlainText();
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
            return spin->text();
        if (const auto *box = qobject_cast<const QComboBox *>(widget))
            return QStringLiteral("%1: %2").arg(box->currentIndex()).arg(box->currentText());
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            return button->isCheckable() ? QString::number(button->isChecked()) : QString();
        if (const auto *slider = qobject_cast<const QAbstractSlider *>(widget))
            return QString::number(slider->value());
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            return tableText(view);
        return QString();
    }

    const KeyboardWalker &m_walker;
    QWidget *m_window;
    Findings *m_findings;
    QTimer m_watch;
    QElapsedTimer m_clock;
    QHash<QWidget *, qint64> m_appearedAt;
    QVector<QPointer<QWidget>> m_knownWindows;
    // The inputs of the state with their values when it was entered.
    QVector<QPair<QPointer<QWidget>, QString>> m_values;
    QSet<QWidget *> m_changed;
    QSet<QWidget *> m_outOfView;
    QString m_state;
    QString m_step;
    bool m_markedBefore = false;
    bool m_markReported = false;
};

KeyboardWalker::KeyboardWalker(QWidget *window)
    : m_window(window)
{
}

void KeyboardWalker::setDataSnapshot(std::function<QString()> snapshot)
{
    m_dataSnapshot = std::move(snapshot);
}

void KeyboardWalker::setMarkCheck(std::function<bool()> isMarked)
{
    m_isMarked = std::move(isMarked);
}

void KeyboardWalker::setClickableCheck(std::function<bool(const QWidget *)> isClickable)
{
    m_isClickable = std::move(isClickable);
}

void KeyboardWalker::addState(const QString &name, std::function<void()> enter)
{
    m_addedStates.append({name, std::move(enter)});
}

void KeyboardWalker::setKeyLimit(int keys)
{
    m_keyLimit = keys;
}

KeyboardWalker::Findings KeyboardWalker::walk()
{
    Findings findings;
    if (!m_window || !m_window->isVisible()) {
        findings.unreached << QStringLiteral("the window is not shown");
        return findings;
    }
    const QString dataBefore = m_dataSnapshot ? m_dataSnapshot() : QString();

    // Every page of each tab widget, its outer pages shown first.
    QVector<State> states{{QStringLiteral("the window as shown"), nullptr}};
    QHash<QTabWidget *, int> shownPages;
    QVector<QTabWidget *> tabWidgets;
    for (QTabWidget *tabs : m_window->findChildren<QTabWidget *>()) {
        // Those of the window itself, not of the dialogs it owns.
        if (tabs->window() == m_window)
            tabWidgets << tabs;
    }
    for (QTabWidget *tabs : qAsConst(tabWidgets))
        shownPages.insert(tabs, tabs->currentIndex());
    for (QTabWidget *tabs : qAsConst(tabWidgets)) {
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shownPages.value(tabs) || !tabs->isTabEnabled(page))
                continue;
            const QPointer<QTabWidget> guarded(tabs);
            states.append({QStringLiteral("page \"%1\" of %2").arg(tabs->tabText(page), describe(tabs)),
                           [guarded, page] {
                               for (QWidget *inner = guarded; inner; inner = inner->parentWidget()) {
                                   auto *stack = qobject_cast<QStackedWidget *>(inner->parentWidget());
                                   auto *outer = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
                                   if (outer)
                                       outer->setCurrentWidget(inner);
                               }
                               guarded->setCurrentIndex(page);
                           }});
        }
    }
    states += m_addedStates;

    {
        Walk walk(*this, &findings);
        for (const State &state : qAsConst(states)) {
            if (!m_window || !m_window->isVisible())
                break;
            if (state.enter)
                state.enter();
            walk.walkState(state.name);
        }
    }
    for (auto it = shownPages.cbegin(); it != shownPages.cend(); ++it) {
        if (it.key())
            it.key()->setCurrentIndex(it.value());
    }
    if (m_dataSnapshot) {
        const QString dataAfter = m_dataSnapshot();
        if (dataAfter != dataBefore)
            findings.changed << QStringLiteral("the data: %1").arg(firstDifference(dataBefore, dataAfter));
    }
    return findings;
}

bool KeyboardWalker::report(const Findings &findings)
{
    const QStringList lines = findings.all();
    for (const QString &line : lines)
        qWarning().noquote() << line;
    return lines.isEmpty();
}

QString KeyboardWalker::describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else if (!widget->accessibleName().isEmpty())
        text = widget->accessibleName();
    QString name = QLatin1String(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(' ') + widget->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.remove(QLatin1Char('&')));
    if (widget->objectName().isEmpty()) {
        for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
            if (!parent->objectName().isEmpty() && !parent->objectName().startsWith(QLatin1String("qt_"))) {
                name += QStringLiteral(" in ") + parent->objectName();
                break;
            }
        }
    }
    return name;
}

} // namespace tests
