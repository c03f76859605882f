/*
 * Drives a PrintManager against a FakeBackend that records its calls as strings, so the tests can
 * compare exact call sequences without painting. A test fills the manager with fonts, colours,
 * templates and outputs, runs prepare to register the fonts and lay out the pages, then renders
 * single pages by their zero-based index. Calls left over from construction or an earlier step are
 * cleared before a sequence is compared, or lastPass narrows the comparison to the latest pass.
 * The backend is declared before the manager, because the manager still calls it on destruction.
 */
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/elements/page.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/fakebackend.h"
#include "tests/diary/scriptprint/fakeflowitem.h"
#include "tests/support/testmain.h"

using namespace print;
using helper::Position;
using helper::Scale;

// Registration by name, the order of the backend calls, and page numbering over the outputs.
class TestPrintManager : public QObject
{
    Q_OBJECT

    // A flow output of `pages` pages: one box per page fills the frame of the layout "voll".
    static output::LayoutOutput *flowOfPages(PrintManager &manager, int pages, const QString &label)
    {
        // The layout is created once per manager, so a test can ask for several flows. A second
        // createLayout under the same name would return another object while lookups kept finding
        // the first.
        if (!manager.layout(QStringLiteral("voll"))) {
            // The layout names itself as its successor, so a flow that overfills the frame
            // continues on a further page of the same layout.
            elements::Layout *layout = manager.createLayout(QStringLiteral("voll"), QStringLiteral("voll"),
                                                            QString(), QStringLiteral("r"));
            // The position takes left, bottom, right, top: the frame runs from 0 to 100 mm both
            // ways. A box of 100 percent width and 100 mm height therefore leaves no room for a
            // second one.
            layout->createElement(QStringLiteral("r"), QString(), Position(helper::UNIT_MILLIMETRE, 0, 100, 100, 0));
        }
        output::LayoutOutput *flow = manager.createOutputLayout(QStringLiteral("voll"));
        for (int i = 0; i < pages; ++i) {
            flow->addItem(std::unique_ptr<FakeFlowItem>(
                FakeFlowItem::box(label, helper::POSITION_LEFT, Scale(helper::UNIT_PERCENT, 100),
                                  Scale(helper::UNIT_MILLIMETRE, 100))));
        }
        return flow;
    }

private slots:
    void lifeAndPassesCallTheBackendInOrder()
    {
        // Declared outside the inner block so that it outlives the manager, whose destructor makes
        // the last recorded call.
        FakeBackend backend;
        {
            PrintManager manager(backend);
            // Constructing the manager already asks for the device unit and begins the job, before
            // anything is registered.
            QCOMPARE(backend.calls, (QStringList{"deviceUnit", "begin"}));
            Scale x, y;
            manager.printOffset(x, y);
            QCOMPARE(x, Scale(helper::UNIT_HIMETRIC, 0));
            QCOMPARE(y, Scale(helper::UNIT_HIMETRIC, 0));

            // Fonts in code-unit order of their names: capitals first, a surrogate pair before U+FFFD.
            const QString last = QString(QChar(0xFFFD));
            // A high surrogate lies between 0xD800 and 0xDBFF, so by code unit this name sorts
            // before 0xFFFD, although its code point is the larger of the two.
            const QString surrogates = QString::fromUtf8("\xF0\x9F\x98\x80");
            for (const QString &name : {QString("b"), last, QString("a"), surrogates, QString("B")})
                manager.createFont(name, "Fam-" + name, Scale(helper::UNIT_POINT, 10), false, false);
            manager.createFont("f", "Erste", Scale(helper::UNIT_POINT, 10), false, false);
            manager.createColor("schwarz", Qt::black);
            flowOfPages(manager, 2, "Seite ${page.cur}");
            auto line = std::make_unique<FakeFlowItem>(FakeFlowItem::Lines, "Zeile");
            line->lines = 1;
            // This flow adds a third page to the two boxes. Its item of kind Lines accounts for
            // the single lineHeight call expected below.
            manager.createOutputLayout("voll")->addItem(std::move(line));

            backend.calls.clear();
            QVERIFY(manager.prepare());
            // Fonts are registered inside the pass and before the layout, because measuring a line
            // needs them: lineHeight comes after the last registerFont.
            QCOMPARE(backend.calls,
                     (QStringList{"beginPass", "pageSize", "registerFont B Fam-B", "registerFont a Fam-a",
                                  "registerFont b Fam-b", "registerFont f Erste",
                                  "registerFont " + surrogates + " Fam-" + surrogates,
                                  "registerFont " + last + " Fam-" + last, "lineHeight f", "endPass"}));
            QCOMPARE(manager.pageWidth(), Scale(helper::UNIT_HIMETRIC, 21000));
            QCOMPARE(manager.pageHeight(), Scale(helper::UNIT_HIMETRIC, 29700));
            QCOMPARE(manager.pageCount(), 3u);

            backend.calls.clear();
            // Index 1 is the second page, for which page.cur is 2. Rendering opens its own pass
            // and does not register the fonts again.
            QVERIFY(manager.renderPage(1));
            QCOMPARE(backend.calls, (QStringList{"beginPass", "drawText Seite 2", "endPass"}));
            // Emptied while the manager still lives, so that what remains afterwards comes from
            // its destructor alone.
            backend.calls.clear();
        }
        QCOMPARE(backend.calls, QStringList{"end"});
    }

