#include "diary/widgets/layoutbeforepaint.h"
#include "tests/support/eventcounter.h"
#include "tests/support/testmain.h"

#include <QEvent>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {

// Notes the label's height at each of its paints.
class PaintedHeights : public QObject
{
public:
    explicit PaintedHeights(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }

    QVector<int> heights;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            heights << m_label->height();
        return false;
    }

private:
    QLabel *m_label;
};

// A window with a label three layouts deep, shown and painted.
struct NestedWindow {
    QWidget window;
    QLabel *label = nullptr;

    NestedWindow()
    {
        auto *outer = new QWidget;
        auto *inner = new QWidget;
        label = new QLabel(QStringLiteral("eine Zeile"));
        (new QVBoxLayout(inner))->addWidget(label);
        (new QVBoxLayout(outer))->addWidget(inner);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(outer);
        layout->addStretch();
        window.resize(300, 400);
        window.show();
    }
};

} // namespace

class TestLayoutBeforePaint : public QObject
{
    Q_OBJECT

private slots:
    // A label grown three layouts deep is painted at its final height at once, and once: without the window
    // laying out before the paint, its first paint would still have the height of before.
    void deepChangeIsPaintedLaidOut()
    {
        NestedWindow nested;
        QVERIFY(QTest::qWaitForWindowExposed(&nested.window));
        QCoreApplication::processEvents();
        const int before = nested.label->height();
        PaintedHeights painted(nested.label);

        nested.label->setText(QStringLiteral("eine Zeile\nund noch eine\nund eine dritte"));
        LayoutBeforePaint::beforeNextPaint(&nested.window);
        QCoreApplication::processEvents();
        QVERIFY(!painted.heights.isEmpty());
        QTRY_VERIFY(nested.label->height() > before);
        QCoreApplication::processEvents();
        QCOMPARE(painted.heights, QVector<int>({nested.label->height()}));
    }

    // A table given a model lays out its rows in the window's paint, which shows them: it is not painted whole a
    // second time once it lays them out after that paint.
    void newRowsArePaintedOnce_data()
    {
        QTest::addColumn<bool>("tableFirst");
        QTest::newRow("table before the label") << true;
        QTest::newRow("table after the label") << false;
    }

    void newRowsArePaintedOnce()
    {
        QFETCH(bool, tableFirst);
        NestedWindow nested;
        auto *table = new QTableView;
        auto *layout = static_cast<QVBoxLayout *>(nested.window.layout());
        layout->insertWidget(tableFirst ? 0 : 1, table);
        QVERIFY(QTest::qWaitForWindowExposed(&nested.window));
        QCoreApplication::processEvents();
        QStandardItemModel rows(3, 2);
        for (int row = 0; row < rows.rowCount(); ++row)
            rows.setItem(row, 0, new QStandardItem(QStringLiteral("Bericht %1").arg(row + 1)));
        const tests::EventCounter painted(table->viewport(), QEvent::Paint);

        table->setModel(&rows);
        nested.label->setText(QStringLiteral("zwei\nZeilen"));
        LayoutBeforePaint::beforeNextPaint(&nested.window);
        QTRY_VERIFY(painted.count() > 0);
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(painted.count(), 1);
        QCOMPARE(table->rowViewportPosition(2), 2 * table->rowHeight(0));
    }
};

WL_TEST_MAIN(TestLayoutBeforePaint)
#include "tst_layoutbeforepaint.moc"
