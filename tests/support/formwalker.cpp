#include "tests/support/formwalker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <functional>

namespace tests {

namespace {

// Antialiased glyph edges may touch the pixel next to the room; an advance ends in the blank beside its glyph.
constexpr double InkTolerance = 1.0;
constexpr double EdgeTolerance = 1.0;
const QChar Ellipsis(0x2026);

struct PaintedText {
    QString text;
    QRect ink;      // the pixels the text takes, in the widget's coordinates
    bool clipped = false;
    QRegion clip;   // the painter's clip while it was drawn
};

// Keeps the texts a widget paints with the glyphs' ink and the painter's clip; paints nothing.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    // Only texts count: everything else is left undrawn.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}

    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        const QString drawn = item.text();
        const QFontMetricsF metrics(item.font());
        // Across, the room the font's advances take, blanks at either end left out, as the layout measures it; up
        // and down, the glyphs' ink.
        int first = 0;
        while (first < drawn.size() && drawn.at(first).isSpace())
            ++first;
        int end = drawn.size();
        while (end > first && drawn.at(end - 1).isSpace())
            --end;
        const QRectF ink = metrics.tightBoundingRect(drawn);
        const QRectF box(position + QPointF(metrics.horizontalAdvance(drawn.left(first)), ink.top()),
                         position + QPointF(metrics.horizontalAdvance(drawn.left(end)), ink.bottom()));
        const QRectF mapped = painter()->transform().mapRect(box);
        PaintedText text;
        text.text = drawn;
        text.ink = QRect(QPoint(qFloor(mapped.left() + EdgeTolerance), qFloor(mapped.top() + InkTolerance)),
                         QPoint(qCeil(mapped.right() - EdgeTolerance) - 1, qCeil(mapped.bottom() - InkTolerance) - 1));
        if (painter()->hasClipping()) {
            text.clipped = true;
            text.clip = painter()->transform().map(painter()->clipRegion());
        }
        texts.append(text);
    }

    QVector<PaintedText> texts;
};

// A device of the widget's size and resolution on which fonts measure as on the screen.
class TextRecordingDevice : public QPaintDevice
{
public:
    explicit TextRecordingDevice(const QWidget *widget)
        : m_size(widget->size())
        , m_dpiX(widget->logicalDpiX())
        , m_dpiY(widget->logicalDpiY())
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QVector<PaintedText> &texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / (10 * m_dpiX);
        case PdmHeightMM: return m_size.height() * 254 / (10 * m_dpiY);
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable TextRecordingEngine m_engine;
};

QAbstractScrollArea *scrollAreaOfViewport(const QWidget *widget)
{
    auto *area = widget ? qobject_cast<QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget ? area : nullptr;
}

// How much of what a widget paints must show: all of it; for the cells of item views and the pages a scroll
// view paints, whose rows, columns and lines scroll, that no text is shortened; nothing of the contents of text
// edits, which scroll and wrap as typed. Forms inside scroll areas and the windows of an MDI area show all.
enum class Check { Whole, NotShortened, Nothing };

Check checkFor(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        QAbstractScrollArea *area = scrollAreaOfViewport(w);
        if (!area || qobject_cast<QHeaderView *>(area))
            continue;
        if (qobject_cast<QTextEdit *>(area) || qobject_cast<QPlainTextEdit *>(area))
            return Check::Nothing;
        if (qobject_cast<QAbstractItemView *>(area) || w == widget)
            return Check::NotShortened;
    }
    return Check::Whole;
}

// Widgets that hide what lies under them.
bool paintsOver(const QWidget *widget)
{
    if (widget->autoFillBackground() || widget->testAttribute(Qt::WA_OpaquePaintEvent))
        return true;
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return !button->isFlat();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractScrollArea *>(widget)
           || qobject_cast<const QAbstractSlider *>(widget);
}

QString describe(const QWidget *widget)
{
    const QWidget *named = widget;
    if (QAbstractScrollArea *area = scrollAreaOfViewport(widget))
        named = area;
    const QString name = named->objectName();
    const QString className = QString::fromLatin1(named->metaObject()->className());
    return name.isEmpty() ? className : name + QStringLiteral(" (") + className + QLatin1Char(')');
}

// What of a widget shows, in its own coordinates: its rectangle within every parent up to the window (or up to a
// scroll area, whose contents scroll), less the fields and buttons lying over it, which are named.
struct ShownRegion {
    QRegion region;
    QVector<QPair<QRect, QString>> covers;

