/*
 * Checks a walker that goes through a window by Tab and Backtab and returns its findings as lines
 * of text. Small widgets here misbehave on the focus or on a key, and a list of cases builds forms
 * from them and from plain controls, stating which kinds of finding the walk must give. The
 * data-driven test takes a case by its index, builds and shows the form, waits until it is active,
 * runs the case's hook if there is one, and only then walks. Callbacks in a form and in the walker
 * share state through that run's Fixture. A second test checks that the tab page and the focus
 * survive a walk.
 */
#include "platform/ui/messagebox.h"
#include "tests/support/keyboardwalker.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// A field that hands the focus on to another as soon as it gets it, so that no key ever stays on it.
class PassingField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Not owned. While it is null the field behaves like a plain line edit, so it can be set once
    // both fields exist.
    QWidget *next = nullptr;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // This runs inside the handling of the key that brought the focus, so the focus is already
        // on the next field when that key press returns. Backtab from the next field lands here
        // too and is sent forward again, so Backtab cannot get past this pair.
        if (next)
            next->setFocus(Qt::TabFocusReason);
    }
};

// A field that runs a callback each time Tab or Backtab gives it the focus, and each time it is left.
class WatchedField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // Both callbacks may stay empty. They get the field itself, so a lambda need not capture a
    // pointer to it.
    std::function<void(QLineEdit *)> onFocus;
    std::function<void(QLineEdit *)> onLeave;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // Focus that returns because a window was activated or a popup closed has another reason
        // and is ignored. Without this check, a callback that opens a dialog would run again as
        // soon as the dialog closed.
        if (onFocus && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
            onFocus(this);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QLineEdit::focusOutEvent(event);
        // An opening popup or a change of the active window takes the focus only for a while, so
        // neither counts as leaving the field.
        if (onLeave && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
            onLeave(this);
    }
};

// A field that keeps Backtab for itself.
class BacktabKeepingField : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Overrides event() and not keyPressEvent(), because QWidget::event() moves the focus on
    // Backtab before a key press handler would see the key. Returning true ends the handling, so
    // the focus stays; Tab still goes to the base class.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backtab)
            return true;
        return QLineEdit::event(event);
    }
};

// A box that opens its list whenever it gets the focus.
class OpeningBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QComboBox::focusInEvent(event);
        // When the list closes, the focus comes back with the popup reason. Opening on that as
        // well would bring the list up again without end.
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            showPopup();
    }
};

// What one run of a case owns and shares with its callbacks. Members are destroyed from the last
// to the first, so the model goes before the form; a Qt item view copes with its model being
// destroyed first.
struct Fixture {
    std::unique_ptr<QWidget> form;
    // Stays null unless a case calls table(). A view does not own its model, so the fixture has to
    // keep it alive during the walk.
    std::unique_ptr<QStandardItemModel> model;
    // Set by a field's callback and read by the walker's mark check; nothing here sets it back
    // within a run.
    bool marked = false;
    // Stands for the data behind a form: a callback changes it, and the walker's snapshot function
    // returns it.
    QString data = QStringLiteral("row 1");
    // Runs once the form is active and before the walk, for set-up that needs the window on the
    // screen. May be empty.
    std::function<void()> afterShown;
};

using Maker = std::function<void(Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &walker)>;

// Makes a view on a model of two by two cells held by the fixture. One call for each fixture is
// the limit: a second would destroy the model under the first view. The parent may be null if a
// layout takes the view afterwards.
QTableView *table(Fixture &fixture, QWidget *parent)
{
    fixture.model = std::make_unique<QStandardItemModel>(2, 2);
    auto *view = new QTableView(parent);
    view->setModel(fixture.model.get());
    return view;
}

// The cases: what the form holds, which kinds of finding it gives and a text one of them names.
struct Case {
    // Names the test row and, read as Latin-1, the form's window title.
    const char *name;
    Maker make;
    // The texts before the first colon of the findings, each listed once and in any order, since
    // the test removes repeats from what it found and sorts both lists.
    QStringList kinds;
    // Must occur somewhere in the joined findings. A default QString occurs in any text, so cases
    // without findings leave it at that.
    QString named;
};

