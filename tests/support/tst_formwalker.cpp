/*
 * Checks the strings that FormWalker::cutTexts() returns for small forms built in code: an empty
 * list where all text can be read, otherwise messages naming the widget and what is wrong with it.
 * Each test hands a callback to shownForm(), which fills and shows a form, and then examines the
 * list. For the table-driven tests, a slot ending in _data supplies the rows and Qt Test runs the
 * slot of the same name once per row. Sizes are fixed in pixels, so a new text or width must still
 * fall clearly on the intended side of fitting.
 */
#include "tests/support/formwalker.h"
#include "tests/support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

#include <functional>
#include <memory>

namespace {

// Has to fit into 380 pixels and overflow 60, the two values of `room` below. The failing rows
// also look for its first letters, so a new text needs a new check there.
const QString LongText = QStringLiteral("Ausgewählte Felder für den Export");

// A form of fixed size holding what make puts into it.
std::unique_ptr<QWidget> shownForm(const std::function<void(QWidget *)> &make)
{
    // The children are made before show(), which makes them visible together with the form; a
    // child added to a visible parent would stay hidden. No layout is set on the form, so its
    // direct children keep the geometry that `make` gives them.
    auto form = std::make_unique<QWidget>();
    form->setObjectName(QStringLiteral("form"));
    form->resize(400, 300);
    make(form.get());
    form->show();
    return form;
}

// Measures in the widget's own font, so positions derived from it hold whatever font the machine
// running the test supplies.
int textWidth(const QWidget *widget, const QString &text)
{
    return widget->fontMetrics().horizontalAdvance(text);
}

} // namespace