    void cover(const QWidget *over, const QRect &rect)
    {
        region -= rect;
        covers.append({rect, describe(over)});
    }
};

ShownRegion shownRegion(const QWidget *widget, const QWidget *window)
{
    ShownRegion shown{QRegion(widget->rect()), {}};
    for (const QObject *child : widget->children()) {
        auto *over = qobject_cast<const QWidget *>(child);
        if (over && !over->isWindow() && over->isVisibleTo(window) && paintsOver(over))
            shown.cover(over, over->geometry());
    }
    QPoint origin;   // the widget's origin in the coordinates of the parent of w
    for (const QWidget *w = widget; w != window && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        origin += w->pos();
        const QObjectList &siblings = parent->children();
        for (int i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            auto *over = qobject_cast<const QWidget *>(siblings.at(i));
            if (over && !over->isWindow() && over->isVisibleTo(window) && paintsOver(over))
                shown.cover(over, over->geometry().translated(-origin));
        }
        if (scrollAreaOfViewport(parent))
            break;
        shown.region &= parent->rect().translated(-origin);
    }
    return shown;
}

QString span(const QRect &rect)
{
    return QStringLiteral("x %1..%2, y %3..%4").arg(rect.left()).arg(rect.right()).arg(rect.top()).arg(rect.bottom());
}

// Each text once with all the room it was drawn in: a field paints a selected part of its text again, clipped to
// the selection.
QVector<PaintedText> paintedOnce(const QVector<PaintedText> &texts)
{
    QVector<PaintedText> once;
    for (const PaintedText &text : texts) {
        auto same = std::find_if(once.begin(), once.end(), [&text](const PaintedText &other) {
            return other.text == text.text && other.ink == text.ink;
        });
        if (same == once.end()) {
            once.append(text);
        } else if (!text.clipped) {
            same->clipped = false;
        } else if (same->clipped) {
            same->clip += text.clip;
        }
    }
    return once;
}

// A tab bar with scroll buttons brings every tab into view: each text has the room of its tab.
const QTabBar *scrollingTabBar(const QWidget *widget)
{
    auto *bar = qobject_cast<const QTabBar *>(widget);
    return bar && bar->usesScrollButtons() ? bar : nullptr;
}

QRegion tabsRoom(const QTabBar *bar)
{
    QRegion room;
    for (int tab = 0; tab < bar->count(); ++tab)
        room += bar->tabRect(tab);
    return room;
}

void checkWidget(QWidget *widget, QWidget *window, Check check, QStringList &cuts)
{
    TextRecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(widget->rect()), QWidget::RenderFlags());
    // A header's sections scroll with their view: each has the room the header's painter gives it.
    const bool header = qobject_cast<QHeaderView *>(scrollAreaOfViewport(widget));
    const QTabBar *tabs = scrollingTabBar(widget);
    const ShownRegion shown = header ? ShownRegion{QRegion(QRect(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX)), {}}
                              : tabs ? ShownRegion{tabsRoom(tabs), {}}
                                     : shownRegion(widget, window);
    for (const PaintedText &text : paintedOnce(device.texts())) {
        if (text.text.trimmed().isEmpty() || text.ink.isEmpty())
            continue;
        QRegion room = shown.region;
        if (text.clipped && !tabs)
            room &= text.clip;
        const bool shortened = text.text.contains(Ellipsis);
        const bool cut = check == Check::Whole && !(QRegion(text.ink) - room).isEmpty();
        if (!shortened && !cut)
            continue;
        QString cause = shortened ? QStringLiteral("shortened") : QStringLiteral("cut");
        for (const auto &cover : shown.covers) {
            if (cover.first.intersects(text.ink))
                cause += QStringLiteral(" under ") + cover.second;
        }
        cuts << QStringLiteral("%1 \"%2\": %3 %4, room %5")
                    .arg(describe(widget), text.text, cause, span(text.ink),
                         room.isEmpty() ? QStringLiteral("none") : span(room.boundingRect()));
    }
}

