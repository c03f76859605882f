#include "diary/widgets/layoutbeforepaint.h"
#include "tests/support/testmain.h"

#include <QEvent>
#include <QLabel>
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
};

WL_TEST_MAIN(TestLayoutBeforePaint)
#include "tst_layoutbeforepaint.moc"