    void registrationKeepsTheFirstOfAName()
    {
        FakeBackend backend;
        PrintManager manager(backend);

        helper::Color *red = manager.createColor("rot", QColor(255, 0, 0));
        helper::Color *second = manager.createColor("rot", QColor(0, 0, 255));
        // A repeated name still yields a usable object, so the caller can go on setting it up, but
        // lookups by name do not reach it.
        QVERIFY(second && second != red);
        QCOMPARE(second->color(), QColor(0, 0, 255));
        QCOMPARE(manager.color("rot"), red);

        helper::Font *font = manager.createFont("f", "Erste", Scale(helper::UNIT_LOMETRIC, 40), true, false);
        QCOMPARE(font->family, QString("Erste"));
        QCOMPARE(font->size, Scale(helper::UNIT_LOMETRIC, 40));
        QVERIFY(font->bold && !font->italic);
        // The second font differs in family, size and style; none of that may leak into the one
        // found by name.
        QVERIFY(manager.createFont("f", "Zweite", Scale(), false, true) != font);
        QCOMPARE(manager.font("f"), font);

        elements::Page *page = manager.createPage("vorlage");
        QVERIFY(manager.createPage("vorlage") != page);
        QCOMPARE(manager.page("vorlage"), page);

        elements::Layout *layout = manager.createLayout("l", "weiter", "vorlage", "r1");
        QCOMPARE(layout->next(), QString("weiter"));
        QCOMPARE(layout->pageName(), QString("vorlage"));
        QCOMPARE(layout->startElement(), QString("r1"));
        QVERIFY(manager.createLayout("l", "", "", "") != layout);
        QCOMPARE(manager.layout("l"), layout);

        elements::LayoutElement *frame =
            layout->createElement("r1", "r2", Position(helper::UNIT_MILLIMETRE, 0, 10, 10, 0));
        // Elements follow the same rule within their layout: the lookup keeps the first frame
        // together with its successor "r2".
        elements::LayoutElement *again = layout->createElement("r1", "", Position());
        QVERIFY(again != frame);
        QCOMPARE(layout->element("r1"), frame);
        QCOMPARE(frame->next(), QString("r2"));

        QVERIFY(!manager.color("blau"));
        QVERIFY(!manager.font("g"));
        QVERIFY(!manager.page("fehlt"));
        QVERIFY(!manager.layout("fehlt"));
        QVERIFY(!layout->element("r9"));

        // The font kept aside is not handed to the backend.
        QVERIFY(manager.prepare());
        QCOMPARE(backend.calls.filter("registerFont"), QStringList{"registerFont f Erste"});

        // Outputs are appended whatever they name.
        QVERIFY(manager.createOutputPage("vorlage") != manager.createOutputPage("vorlage"));
        // Preparing again picks up outputs added since the previous call, which had none to lay
        // out.
        QVERIFY(manager.prepare());
        QCOMPARE(manager.pageCount(), 2u);
    }

    void prepareStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<unsigned>("pages");