// The columns of a view's shown horizontal header: each at least as wide as its title needs, and each in view
// or within reach of the horizontal scroll bar; none scrolled out to the left, as a form shows from its first column.
void checkColumns(const QAbstractItemView *view, const QWidget *window, QStringList &cuts)
{
    const QList<QHeaderView *> headers = view->findChildren<QHeaderView *>(QString(), Qt::FindDirectChildrenOnly);
    const QScrollBar *scrollBar = view->horizontalScrollBar();
    const bool scrolls = scrollBar->isVisibleTo(window) && scrollBar->maximum() > scrollBar->minimum();
    const int shownWidth = view->viewport()->width();
    for (const QHeaderView *header : headers) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(window) || !header->model())
            continue;
        for (int column = 0; column < header->count(); ++column) {
            // A column without width is hidden as well; neither has a title to show.
            if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                continue;
            const QString line = QStringLiteral("%1 column \"%2\": ")
                                     .arg(describe(view),
                                          header->model()->headerData(column, Qt::Horizontal).toString());
            const int width = header->sectionSize(column);
            if (width < header->sectionSizeHint(column))
                cuts << line + QStringLiteral("%1 px wide, narrower than its header (%2 px)")
                                   .arg(width)
                                   .arg(header->sectionSizeHint(column));
            const int left = header->sectionViewportPosition(column);
            if (left < 0)
                cuts << line + QStringLiteral("scrolled out of view, x %1..%2").arg(left).arg(left + width - 1);
            else if (left + width > shownWidth && !scrolls)
                cuts << line + QStringLiteral("out of view without a scroll bar, x %1..%2 in a view %3 px wide")
                                   .arg(left)
                                   .arg(left + width - 1)
                                   .arg(shownWidth);
        }
    }
}

// A closed combo box whose edit shows its text scrolled, so that the text's first characters are hidden.
void checkComboShowsItsStart(QComboBox *combo, QStringList &cuts)
{
    QLineEdit *edit = combo->lineEdit();
    if (!edit || edit->text().trimmed().isEmpty() || combo->view()->isVisible())
        return;
    TextRecordingDevice device(edit);
    edit->render(&device, QPoint(), QRegion(edit->rect()), QWidget::RenderFlags());
    for (const PaintedText &text : paintedOnce(device.texts())) {
        if (!text.clipped || text.text != edit->text())
            continue;
        const QRect room = text.clip.boundingRect();
        if (text.ink.left() < room.left()) {
            cuts << QStringLiteral("%1 \"%2\": does not start at its first character, %3, room %4")
                        .arg(describe(combo), text.text, span(text.ink), span(room));
        }
    }
}

// A label whose text does not show all its words: lines of a wrapped text that find no room are not painted at all.
void checkLabelShowsAllItsText(QLabel *label, QStringList &cuts)
{
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich || label->text().trimmed().isEmpty())
        return;
    TextRecordingDevice device(label);
    label->render(&device, QPoint(), QRegion(label->rect()), QWidget::RenderFlags());
    QStringList painted;
    for (const PaintedText &text : paintedOnce(device.texts()))
        painted << text.text;
    // The characters, blanks left out; in the label's text a single "&" marks the mnemonic and shows none.
    const auto characters = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))).size(); };
    QString text = label->text();
    text.replace(QLatin1String("&&"), QString(QChar(0xfffc))).remove(QLatin1Char('&'));
    const QString shown = painted.join(QLatin1Char(' ')).simplified();
    if (characters(shown) < characters(text)) {
        cuts << QStringLiteral("%1 \"%2\": cut, shows only \"%3\"")
                    .arg(describe(label), label->text(), shown);
    }
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void walkShown(QWidget *root, QWidget *window, QStringList &cuts)
{
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *widget : qAsConst(widgets)) {
        if (widget->isWindow() && widget != window)
            continue;
        if (!widget->isVisibleTo(window))
            continue;
        const Check check = checkFor(widget, window);
        if (check != Check::Nothing)
            checkWidget(widget, window, check, cuts);
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            checkComboShowsItsStart(combo, cuts);
        if (auto *label = qobject_cast<QLabel *>(widget); label && check == Check::Whole)
            checkLabelShowsAllItsText(label, cuts);
    }
    // A view's first paint may size its columns; it lays out its scroll bars afterwards.
    settle();
    for (QAbstractItemView *view : root->findChildren<QAbstractItemView *>()) {
        if (view->isVisibleTo(window) && !(view->isWindow() && view != window))
            checkColumns(view, window, cuts);
    }
}

// Shows the page of every tab widget above tab that holds it; the pages shown before, to go back to.
QVector<QPair<QTabWidget *, int>> revealTab(QTabWidget *tab, QWidget *window)
{
    QVector<QPair<QTabWidget *, int>> shownBefore;
    for (QWidget *w = tab; w && w != window; w = w->parentWidget()) {
        auto *outer = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (!outer)
            continue;
        const int page = outer->indexOf(w);
        if (page >= 0 && page != outer->currentIndex()) {
            shownBefore.append({outer, outer->currentIndex()});
            outer->setCurrentIndex(page);
        }
    }
    return shownBefore;
}