// The list is built on the first call and lives until the program ends, so references into it stay
// valid. Building it creates no widget: that happens when a case's make function runs, which gives
// each run a fresh form.
const QVector<Case> &cases()
{
    static const QVector<Case> table_ = {
        {"every control in reach",
         [](Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit(QStringLiteral("Name")));
             auto *box = new QComboBox;
             box->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
             layout->addWidget(box);
             layout->addWidget(new QCheckBox(QStringLiteral("Wahl")));
             layout->addWidget(new QSpinBox);
             auto *text = new QTextEdit;
             // A text edit inserts a tab character by default; with this set, Tab moves the focus
             // on.
             text->setTabChangesFocus(true);
             layout->addWidget(text);
             QTableView *view = table(fixture, nullptr);
             // With key navigation on, Tab would go from cell to cell and not leave the table.
             view->setTabKeyNavigation(false);
             layout->addWidget(view);
             layout->addWidget(new QPushButton(QStringLiteral("OK")));
         },
         {},
         QString()},
        {"one control alone",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) { layout->addWidget(new QLineEdit); },
         {},
         QString()},
        {"no control at all",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) { layout->addWidget(new QLabel("Bild")); },
         {},
         QString()},
        {"fields of a scroll area scrolled into view",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             auto *area = new QScrollArea;
             auto *contents = new QWidget;
             auto *column = new QVBoxLayout(contents);
             // Twenty fields do not fit into a height of 120, so the later ones come into view
             // only when the area scrolls to the one with the focus.
             for (int i = 0; i < 20; ++i)
                 column->addWidget(new QLineEdit(QString::number(i)));
             // Set after the column is filled: the area is not resizable here, so contents takes
             // its size from its layout's hint at this moment.
             area->setWidget(contents);
             area->setFixedHeight(120);
             layout->addWidget(area);
         },
         {},
         QString()},
        {"text taller than its scroll area, its cursor scrolled into view",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             auto *area = new QScrollArea;
             auto *contents = new QWidget;
             auto *column = new QVBoxLayout(contents);
             for (int i = 0; i < 6; ++i)
                 column->addWidget(new QLineEdit(QString::number(i)));
             auto *text = new QTextEdit;
             text->setTabChangesFocus(true);
             // At 400 high in an area of 150 the text can never be seen whole. The case expects no
             // finding, so it must be enough that the part with the cursor is scrolled into view.
             text->setMinimumHeight(400);
             column->addWidget(text);
             area->setWidget(contents);
             // Lets contents follow the area's width, while the text's minimum height still forces
             // it to scroll.
             area->setWidgetResizable(true);
             area->setFixedHeight(150);
             layout->addWidget(area);
         },
         {},
         QString()},
        {"text edit taking Tab as a character",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             // Left with its default, the edit writes a tab character into itself. That gives two
             // kinds of finding at once: the focus stays, and the text is different.
             auto *text = new QTextEdit;
             text->setObjectName(QStringLiteral("notes"));
             layout->addWidget(text);
             layout->addWidget(new QPushButton(QStringLiteral("OK")));
         },
         {QStringLiteral("not left"), QStringLiteral("changed")},
         QStringLiteral("QTextEdit notes")},
        {"table going round its cells",
         [](Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             // Tab key navigation is on by default in a table view. Tab goes through the four
             // cells and from the last back to the first, so the focus stays, but nothing is
             // changed.
             QTableView *view = table(fixture, nullptr);
             view->setObjectName(QStringLiteral("rows"));
             layout->addWidget(view);
             layout->addWidget(new QPushButton(QStringLiteral("OK")));
         },
         {QStringLiteral("not left")},
         QStringLiteral("QTableView rows")},
        {"field that passes the focus on",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             auto *passing = new PassingField;
             passing->setObjectName(QStringLiteral("skipped"));
             layout->addWidget(passing);
             auto *next = new QLineEdit;
             layout->addWidget(next);
             // Gives both kinds: the focus never rests on the passing field, and Backtab from the
             // next field comes straight back to it.
             passing->next = next;
         },
         {QStringLiteral("not reached"), QStringLiteral("not left")},
         QStringLiteral("QLineEdit skipped by Tab")},
        {"Backtab kept by a field",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             // Tab passes this field as usual; Backtab alone is stuck on it.
             auto *field = new BacktabKeepingField;
             field->setObjectName(QStringLiteral("keeper"));
             layout->addWidget(field);
             layout->addWidget(new QLineEdit);
         },
         {QStringLiteral("not left")},
         QStringLiteral("Backtab does not leave QLineEdit keeper")},
        {"field outside its parent",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             auto *panel = new QWidget;
             panel->setFixedHeight(40);
             auto *hidden = new QLineEdit(panel);
             hidden->setObjectName(QStringLiteral("below"));
             // The panel is 40 high and has no layout, so a child at y 200 lies wholly outside it
             // and is clipped. Qt still counts it as visible and gives it the focus by Tab.
             hidden->setGeometry(0, 200, 100, 25);
             layout->addWidget(panel);
         },
         {QStringLiteral("not in view")},
         QStringLiteral("QLineEdit below is hidden by its parents")},
        {"button beyond the screen",
         [](Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             // Pushes the button to the bottom of the form, into the half that will lie below the
             // edge.
             layout->addStretch();
             auto *button = new QPushButton(QStringLiteral("Weiter"));
             button->setObjectName(QStringLiteral("far"));
             layout->addWidget(button);
             fixture.form->resize(300, 400);
             // Its lower half below the screen's edge, as a dialog taller than the screen lies.
             QWidget *form = fixture.form.get();
             // Captures the bare form pointer, which is valid as long as the fixture holds the
             // form.
             fixture.afterShown = [form] {
                 const QRect screen = form->screen()->availableGeometry();
                 // The form is 400 high and its top goes 200 above the edge. With a screen bottom
                 // of 1079 it starts at 879 and reaches to about 1279, so the button at its foot
                 // is off the screen.
                 form->move(form->x(), screen.bottom() - 200);
                 // A window system may carry out a move later, so the walk has to wait for it. If
                 // the move does not come, this only warns, and the missing finding then fails the
                 // case.
                 if (!QTest::qWaitFor([form, screen] { return form->frameGeometry().bottom() > screen.bottom(); }))
                     qWarning("the form was not moved below the screen's edge");
             };
         },
         {QStringLiteral("not in view")},
         QStringLiteral("QPushButton far \"Weiter\" lies off the screen")},
        {"box opening a dialog on the focus",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             auto *asking = new WatchedField;
             // The box opens in the middle of the key press that brought the focus. Its title and
             // text, joined by a colon, are what the finding must name.
             asking->onFocus = [](QLineEdit *field) {
                 platform::ui::MessageBox::information(field, QStringLiteral("Frage"), QStringLiteral("Wirklich?"));
             };
             layout->addWidget(asking);
         },
         {QStringLiteral("opened")},
         QStringLiteral("Frage: Wirklich?")},
        {"list opening on the focus",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             layout->addWidget(new QLineEdit);
             auto *box = new OpeningBox;
             // The finding is recognised by the first entry, as the list has no title of its own.
             box->addItems({QStringLiteral("Neu..."), QStringLiteral("Firma")});
             layout->addWidget(box);
         },
         {QStringLiteral("opened")},
         QStringLiteral("Neu...")},
        {"field changing its text when left",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             auto *field = new WatchedField(QStringLiteral("3.1."));
             field->setObjectName(QStringLiteral("date"));
             // Clears the text on the first Tab away, so the finding has to show the value from
             // before and the one after.
             field->onLeave = [](QLineEdit *self) { self->clear(); };
             layout->addWidget(field);
             layout->addWidget(new QLineEdit);
         },
         {QStringLiteral("changed")},
         QStringLiteral("QLineEdit date: \"3.1.\" -> \"\"")},
        {"document marked by passing a field",
         [](Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &walker) {
             layout->addWidget(new QLineEdit);
             auto *field = new WatchedField;
             field->setObjectName(QStringLiteral("marking"));
             Fixture *shared = &fixture;
             field->onFocus = [shared](QLineEdit *) { shared->marked = true; };
             layout->addWidget(field);
             // The check and the field's callback look at the same flag through the fixture, so
             // the walker can tell which key press set it and name that step.
             walker.setMarkCheck([shared] { return shared->marked; });
         },
         {QStringLiteral("marked")},
         QStringLiteral("Tab onto QLineEdit marking")},
        {"data changed by passing a field",
         [](Fixture &fixture, QVBoxLayout *layout, tests::KeyboardWalker &walker) {
             layout->addWidget(new QLineEdit);
             auto *field = new WatchedField;
             Fixture *shared = &fixture;
             // Writes the same value on each pass, so the data differs from "row 1" after the
             // first pass and does not change again.
             field->onFocus = [shared](QLineEdit *) { shared->data = QStringLiteral("row 2"); };
             layout->addWidget(field);
             walker.setDataSnapshot([shared] { return shared->data; });
         },
         {QStringLiteral("changed")},
         QStringLiteral("the data: \"row 1\" -> \"row 2\"")},
        {"text edit on a hidden tab page",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &) {
             auto *tabs = new QTabWidget;
             tabs->addTab(new QLineEdit, QStringLiteral("Erste"));
             auto *text = new QTextEdit;
             text->setObjectName(QStringLiteral("secondNotes"));
             // The page starts hidden behind the first one and no state is added for it, so the
             // walker has to turn to it by itself. The expected text leaves its bracket open, so
             // more may follow the page's title.
             tabs->addTab(text, QStringLiteral("Zweite"));
             layout->addWidget(tabs);
         },
         {QStringLiteral("not left"), QStringLiteral("changed")},
         QStringLiteral("QTextEdit secondNotes (page \"Zweite\"")},
        {"text edit in a state the caller adds",
         [](Fixture &, QVBoxLayout *layout, tests::KeyboardWalker &walker) {
             auto *pages = new QStackedWidget;
             pages->addWidget(new QLineEdit);
             auto *text = new QTextEdit;
             text->setObjectName(QStringLiteral("painted"));
             pages->addWidget(text);
             layout->addWidget(pages);
             layout->addWidget(new QPushButton(QStringLiteral("OK")));
             // A stacked widget has no tabs to turn its pages by, so the case hands the walker a
             // function that shows the second page. The label given with it comes back in the
             // finding.
             walker.addState(QStringLiteral("second strip page"), [pages] { pages->setCurrentIndex(1); });
         },
         {QStringLiteral("not left"), QStringLiteral("changed")},
         QStringLiteral("QTextEdit painted (second strip page)")},
    };
    return table_;
}

} // namespace

