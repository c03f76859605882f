// The wheel turns only the control with the focus, and a table entered by keys has a current cell.

#include "platform/ui/controlfocusrules.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

// A spontaneous wheel turn at the widget's centre, delivered to the child under it, as the window system does.
void turnWheel(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    // The centre of an editable combo box lies on its line edit, so that child gets the event
    // first, as it would under a real mouse.
    QWidget *target = widget->childAt(centre) ? widget->childAt(centre) : widget;
    const QPoint position = target->mapFrom(widget, centre);
    // An angle of -120 is one notch towards the user: lists and tabs go forward, a spin box counts
    // down and a scroll bar moves down.
    QWheelEvent wheel(position, target->mapToGlobal(position), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify is called directly because sendEvent would clear the spontaneous mark again.
    QCoreApplication::instance()->notify(target, &wheel);
}

// Gives the value as text, so that one comparison serves all controls. What is none of the first
// three must be a slider or scroll bar, as the last cast is used unchecked.
QString valueOf(const QWidget *control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *spin = qobject_cast<const QSpinBox *>(control))
        return spin->text();
    if (const auto *tabs = qobject_cast<const QTabBar *>(control))
        return QString::number(tabs->currentIndex());
    return QString::number(qobject_cast<const QAbstractSlider *>(control)->value());
}

} // namespace

class TestControlFocusRules : public QObject
{
    Q_OBJECT

    // A form taller than its scroll area: a field, then each kind of control, then room below.
    std::unique_ptr<QScrollArea> m_area;
    // The field and the form belong to the scroll area and go with it in cleanup; init sets both
    // pointers anew before each test.
    QLineEdit *m_field = nullptr;
    QWidget *m_form = nullptr;

private slots:
    // Installed once, before the first control is built.
    void initTestCase() { platform::ui::ControlFocusRules::install(); }

    void init()
    {
        m_area = std::make_unique<QScrollArea>();
        m_form = new QWidget;
        auto *layout = new QVBoxLayout(m_form);
        m_field = new QLineEdit;
        layout->addWidget(m_field);
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("combo"));
        combo->addItems({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
        layout->addWidget(combo);
        auto *editable = new QComboBox;
        editable->setObjectName(QStringLiteral("editable"));
        editable->setEditable(true);
        editable->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
        layout->addWidget(editable);
        auto *spin = new QSpinBox;
        spin->setObjectName(QStringLiteral("spin"));
        // Away from the lower end of the range, so a turn downwards can change the value: 5
        // becomes 4. The slider starts in the middle for the same reason.
        spin->setValue(5);
        layout->addWidget(spin);
        auto *slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QStringLiteral("slider"));
        slider->setValue(50);
        layout->addWidget(slider);
        auto *tabs = new QTabBar;
        tabs->setObjectName(QStringLiteral("tabs"));
        tabs->addTab(QStringLiteral("A"));
        tabs->addTab(QStringLiteral("B"));
        layout->addWidget(tabs);
        // Makes the form much taller than the area's 400 pixels. Without that room the bar could
        // not move, and an unfocused turn would show no effect.
        layout->addSpacing(2000);
        m_area->setWidget(m_form);
        m_area->resize(300, 400);
        m_area->show();
        // Keyboard focus is given only in the active window, and each test here depends on it.
        QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
    }

    void cleanup() { m_area.reset(); }

    void theWheelTurnsOnlyTheFocusedControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("focused");
        for (const char *name : {"combo", "editable", "spin", "slider", "tabs"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 with the focus").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 without").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << false;
        }
    }

    void theWheelTurnsOnlyTheFocusedControl()
    {
        QFETCH(QString, control);
        QFETCH(bool, focused);
        auto *widget = m_form->findChild<QWidget *>(control);
        (focused ? widget : static_cast<QWidget *>(m_field))->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        const QString before = valueOf(widget);
        const int scrolled = m_area->verticalScrollBar()->value();
        turnWheel(widget);
        if (focused) {
            QVERIFY(valueOf(widget) != before);
        } else {
            QCOMPARE(valueOf(widget), before);
            // The form scrolls instead, and the focus stays where it was.
            QVERIFY(m_area->verticalScrollBar()->value() > scrolled);
            // A control that took the focus on the turn would pass the value check once and then
            // change with the next notch.
            QVERIFY(m_field->hasFocus());
        }
    }

    // The scroll bar is turned by the wheel without the focus.
    void aScrollBarTurnsWithoutTheFocus()
    {
        // The focus is placed in the field, so the bar plainly does not have it when it is turned.
        m_field->setFocus();
        QScrollBar *bar = m_area->verticalScrollBar();
        const int before = bar->value();
        turnWheel(bar);
        QVERIFY(bar->value() > before);
    }

    void aTableEnteredByKeysHasACurrentCell_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("currentCleared");
        QTest::addColumn<int>("reason");
        // The first column is hidden: the first cell is in the second.
        QTest::newRow("by Tab") << 3 << false << int(Qt::TabFocusReason);
        QTest::newRow("by Backtab, current cell taken away before") << 3 << true << int(Qt::BacktabFocusReason);
        QTest::newRow("by a shortcut") << 3 << true << int(Qt::ShortcutFocusReason);
        // With no row there is no cell to choose, and entering must leave the current index
        // invalid.
        QTest::newRow("empty table") << 0 << false << int(Qt::TabFocusReason);
        // A click picks its cell itself, so the rule must not choose one beforehand.
        QTest::newRow("by a click") << 3 << true << int(Qt::MouseFocusReason);
    }

    void aTableEnteredByKeysHasACurrentCell()
    {
        QFETCH(int, rows);
        QFETCH(bool, currentCleared);
        QFETCH(int, reason);
        QStandardItemModel model(rows, 3);
        auto *view = new QTableView(m_form);
        view->setModel(&model);
        view->setColumnHidden(0, true);
        m_form->layout()->addWidget(view);
        view->show();
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        if (currentCleared) {
            // Sets a current cell and takes it away again, which leaves the table as it is after
            // its current cell was cleared, not as newly built.
            view->setCurrentIndex(model.index(1, 1));
            view->setCurrentIndex(QModelIndex());
        }
        view->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(view->hasFocus());
        const bool byKeys = reason != Qt::MouseFocusReason;
        // Column 0 is hidden, so the first cell that can be seen is row 0, column 1. For an empty
        // table or a click the expected index is the invalid one.
        QCOMPARE(view->currentIndex(), rows > 0 && byKeys ? model.index(0, 1) : QModelIndex());
        // The model lives on the stack and ends with this function, while the form would keep the
        // view until cleanup.
        delete view;
    }
};

WL_TEST_MAIN(TestControlFocusRules)

#include "tst_controlfocusrules.moc"