// Calls walk for the window as shown, then for every page of each tab widget, shown in turn; the pages shown
// before are shown again afterwards.
void walkEveryPage(QWidget *window, const std::function<void(QWidget *root)> &walk)
{
    settle();
    walk(window);
    const QList<QTabWidget *> tabs = window->findChildren<QTabWidget *>();
    for (QTabWidget *tab : tabs) {
        if (checkFor(tab, window) != Check::Whole || (tab->isWindow() && tab != window))
            continue;
        const QVector<QPair<QTabWidget *, int>> shownBefore = revealTab(tab, window);
        const int current = tab->currentIndex();
        for (int page = 0; page < tab->count(); ++page) {
            tab->setCurrentIndex(page);
            settle();
            if (tab->isVisibleTo(window))
                walk(tab->widget(page));
        }
        tab->setCurrentIndex(current);
        for (auto it = shownBefore.crbegin(); it != shownBefore.crend(); ++it)
            it->first->setCurrentIndex(it->second);
        settle();
    }
}

// What a wheel may turn in the control: its entry, value or tab; empty for other widgets and scroll bars.
QString turnedValue(const QWidget *control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return QString::number(combo->currentIndex()) + combo->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    if (const auto *tabs = qobject_cast<const QTabBar *>(control))
        return QString::number(tabs->currentIndex());
    const auto *slider = qobject_cast<const QAbstractSlider *>(control);
    if (slider && !qobject_cast<const QScrollBar *>(control))
        return QString::number(slider->value());
    return QString();
}

} // namespace

QStringList FormWalker::cutTexts(QWidget *window)
{
    QStringList cuts;
    walkEveryPage(window, [window, &cuts](QWidget *root) { walkShown(root, window, cuts); });
    cuts.removeDuplicates();
    return cuts;
}

QStringList FormWalker::turnedByWheelWithoutFocus(QWidget *window)
{
    QStringList turned;
    walkEveryPage(window, [window, &turned](QWidget *root) {
        for (QWidget *control : root->findChildren<QWidget *>()) {
            const QString before = turnedValue(control);
            if (before.isEmpty() || !control->isVisibleTo(window) || !control->isEnabled() || control->hasFocus()
                || control->isAncestorOf(QApplication::focusWidget()))
                continue;
            // To the widget under the pointer, as the window system sends it: the edit of a spin box, say.
            const QPoint centre = control->rect().center();
            QWidget *target = control->childAt(centre) ? control->childAt(centre) : control;
            const QPoint inTarget = target->mapFrom(control, centre);
            for (int delta : {-120, 120, -120}) {
                QWheelEvent wheel(inTarget, target->mapToGlobal(inTarget), QPoint(), QPoint(0, delta), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QSpontaneKeyEvent::setSpontaneous(&wheel);
                QCoreApplication::instance()->notify(target, &wheel);
            }
            const QString after = turnedValue(control);
            if (after != before)
                turned << QStringLiteral("%1: %2 -> %3").arg(describe(control), before, after);
        }
    });
    turned.removeDuplicates();
    return turned;
}

QStringList FormWalker::cutTextsAtDefaultAndMinimumSize(QWidget *window)
{
    const QSize size = window->size();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("%1 is not shown").arg(describe(window))};
    QStringList cuts;
    for (const QString &cut : cutTexts(window))
        cuts << QStringLiteral("default size: ") + cut;
    const QSize minimum = window->minimumSize().isEmpty() ? window->minimumSizeHint() : window->minimumSize();
    if (minimum.isValid() && minimum != window->size()) {
        window->resize(minimum);
        for (const QString &cut : cutTexts(window))
            cuts << QStringLiteral("minimum size: ") + cut;
    }
    window->hide();
    window->resize(size);
    return cuts;
}

void FormWalker::showWidestEntries(QWidget *window)
{
    for (QComboBox *combo : window->findChildren<QComboBox *>()) {
        int widest = -1;
        int widestWidth = -1;
        for (int entry = 0; entry < combo->count(); ++entry) {
            const int width = combo->fontMetrics().horizontalAdvance(combo->itemText(entry));
            if (width > widestWidth) {
                widest = entry;
                widestWidth = width;
            }
        }
        if (widest >= 0)
            combo->setCurrentIndex(widest);
    }
    settle();
}

bool FormWalker::reportCuts(const QStringList &cuts)
{
    for (const QString &cut : cuts)
        qWarning("%s", qPrintable(cut));
    return cuts.isEmpty();
}

} // namespace tests