class TestKeyboardWalker : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatAPersonByKeysMeets_data()
    {
        // Rows carry an index and not the case, because a column's type has to be known to Qt's
        // meta-type system and an int already is.
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    void findsWhatAPersonByKeysMeets()
    {
        QFETCH(int, index);
        const Case &testCase = cases().at(index);
        Fixture fixture;
        fixture.form = std::make_unique<QWidget>();
        fixture.form->setWindowTitle(QString::fromLatin1(testCase.name));
        auto *layout = new QVBoxLayout(fixture.form.get());
        // Created before the case fills the form, because make may give it a check, a snapshot or
        // a state. Being declared after the fixture, it is also destroyed before the form.
        tests::KeyboardWalker walker(fixture.form.get());
        testCase.make(fixture, layout, walker);
        fixture.form->show();
        // Keyboard focus exists only in the active window, so a walk started earlier could find no
        // focus to follow.
        QVERIFY(QTest::qWaitForWindowActive(fixture.form.get()));
        if (fixture.afterShown)
            fixture.afterShown();

        const tests::KeyboardWalker::Findings findings = walker.walk();
        const QStringList all = findings.all();
        const QString found = all.join(QLatin1Char('\n'));
        QStringList kinds;
        for (const QString &line : all) {
            // Takes the text before the first colon: a line "changed: a: b" counts as "changed".
            const QString kind = line.section(QLatin1Char(':'), 0, 0);
            if (!kinds.contains(kind))
                kinds << kind;
        }
        kinds.sort();
        QStringList expected = testCase.kinds;
        expected.sort();
        // The lists must be equal, so an unexpected kind fails the case as much as a missing one.
        // The joined findings serve as the message.
        QVERIFY2(kinds == expected, qPrintable(found));
        QVERIFY2(found.contains(testCase.named), qPrintable(found));
        // A dialog or list left open would take the keys of the next row's form.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    // The walk leaves each tab widget on the page it showed, with the focus in the window.
    void leavesTheWindowAsItFoundIt()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *tabs = new QTabWidget;
        for (const char *title : {"Eins", "Zwei", "Drei"})
            tabs->addTab(new QLineEdit, QLatin1String(title));
        // Starts on the middle page, so that a walk which simply ends on the first or last page is
        // noticed.
        tabs->setCurrentIndex(1);
        layout->addWidget(tabs);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        tests::KeyboardWalker walker(&form);
        QVERIFY(tests::KeyboardWalker::report(walker.walk()));
        QCOMPARE(tabs->currentIndex(), 1);
        // This is false if nothing has the focus or if it is in another window.
        QVERIFY(form.isAncestorOf(QApplication::focusWidget()));
    }
};

// The include after this is needed because the Q_OBJECT class is declared in a source file, so its
// moc output has to be compiled after the class.
WL_FLOW_TEST_MAIN(TestKeyboardWalker)
#include "tst_keyboardwalker.moc"