        // A failure before endPass ends the call list at once: endPass is not called to close the
        // pass.
        QTest::newRow("beginPass") << "beginPass" << QStringList{"beginPass"} << 0u;
        QTest::newRow("pageSize") << "pageSize" << QStringList{"beginPass", "pageSize"} << 0u;
        // Fonts are handed over sorted by name, so refusing "b" leaves "a" registered and "c"
        // untried.
        QTest::newRow("font refused") << "font"
                                      << QStringList{"beginPass", "pageSize", "registerFont a A", "registerFont b B"}
                                      << 0u;
        // By the time endPass fails the flow is already laid out, so its one page stays counted
        // although prepare returns false.
        QTest::newRow("endPass") << "endPass"
                                 << QStringList{"beginPass", "pageSize", "registerFont a A", "registerFont b B",
                                                "registerFont c C", "endPass"}
                                 << 1u;
        QTest::newRow("unknown layout") << "layout"
                                        << QStringList{"beginPass", "pageSize", "registerFont a A", "registerFont b B",
                                                       "registerFont c C"}
                                        << 0u;
    }

    void prepareStopsAtTheFirstFailure()
    {
        QFETCH(QString, failure);
        QFETCH(QStringList, calls);
        QFETCH(unsigned, pages);
        FakeBackend backend;
        backend.failBeginPass = failure == "beginPass";
        backend.failPageSize = failure == "pageSize";
        backend.failEndPass = failure == "endPass";
        if (failure == "font")
            backend.refusedFonts << "b";
        PrintManager manager(backend);
        // Created out of order on purpose: the expected lists show them as a, b, c.
        for (const QString name : {"c", "a", "b"})
            manager.createFont(name, name.toUpper(), Scale(helper::UNIT_POINT, 10), false, false);
        if (failure == "layout") {
            // No layout has this name, and the output stands before the good flow, so layout fails
            // before that flow is reached.
            output::LayoutOutput *typo = manager.createOutputLayout("Tippfehler");
            typo->addItem(std::make_unique<FakeFlowItem>(FakeFlowItem::Lines, "x"));
        }
        output::LayoutOutput *flow = flowOfPages(manager, 1, "x");

        backend.calls.clear();
        QVERIFY(!manager.prepare());
        QCOMPARE(backend.calls, calls);
        QCOMPARE(manager.pageCount(), pages);
        // An output after the one that failed is left as it was.
        QCOMPARE(flow->itemCount(), std::size_t(1 - pages));
    }

    void noOutputs()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        QVERIFY(manager.prepare());
        QCOMPARE(manager.pageCount(), 0u);
        // Even without outputs prepare runs a whole pass, so a failing endPass still decides its
        // result.
        backend.failEndPass = true;
        QVERIFY(!manager.prepare());
    }

    void pageNumbersPerGroup_data()
    {
        QTest::addColumn<bool>("resetFirst");
        QTest::addColumn<unsigned>("page");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("cur");
        QTest::addColumn<QString>("count");

        // A: 3 pages, B: 2 (reset), C: 2, D: 1 (reset).
        for (const bool resetFirst : {false, true}) {
            // Resetting at the very first output changes nothing, since numbering starts at 1
            // there anyway. Both variants therefore expect the same values.
            const char *suffix = resetFirst ? ", reset on A" : "";
            QTest::addRow("A first%s", suffix) << resetFirst << 0u << "A 1/3" << "1" << "3";
            QTest::addRow("A second%s", suffix) << resetFirst << 1u << "A 2/3" << "2" << "3";
            // A reset opens a group that lasts until the next reset. B and C share one of 2 + 2 =
            // 4 pages, so index 3 is page 1 of 4 and index 5, the first of C, is page 3 of 4.
            QTest::addRow("B first%s", suffix) << resetFirst << 3u << "B 1/4" << "1" << "4";
            QTest::addRow("B second%s", suffix) << resetFirst << 4u << "B 2/4" << "2" << "4";
            QTest::addRow("C first%s", suffix) << resetFirst << 5u << "C 3/4" << "3" << "4";
            QTest::addRow("C second%s", suffix) << resetFirst << 6u << "C 4/4" << "4" << "4";
            QTest::addRow("D%s", suffix) << resetFirst << 7u << "D 1/1" << "1" << "1";
            // Index 8 is past the 8 pages: nothing is drawn, the call still succeeds, and the
            // variables become 1 and 0.
            QTest::addRow("beyond the last page%s", suffix) << resetFirst << 8u << QString() << "1" << "0";
        }
    }

    void pageNumbersPerGroup()
    {
        QFETCH(bool, resetFirst);
        QFETCH(unsigned, page);
        QFETCH(QString, drawn);
        QFETCH(QString, cur);
        QFETCH(QString, count);
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createFont("f", "Arial", Scale(helper::UNIT_POINT, 10), false, false);
        flowOfPages(manager, 3, "A ${page.cur}/${page.count}")->setResetPageNumber(resetFirst);
        flowOfPages(manager, 2, "B ${page.cur}/${page.count}")->setResetPageNumber(true);
        flowOfPages(manager, 2, "C ${page.cur}/${page.count}");
        // An empty template name means the page has no template; it does not count as an unknown
        // one.
        output::PageOutput *single = manager.createOutputPage(QString());
        single->createText(Position(), "f", "schwarz", helper::ALIGN_LEFT, helper::VALIGN_TOP,
                           "D ${page.cur}/${page.count}", true, false);
        single->setResetPageNumber(true);
        QVERIFY(manager.prepare());
        QCOMPARE(manager.pageCount(), 8u);

        QVERIFY(manager.renderPage(page));
        const QStringList expected =
            drawn.isEmpty() ? QStringList{"endPass"} : QStringList{"drawText " + drawn, "endPass"};
        QCOMPARE(backend.lastPass(), expected);
        // The variables keep the values of the last rendered page, so they can be read after the
        // pass has ended.
        QCOMPARE(manager.variables().at("page.cur"), cur);
        QCOMPARE(manager.variables().at("page.count"), count);
    }

    void renderPageFailures()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createOutputPage(QString());
        manager.createOutputPage("fehlt");
        // An output page can be rendered without a prior prepare.
        QVERIFY(manager.renderPage(0));

        // An output page whose template is not registered fails, and so does its prepare.
        QVERIFY(!manager.renderPage(1));
        QVERIFY(!manager.prepare());

        // renderPage ends with the result of endPass, also beyond the last page.
        backend.failEndPass = true;
        QVERIFY(!manager.renderPage(0));
        QVERIFY(!manager.renderPage(5));

        // A failing beginPass stops before the variables are set.
        backend.failEndPass = false;
        QVERIFY(manager.renderPage(0));
        backend.failBeginPass = true;
        QVERIFY(!manager.renderPage(5));
        // Page 5 would have set the count to 0, as for an index past the end. The 2 left by
        // rendering page 0 shows that the variables were not touched.
        QCOMPARE(manager.variables().at("page.count"), QString("2"));
    }

    void outputPageDrawsTheTemplateFirst()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createFont("f", "Arial", Scale(helper::UNIT_POINT, 10), false, false);
        const Position box(helper::UNIT_MILLIMETRE, 10, 20, 100, 10);
        elements::Page *letterhead = manager.createPage("briefkopf");
        letterhead->createText(box, "f", "schwarz", helper::ALIGN_LEFT, helper::VALIGN_TOP, "Kopf", false, true);
        letterhead->createLine(box, "grau", Scale(helper::UNIT_MILLIMETRE, 1));
        // A registered template without items is valid: its page counts and renders as an empty
        // pass.
        manager.createPage("leer");

        output::PageOutput *first = manager.createOutputPage("briefkopf");
        first->createText(box, "f", "schwarz", helper::ALIGN_LEFT, helper::VALIGN_TOP, "Eigener Text", false, true);
        first->createLine(box, "rot", Scale(helper::UNIT_MILLIMETRE, 1));
        first->createFileImage(box, "/bilder/logo.png", helper::ALIGN_CENTER, helper::VALIGN_MIDDLE,
                               helper::FITTING_MANUAL, Scale(helper::UNIT_PERCENT, 50), Scale(helper::UNIT_MILLIMETRE, 20));
        manager.createOutputPage("leer");
        QVERIFY(manager.prepare());
        QCOMPARE(manager.pageCount(), 2u);

        // Results of single items are not looked at: the image the fake cannot load does not fail the page.
        QVERIFY(manager.renderPage(0));
        // The template's items come before the page's own, so the page paints over its letterhead.
        // The colours are not registered here; they reach the fake as plain names.
        QCOMPARE(backend.lastPass(), (QStringList{"drawText Kopf", "drawLine grau", "drawText Eigener Text",
                                                  "drawLine rot", "drawImage /bilder/logo.png", "endPass"}));
        QVERIFY(manager.renderPage(1));
        QCOMPARE(backend.lastPass(), QStringList{"endPass"});
    }
};

WL_TEST_MAIN(TestPrintManager)
#include "tst_printmanager.moc"