class TestFormWalker : public QObject
{
    Q_OBJECT

private slots:
    void findsWhatDoesNotShowWhole_data()
    {
        // Each of the eleven kinds gives two rows, one with room and one without, so every finding
        // is paired with a counterpart that must stay silent. A new kind needs a branch in the
        // test below, since an unknown name ends up in its last else.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("whole");
        for (const char *kind : {"label", "button", "check box", "group title", "line edit", "combo box", "header",
                                 "cell", "hidden tab page", "label under a field", "label outside its parent"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 with room").arg(QLatin1String(kind)))) << kind << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 too small").arg(QLatin1String(kind)))) << kind << false;
        }
    }

    void findsWhatDoesNotShowWhole()
    {
        QFETCH(QString, kind);
        QFETCH(bool, whole);
        // Declared before the form so that it is destroyed after it: the view in the form only
        // refers to the model and does not own it.
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({LongText, QStringLiteral("B")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("Zelle")));
        model.setItem(0, 1, new QStandardItem(LongText));
        const auto form = shownForm([&](QWidget *form) {
            // At x = 10, a width of 380 ends at 390, inside the 400 pixels of the form, so the
            // edge of the form never causes a finding.
            const int room = whole ? 380 : 60;
            if (kind == QLatin1String("label")) {
                auto *label = new QLabel(LongText, form);
                label->setGeometry(10, 10, room, 30);
            } else if (kind == QLatin1String("button")) {
                (new QPushButton(LongText, form))->setGeometry(10, 10, room, 30);
            } else if (kind == QLatin1String("check box")) {
                (new QCheckBox(LongText, form))->setGeometry(10, 10, room, 30);
            } else if (kind == QLatin1String("group title")) {
                (new QGroupBox(LongText, form))->setGeometry(10, 10, room, 100);
            } else if (kind == QLatin1String("line edit")) {
                (new QLineEdit(LongText, form))->setGeometry(10, 10, room, 30);
            } else if (kind == QLatin1String("combo box")) {
                auto *combo = new QComboBox(form);
                combo->addItem(LongText);
                combo->setGeometry(10, 10, room, 30);
            } else if (kind == QLatin1String("header") || kind == QLatin1String("cell")) {
                // A column beyond the view's edge scrolls into view and counts as shown.
                auto *view = new QTableView(form);
                view->setModel(&model);
                view->setGeometry(0, 0, 400, 300);
                view->horizontalHeader()->resizeSection(0, 380);
                view->horizontalHeader()->resizeSection(1, 380);
                // The long text is the title of column 0 and the cell of column 1, so only the
                // section under test shrinks to 60. With room, it is set to 380 again and nothing
                // changes.
                view->horizontalHeader()->resizeSection(kind == QLatin1String("header") ? 0 : 1, room);
            } else if (kind == QLatin1String("hidden tab page")) {
                // The first page added becomes the current one, so the long text sits on a page
                // that is not showing. It is only found when the other pages are examined too.
                auto *tabs = new QTabWidget(form);
                tabs->setGeometry(0, 0, 400, 300);
                tabs->addTab(new QLabel(QStringLiteral("Erste Seite")), QStringLiteral("Eins"));
                auto *page = new QWidget;
                (new QLabel(LongText, page))->setGeometry(10, 10, room, 30);
                tabs->addTab(page, QStringLiteral("Zwei"));
            } else if (kind == QLatin1String("label under a field")) {
                // The label has its full width in both rows; only the field on top of it moves.
                // With room, the field starts 10 pixels after the end of the text, which begins at
                // x = 10. Otherwise it starts at 70 and covers the text from its 60th pixel on.
                auto *label = new QLabel(LongText, form);
                label->setGeometry(10, 10, 380, 30);
                (new QLineEdit(form))->setGeometry(whole ? 20 + textWidth(label, LongText) : 10 + room, 10, 50, 30);
            } else {
                // A child is clipped to its parent, so the label, though 380 wide itself, shows
                // only the first 60 pixels when `room` is small.
                auto *parent = new QWidget(form);
                parent->setGeometry(10, 10, room, 50);
                (new QLabel(LongText, parent))->resize(380, 30);
            }
        });
        const QStringList cuts = tests::FormWalker::cutTexts(form.get());
        if (whole) {
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        } else {
            // A shortened title also names its column as narrower than the title.
            QCOMPARE(cuts.size(), kind == QLatin1String("header") ? 2 : 1);
            // The opening quote followed by "Aus" shows that the message quotes the text from its
            // beginning.
            QVERIFY2(cuts.first().contains(QStringLiteral("\"Aus")), qPrintable(cuts.first()));
        }
    }

    // The columns of a table: each as wide as its title needs and each in view or within reach of the scroll bar.
    void findsColumnsOutOfReach_data()
    {
        // `hidden` is the index of a column to hide, or -1 for none. `found` is a regular
        // expression for the message after the widget's name and class; when empty, no finding at
        // all is expected.
        QTest::addColumn<QVector<int>>("widths");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("found");
        // Adds up to 450 pixels in a view 400 wide, so the last column starts in view and runs
        // over the right edge.
        const QVector<int> wide{100, 100, 250};
        QTest::newRow("all in view") << QVector<int>{100, 100, 100} << false << false << -1 << "";
        QTest::newRow("beyond the edge with a scroll bar") << wide << true << false << -1 << "";
        QTest::newRow("beyond the edge without a scroll bar")
            << wide << false << false << -1 << "column \"Drei\": out of view without a scroll bar";
        QTest::newRow("scrolled to the side") << wide << true << true << -1 << "column \"Eins\": scrolled out of view";
        QTest::newRow("narrower than its title")
            << QVector<int>{100, 20, 100} << false << false << -1
            << "column \"Zwei\": \\d+ px wide, narrower than its header";
        QTest::newRow("hidden beyond the edge") << wide << false << false << 2 << "";
        // A column of width zero counts as hidden rather than as narrower than its title. The
        // other two take 350 pixels and stay in view.
        QTest::newRow("without width") << QVector<int>{100, 250, 0} << false << false << -1 << "";
    }

    void findsColumnsOutOfReach()
    {
        QFETCH(QVector<int>, widths);
        QFETCH(bool, scrollBar);
        QFETCH(bool, scrolled);
        QFETCH(int, hidden);
        QFETCH(QString, found);
        QStandardItemModel model(2, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
        // Set inside the callback and owned by the form, so it is valid as long as `form` lives.
        QTableView *view = nullptr;
        const auto form = shownForm([&](QWidget *form) {
            view = new QTableView(form);
            view->setObjectName(QStringLiteral("table"));
            view->setModel(&model);
            view->setGeometry(0, 0, 400, 300);
            // Scrolling per pixel lets the bar stop partway through a column; per item, it would
            // move by whole columns.
            view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setHorizontalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            for (int column = 0; column < widths.size(); ++column)
                view->setColumnWidth(column, widths.at(column));
            if (hidden >= 0)
                view->setColumnHidden(hidden, true);
        });
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The range of the scroll bar is only known once the view has laid itself out. The comma
        // expression therefore sets the maximum anew on every try, until the value is above zero.
        if (scrolled)
            QTRY_VERIFY((view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum()),
                         view->horizontalScrollBar()->value() > 0));
        const QStringList cuts = tests::FormWalker::cutTexts(form.get());
        // A narrow column can also have its title reported as cut, as the header rows of the first
        // test show. Only the messages about columns are counted here, so that exactly one
        // remains.
        const QStringList columns = cuts.filter(QStringLiteral(" column "));
        if (found.isEmpty()) {
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(columns.size(), 1);
            // `found` goes in unescaped because a row may hold a pattern such as \d+ for the
            // width. Only the start is anchored, so a message may go on after the expected part.
            const QRegularExpression expected(QStringLiteral("^table \\(QTableView\\) ") + found);
            QVERIFY2(expected.match(columns.first()).hasMatch(), qPrintable(columns.first()));
        }
    }

    // Tabs beyond the edge of a bar with scroll buttons are in reach; without them, they are cut.
    void tabsOfAScrollingBarAreInReach_data()
    {
        QTest::addColumn<bool>("scrollButtons");
        QTest::newRow("scrolling") << true;
        QTest::newRow("fixed") << false;
    }

    void tabsOfAScrollingBarAreInReach()
    {
        QFETCH(bool, scrollButtons);
        const auto form = shownForm([scrollButtons](QWidget *form) {
            auto *tabs = new QTabWidget(form);
            tabs->setUsesScrollButtons(scrollButtons);
            // Without eliding, the tabs keep the full width of their titles and run past the 200
            // pixels of the widget instead of being shortened to fit.
            tabs->setElideMode(Qt::ElideNone);
            // The titles are decoded as UTF-8 because of the umlaut in one of them, which Latin-1
            // would turn into two characters.
            for (const char *title : {"Bautenstand", "Anwesende", "Störungen", "Bauablauf", "Vermerke", "Baustoffe"})
                tabs->addTab(new QWidget, QString::fromUtf8(title));
            tabs->setGeometry(0, 0, 200, 300);
        });
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QStringList cuts = tests::FormWalker::cutTexts(form.get());
        // Works in both directions: with scroll buttons the list must be empty, without them it
        // must not be.
        QVERIFY2(cuts.isEmpty() == scrollButtons, qPrintable(cuts.join(QLatin1Char('\n'))));
    }

    void namesTheWidget()
    {
        // Pins the form of a message: object name, class in parentheses, quoted text, then the
        // finding. The label is 30 pixels wide, too narrow for its one word.
        const auto form = shownForm([](QWidget *form) {
            auto *label = new QLabel(QStringLiteral("Projektnummer"), form);
            label->setObjectName(QStringLiteral("labelNumber"));
            label->setGeometry(10, 10, 30, 30);
        });
        const QStringList cuts = tests::FormWalker::cutTexts(form.get());
        QCOMPARE(cuts.size(), 1);
        QVERIFY2(cuts.first().startsWith(QStringLiteral("labelNumber (QLabel) \"Projektnummer\": cut")),
                 qPrintable(cuts.first()));
    }

    // A wrapped label too low for its lines paints those that fit; the others count as cut.
    void wrappedLabelThatLosesLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("whole");
        QTest::newRow("room for both lines") << 2 << true;
        QTest::newRow("room for one line") << 1 << false;
    }

    void wrappedLabelThatLosesLines()
    {
        QFETCH(int, lines);
        QFETCH(bool, whole);
        const auto form = shownForm([lines](QWidget *form) {
            auto *label = new QLabel(QStringLiteral("% aller Kosten außer Grundstück"), form);
            label->setObjectName(QStringLiteral("unit"));
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Wide enough for the text up to "außer" with 4 pixels to spare, so "Grundstück" wraps
            // onto a second line. The height then allows for one or two lines plus 2 pixels, and
            // top alignment keeps the first line whole when there is room for only one.
            const int width = textWidth(label, QStringLiteral("% aller Kosten außer")) + 4;
            label->setGeometry(10, 10, width, lines * label->fontMetrics().lineSpacing() + 2);
        });
        const QStringList cuts = tests::FormWalker::cutTexts(form.get());
        if (whole) {
            QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(cuts.size(), 1);
            QVERIFY2(cuts.first().startsWith(QStringLiteral("unit (QLabel) \"")) && cuts.first().contains("cut"),
                     qPrintable(cuts.first()));
        }
    }

    // A closed box whose edit scrolled to the end of a text wider than itself hides the text's start.
    void comboBoxShowingTheEndOfItsText()
    {
        QComboBox *combo = nullptr;
        const auto form = shownForm([&combo](QWidget *form) {
            combo = new QComboBox(form);
            combo->setObjectName(QStringLiteral("wintergarten"));
            combo->setEditable(true);
            combo->addItems({QStringLiteral("ohne"), QStringLiteral("groß / zweigeschossig")});
            combo->setGeometry(10, 10, 90, 30);
        });
        // Choosing the entry puts its text into the edit with the cursor at the end, and the edit
        // scrolls to keep the cursor in view. In a box 90 pixels wide, that pushes the first
        // characters out on the left.
        combo->setCurrentIndex(1);
        const QString scrolled = QStringLiteral("wintergarten (QComboBox) \"groß / zweigeschossig\": does not start "
                                                "at its first character");
        QVERIFY2(tests::FormWalker::cutTexts(form.get()).join(QLatin1Char('\n')).contains(scrolled),
                 qPrintable(tests::FormWalker::cutTexts(form.get()).join(QLatin1Char('\n'))));
        // With the cursor at the start the text begins in view but is still too wide, so only this
        // one message must be gone. The list as a whole has to be empty only for "ohne", which
        // fits.
        combo->lineEdit()->setCursorPosition(0);
        QVERIFY(!tests::FormWalker::cutTexts(form.get()).join(QLatin1Char('\n')).contains(scrolled));
        combo->setCurrentIndex(0);
        QVERIFY(tests::FormWalker::cutTexts(form.get()).isEmpty());
    }

    void tabPagesGoBackToTheShownOne()
    {
        QTabWidget *tabs = nullptr;
        const auto form = shownForm([&tabs](QWidget *form) {
            tabs = new QTabWidget(form);
            tabs->resize(400, 300);
            for (const char *title : {"Eins", "Zwei", "Drei"})
                tabs->addTab(new QLabel(QLatin1String(title)), QLatin1String(title));
            // The middle of three pages is chosen so that a walk that stopped on the first or the
            // last page would fail the comparison below.
            tabs->setCurrentIndex(1);
        });
        QVERIFY(tests::FormWalker::cutTexts(form.get()).isEmpty());
        QCOMPARE(tabs->currentIndex(), 1);
    }
};

// Sets up the test folder and environment before the application object, so the forms appear on
// the offscreen platform unless QT_QPA_PLATFORM names another. The moc output is included after it
// because the Q_OBJECT class is defined in a source file, not in a header.
WL_TEST_MAIN(TestFormWalker)
#include "tst_formwalker.moc"
