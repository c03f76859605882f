/*
 * Drives the cost estimator's pages the way a user does, through key clicks, mouse clicks and
 * combo choices, and compares what the controls, the document, the help calls and the dialogs then
 * hold. A test starts a BaukostenRun, reaches controls by id, and queues the answers to modal
 * boxes before the action that opens them. Tests that just look at the untouched first page share
 * one run; those that change input start their own. The helpers in the anonymous namespace read
 * combo entries, probe label painting, list the typed number fields and look for cut or
 * overlapping controls.
 */
#include "baukosten/app/ddx_combotext.h"
#include "baukosten/pages/cdetail.h"
#include "baukosten/pages/cschnellerg.h"
#include "baukosten/pages/elementpage.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/ccombobox.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/cedit.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSignalBlocker>

#include <climits>
#include <vector>

namespace {

// The leading blank is part of the text, because the tip line is compared as a whole string.
const QString tipGeometry = QStringLiteral(" Bitte treffen Sie eine Auswahl zur Bauwerksgeometrie.");

// Returns the entries in the order the list holds them, so a comparison with this result checks
// the order as well as the content.
QStringList entries(CComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        list << text.ToQString();
    }
    return list;
}

// What a label paints with: text colour, background and font.
struct Painting {
    QColor text;
    QBrush background;
    QFont font;
};

// Asks the label for its colours as a parent window would under Win32, by passing it a device
// context, instead of rendering it and sampling pixels.
Painting paintingOf(CLabel *label)
{
    // The context starts with the default font and black on white, so a label that sets nothing is
    // reported with just these values.
    CCtlColorDC dc(QFont(), Qt::black, Qt::white);
    // This call has to come before dc is read: the label sets text colour and font in the context
    // while handling it, and the returned brush is the background.
    const HBRUSH brush = label->CtlColor(&dc, CTLCOLOR_STATIC);
    return {dc.TextColor(), brush, dc.Font()};
}

// A dialog holding one editable combo box, for the combo-text exchange alone.
class ComboHost : public CDialog
{
public:
    // The style is added to an editable drop-down, so the same four entries can be tried with and
    // without CBS_SORT. Unsorted they keep the order below, with "Doppelhaus" at index 2; sorted,
    // "2,0 %" and "5,0 %" stand together at 0 and 1.
    explicit ComboHost(quint32 style)
    {
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | style, CRect(0, 0, 100, 100), this, 1);
        for (const char *entry : {"2,0 %", "Einfamilienhaus", "Doppelhaus", "5,0 %"})
            combo.AddString(entry);
    }

    // Runs one exchange in the given direction and returns the member afterwards. With save false
    // the value goes into the combo box; with save true the result is what was read from it, and
    // the passed value is just the member's starting content.
    CString Exchange(bool save, const CString &value)
    {
        // The exchange works on a modifiable member, so the constant argument is copied first.
        CString member = value;
        CDataExchange exchange(this, save);
        DDX_ComboText(&exchange, 1, member);
        return member;
    }

    CComboBox combo;
};

// A whole-number field the user types into: the page that shows it (-1 the quick calculator, else the detail
// calculator's page), its control and member, the name its refusal gives it, and for an extra area the box that
// goes with it.
struct TypedField {
    QString name;
    int page;
    UINT control;
    // Pointers to members let one test body read and set the same field in several documents, as
    // in doc->*member for the running one and reference.*member for the comparison.
    int CBaukostenDoc::*member;
    int CBaukostenDoc::*box;
};

// Builds the list in a fixed order: the quick page, then for each element page its quantity
// followed by its extra areas, then the last detail page. Test rows store an index into this list,
// so two calls must give the same order; indexes 0 and 2 are also used directly, for the living
// area and the land price.
std::vector<TypedField> typedFields()
{
    using D = CBaukostenDoc;
    std::vector<TypedField> fields = {
        {"Wohnfläche [m2]", -1, IDC_WOHNFLAECHE, &D::m_nWohnflaeche, nullptr},
        {"Kellerfläche [m2]", -1, IDC_KELLERFLAECHE, &D::m_nKellerflaeche, nullptr},
        {"Grundstück [EUR]", -1, IDC_GRUNDSTUECK, &D::m_nGrundstueck, nullptr},
        {"Erschließung [EUR]", -1, IDC_ERSCHLIESSUNG, &D::m_nErschliessung, nullptr},
        {"Freiflächen [m2]", -1, IDC_FREIFLAECHEN, &D::m_nFreiflaechen, nullptr},
    };
    const std::vector<const ElementPage *> pages = ElementPage::All();
    // The position in ElementPage::All() doubles as the tab index on the detail calculator, so
    // both orders have to agree.
    for (int i = 0; i < int(pages.size()); ++i) {
        const ElementPage &page = *pages.at(size_t(i));
        // The name is put together as the refusal box words it, from page title and unit. If that
        // wording changes, the expected message in the test changes with it.
        fields.push_back({QStringLiteral("%1: Menge [%2]").arg(page.title, page.quantityUnit), i, page.quantityEdit,
                          page.quantity, nullptr});
        for (const ElementPage::Option &option : page.options) {
            // Options with another kind of input have no area to type into and are passed over.
            if (option.input == ElementPage::Input::CheckWithArea)
                fields.push_back({QStringLiteral("%1: %2 [%3]").arg(page.title, option.captionText, option.areaUnit), i,
                                  option.areaEdit, option.area, option.member});
        }
    }
    // The page after the element pages takes the next index: with seven element pages at 0 to 6 it
    // is 7. Three of its names also occur on the quick page, so page and control tell those fields
    // apart, not the name.
    const int non = int(pages.size());
    fields.push_back({"Grundstück [EUR]", non, IDC_NON_GRUNDSTUECK, &D::m_nNonGrundstueck, nullptr});
    fields.push_back({"Erschließung [EUR]", non, IDC_NON_ERSCHLIESSUNG, &D::m_nNonErschliessung, nullptr});
    fields.push_back({"Freiflächen [m2]", non, IDC_NON_FREIFLAECHEN, &D::m_nNonFreiflaechen, nullptr});
    fields.push_back({"Ausstattung [m2 BGF]", non, IDC_NON_AUSSTATTUNG, &D::m_nNonAusstattung, nullptr});
    return fields;
}

// The results the typed number reaches, quick and detail.
QStringList results(const CBaukostenDoc &doc)
{
    // Formatted texts are compared instead of numbers, so a difference in rounding or currency
    // shows up too.
    return {doc.m_strSchnellGesamt.ToQString(), doc.m_strDetailGesamt.ToQString(),
            doc.m_strDetailNonBaukosten.ToQString(), doc.m_strDetailBaukosten.ToQString()};
}

// The amounts a window shows that do not fit their place, and the number fields that cover another control: each
// as "text" or "field over control".
QStringList cutOrCovered(QWidget *window)
{
    // The window must be on screen when this is called. Qt reports the children of a hidden window
    // as not visible, and the list would then come back empty whatever the layout.
    QStringList faults;
    // Direct children share one coordinate system, that of the window, which is what makes their
    // geometries comparable below.
    const QList<QWidget *> controls = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (!control->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QString text = label->text();
            // A label without a digit holds no amount and is not measured. One with a digit counts
            // as cut when its text is wider than the contents area; an exact fit passes.
            if (text.contains(QRegularExpression(QStringLiteral("\\d")))
                && QFontMetrics(label->font()).horizontalAdvance(text) > label->contentsRect().width())
                faults << text;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            for (QWidget *other : controls) {
                // Rectangles that merely touch do not intersect, so a unit label placed directly
                // beside its field is no fault. Two number fields that overlap are reported twice,
                // once from each side.
                if (other != edit && other->isVisible() && other->geometry().intersects(edit->geometry()))
                    faults << edit->text() + QStringLiteral(" over ") + other->metaObject()->className();
            }
        }
    }
    return faults;
}

} // namespace

// The slots ending in _data supply the rows for the slot of the same name, which then runs once
// per row. Local runs end with their test, while the shared one lives from its first use until
// cleanupTestCase.
class TestBaukostenPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenRun> m_shared;

    // One run for the tests that only look at the new document's page.
    BaukostenRun &SharedRun()
    {
        // The run is started on first use, so a call that selects other tests does not pay for it.
        // QVERIFY cannot be used here, since it leaves the function with a plain return and this
        // one has to return a reference; qFatal ends the program instead.
        if (!m_shared) {
            m_shared = std::make_unique<BaukostenRun>();
            if (!m_shared->Start())
                qFatal("the estimator did not start");
        }
        return *m_shared;
    }

private slots:
    // Ends the shared run after the last test instead of leaving it to the destruction of the test
    // object.
    void cleanupTestCase() { m_shared.reset(); }

    void init()
    {
        // QtTest calls init before each test function and each data row, so settings written by
        // one run are gone before the next starts. The folder is created again at once because the
        // removal takes the folder itself along with its content.
        QDir(tests::TestEnvironment::configHome()).removeRecursively();
        QDir().mkpath(tests::TestEnvironment::configHome());
    }

    void theQuickPageOffersItsChoices_data()
    {
        // The ids are cast to UINT in the rows because QtTest requires each value to have exactly
        // the type of its column, whatever type the resource constants have.
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("Bauwerkstyp") << UINT(IDC_BAUWERKSTYP)
                                     << QStringList{"Einfamilienhaus", "Doppelhaus", "Reihenhaus", "Mehrfamilienhaus"}
                                     << false;
        // The percentages are listed in ascending order, which is where CBS_SORT leaves them; the
        // lists marked false keep an order by meaning, such as "wenig", "normal", "viel".
        QTest::newRow("Makler") << UINT(IDC_MAKLER)
                                << QStringList{"0,0 %", "2,0 %", "2,5 %", "3,0 %", "3,5 %", "4,0 %", "4,5 %",
                                               "5,0 %", "5,5 %", "6,0 %", "6,5 %"}
                                << true;
        QTest::newRow("Notar") << UINT(IDC_NOTAR)
                               << QStringList{"0,0 %", "0,2 %", "0,4 %", "0,6 %", "0,8 %", "1,0 %",
                                              "1,2 %", "1,4 %", "1,5 %", "1,6 %", "1,8 %", "2,0 %"}
                               << true;
        QTest::newRow("Geometrie") << UINT(IDC_GEOMETRIE) << QStringList{"einfach, klar", "belebt", "komplex"} << false;
        QTest::newRow("Geschosse") << UINT(IDC_GESCHOSSE) << QStringList{"1", "2", "3", "4"} << false;
        QTest::newRow("Dachform") << UINT(IDC_DACHFORM)
                                  << QStringList{"Satteldach", "Pultdach", "Flachdach", "Walmdach", "Krüppelwalmdach",
                                                 "Mansarddach", "Tonnendach"}
                                  << false;
        QTest::newRow("Grundrisse") << UINT(IDC_GRUNDRISSE)
                                    << QStringList{"offen, klare Struktur", "geschlossene Räume", "Versprünge, Nischen"}
                                    << false;
        QTest::newRow("Gründung") << UINT(IDC_GRUENDUNG) << QStringList{"Flachgründung", "Tiefgründung"} << false;
        QTest::newRow("Baukonstruktion") << UINT(IDC_BAUKONSTRUKTION) << QStringList{"leicht", "normal", "massiv"}
                                         << false;
        QTest::newRow("Fertigteile") << UINT(IDC_FERTIGTEILE)
                                     << QStringList{"nein", "Wände", "Decken", "Wände und Decken"} << false;
        QTest::newRow("Wintergarten") << UINT(IDC_WINTERGARTEN)
                                      << QStringList{"ohne", "klein / eingeschossig", "groß / zweigeschossig"} << false;
        QTest::newRow("Glasanteil") << UINT(IDC_GLASANTEIL) << QStringList{"wenig", "normal", "viel"} << false;
        QTest::newRow("Ausbau") << UINT(IDC_AUSBAU) << QStringList{"einfach", "normal", "gehoben"} << false;
        QTest::newRow("Zuwegung") << UINT(IDC_ZUWEGUNG) << QStringList{"beengte Baustelle", "normal", "optimal"}
                                  << false;
        QTest::newRow("Lage") << UINT(IDC_LAGE) << QStringList{"zentral", "normal", "außerhalb"} << false;
        QTest::newRow("Konjunktur") << UINT(IDC_KONJUNKTUR) << QStringList{"hoch", "normal", "schwach"} << false;
    }

    void theQuickPageOffersItsChoices()
    {
        QFETCH(UINT, id);
        QFETCH(QStringList, choices);
        QFETCH(bool, sorted);
        // The shared run serves here because nothing in this test changes the page; a change would
        // leak into the rows and tests that follow.
        BaukostenRun &run = SharedRun();
        auto *combo = dynamic_cast<CComboBox *>(run.Control(id));
        QVERIFY(combo);
        QCOMPARE(entries(combo), choices);
        QCOMPARE(bool(combo->GetStyle() & CBS_SORT), sorted);
        // An editable list also takes a choice of the user's own, which
        // typedChoicesCountAtTheNextEstimateAndJoinTheSortedList relies on.
        QVERIFY(combo->isEditable());
    }

    void captionsOpenTheirTopics_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        const struct {
            UINT id;
            const char *text;
            const char *key;
        } captions[] = {
            {IDC_LBL_BAUWERKSTYP, "Bauwerkstyp:", "Bwtyp"},
            {IDC_LBL_WOHNFLAECHE, "Wohnfläche [m2]:", "Wohnfl"},
            {IDC_LBL_KELLERFLAECHE, "Kellerfläche [m2]:", "Kgfl"},
            {IDC_LBL_GRUNDSTUECK, "Grundstück [EUR]:", "GP"},
            {IDC_LBL_ERSCHLIESSUNG, "Erschließung [EUR]:", "Erschl"},
            {IDC_LBL_FREIFLAECHEN, "Freiflächen [m2]:", "Freifl"},
            {IDC_LBL_MAKLER, "Makler /", "Makler"},
            {IDC_LBL_NOTAR, "Notar:", "Notar"},
            {IDC_LBL_GRUNDERWERBSTEUER, "Grunderwerbsteuer:", "Gsteuer"},
            {IDC_LBL_BAUKOSTEN, "Baukosten:", "Baukosten"},
            {IDC_LBL_GRUNDSTUECKSKOSTEN, "Grundstück:", "Grundstck"},
            {IDC_LBL_STEUERN, "Steuern:", "Steuern"},
            {IDC_LBL_GESAMTKOSTEN, "Gesamtkosten:", "Summe"},
            {IDC_LBL_GEOMETRIE, "Bauwerksgeometrie:", "Geomet"},
            {IDC_LBL_GESCHOSSE, "Geschoßanzahl:", "Gzahl"},
            {IDC_LBL_DACHFORM, "Dachform:", "Dachform"},
            {IDC_LBL_GRUNDRISSE, "Grundrisse:", "Grundriss"},
            {IDC_LBL_GRUENDUNG, "Gründung:", "Grndung"},
            {IDC_LBL_BAUKONSTRUKTION, "Baukonstruktion:", "Baukon"},
            {IDC_LBL_FERTIGTEILE, "Fertigteile:", "Fertigtl"},
            {IDC_LBL_WINTERGARTEN, "Wintergarten:", "Wiga"},
            {IDC_LBL_GLASANTEIL, "Glasflächen-Anteil:", "Glasant"},
            {IDC_LBL_AUSBAU, "Ausstattung/Ausbau:", "Ausbau"},
            {IDC_LBL_ZUWEGUNG, "Zuwegung Baustelle:", "Zuweg"},
            {IDC_LBL_LAGE, "Lage:", "Lage"},
            {IDC_LBL_KONJUNKTUR, "Konjunktur:", "Konju"},
        };
        // The key serves both as row name and as the varying part of the help topic, so keys must
        // be unique and spelled as the topic has them, including shortened ones such as "Grndung".
        for (const auto &caption : captions)
            QTest::newRow(caption.key) << caption.id << QString::fromUtf8(caption.text) << QString(caption.key);
    }

    void captionsOpenTheirTopics()
    {
        QFETCH(UINT, id);
        QFETCH(QString, text);
        QFETCH(QString, key);
        BaukostenRun &run = SharedRun();
        CLabel *label = run.Label(id);
        QVERIFY(label);
        QCOMPARE(run.Text(id), text);
        // In Win32 a static control reports clicks to its parent only with SS_NOTIFY, so the help
        // click below depends on this style.
        QVERIFY(label->GetStyle() & SS_NOTIFY);
        QCOMPARE(label->cursor().shape(), Qt::WhatsThisCursor);
        const Painting painting = paintingOf(label);
        QVERIFY(painting.font.bold());
        // A negative lfHeight gives the character height without the internal leading, so -10 and
        // 10 would be different font sizes.
        QCOMPARE(label->GetLogFont().lfHeight, LONG(-10));
        // The dark red is the resting colour. It is compared only while the label is not flashing,
        // since the moment within a flash is not under the test's control.
        if (!label->IsFlashing())
            QCOMPARE(painting.text, QColor(153, 0, 0));
        // Calls recorded by earlier rows are dropped first; otherwise the count of exactly one
        // below would depend on what ran before.
        HelpHook::Clear();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The key completes the topic: "Bwtyp" gives "Baukosten.chm::/Schnell-Bwtyp.html>Window2".
        QCOMPARE(HelpHook::Calls().first().topic, QStringLiteral("Baukosten.chm::/Schnell-%1.html>Window2").arg(key));
    }

    void theTipLineAndTheResultIcon()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CLabel *tip = run.Label(IDC_SCHNELL_TIPP);
        // The line is compared with the document's own tip text, so this test holds for whatever
        // tip a new document begins with.
        QCOMPARE(run.Text(IDC_SCHNELL_TIPP), run.Document()->m_strSchnellTippText.ToQString());
        QVERIFY(tip->GetExStyle() & WS_EX_STATICEDGE);
        const Painting painting = paintingOf(tip);
        QCOMPARE(painting.text, QColor(255, 255, 128));
        QCOMPARE(painting.background.color(), QColor(130, 130, 130));
        QVERIFY(painting.font.bold());
        QCOMPARE(tip->GetLogFont().lfHeight, LONG(-10));

        CLabel *icon = run.Label(IDC_SCHNELL_ERGEBNIS);
        QVERIFY(icon->GetStyle() & SS_NOTIFY);
        QCOMPARE(icon->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(dynamic_cast<CEdit *>(run.Control(IDC_WOHNFLAECHE))->alignment().testFlag(Qt::AlignRight));
        // The alignment is one value within the type bits, not a flag of its own. Masking with
        // SS_TYPEMASK and comparing is therefore needed; a plain test for the SS_RIGHT bit would
        // also accept other static types that contain it.
        QCOMPARE(run.Control(IDC_SCHNELL_BAUKOSTEN)->GetStyle() & SS_TYPEMASK, quint32(SS_RIGHT));
    }

    void everyInputRecomputesAtOnce()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *document = run.Document();
        // Typing goes key by key, so the document passes through 1 and 10 before it reaches 100;
        // the checks look at the final state.
        QTest::keyClicks(dynamic_cast<QLineEdit *>(run.Control(IDC_WOHNFLAECHE)), "100");
        QCOMPARE(document->m_nWohnflaeche, 100);
        QCOMPARE(run.Text(IDC_SCHNELL_BAUKOSTEN), QStringLiteral("117.825,43 EUR"));
        QCOMPARE(run.Text(IDC_SCHNELL_GESAMT), QStringLiteral("140.212,27 EUR"));
        // No land price has been entered yet, and the line for it stays empty instead of showing a
        // zero amount.
        QCOMPARE(run.Text(IDC_SCHNELL_GRUNDSTUECK), QString());
        QVERIFY(document->IsModified());
        // Tip and flashing go together: the tip asks for the building geometry and the caption of
        // that choice flashes, while the captions of the two areas rest in their normal colour.
        QCOMPARE(run.Text(IDC_SCHNELL_TIPP), tipGeometry);
        QVERIFY(run.Label(IDC_LBL_GEOMETRIE)->IsFlashing());
        for (UINT id : {UINT(IDC_LBL_WOHNFLAECHE), UINT(IDC_LBL_KELLERFLAECHE)}) {
            QVERIFY(!run.Label(id)->IsFlashing());
            QCOMPARE(paintingOf(run.Label(id)).text, QColor(153, 0, 0));
        }

        // A choice, the check box and the land price each recompute.
        auto *geometry = dynamic_cast<CComboBox *>(run.Control(IDC_GEOMETRIE));
        geometry->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user. The test emits it itself, because otherwise the page would not take this as a
        // choice.
        emit geometry->activated(1);
        QCOMPARE(document->m_strGeometrie, CString("belebt"));
        QVERIFY(!run.Label(IDC_LBL_GEOMETRIE)->IsFlashing());
        // Once the geometry is chosen, the prompt moves on to the number of storeys.
        QVERIFY(run.Label(IDC_LBL_GESCHOSSE)->IsFlashing());
        // setText replaces the content in one step, so this recalculates from an empty field to
        // 50000 without the numbers in between.
        dynamic_cast<QLineEdit *>(run.Control(IDC_GRUNDSTUECK))->setText(QStringLiteral("50000"));
        QCOMPARE(document->m_nGrundstueck, 50000);
        QVERIFY(!run.Text(IDC_SCHNELL_GRUNDSTUECK).isEmpty());
        const QString taxes = run.Text(IDC_SCHNELL_STEUERN);
        // The state is read before the click so that the test need not know how the box starts: 1
        // - landTax turns 0 into 1 and 1 into 0. The land price of 50000 is already in place,
        // which gives the tax line something to change by.
        const int landTax = document->m_bGrunderwerbsteuer;
        QTest::mouseClick(dynamic_cast<CButton *>(run.Control(IDC_GRUNDERWERBSTEUER)), Qt::LeftButton);
        QCOMPARE(document->m_bGrunderwerbsteuer, 1 - landTax);
        QVERIFY(run.Text(IDC_SCHNELL_STEUERN) != taxes);
    }

    // A text that is no number calculates nothing while it is typed; the next exchange refuses it with one box
    // naming the field and the numbers it takes, and stops there with the text as typed.
    void aNumberThatIsNoneStopsTheExchangeOnce()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        // Kept for the whole test, because the focus check further down compares against this same
        // widget.
        auto *cellar = dynamic_cast<QLineEdit *>(run.Control(IDC_KELLERFLAECHE));
        cellar->setText(QStringLiteral("abc"));
        QCOMPARE(run.dialogs.calls().size(), 0);
        QCOMPARE(run.Text(IDC_KELLERFLAECHE), QStringLiteral("abc"));
        QVERIFY(!run.Document()->IsModified());

        // The exchange takes the land price before the cellar area, the living area after it.
        const QVector<QPair<UINT, QString>> typed{
            {IDC_GRUNDSTUECK, QStringLiteral("500")}, {IDC_KELLERFLAECHE, QStringLiteral("x")},
            {IDC_WOHNFLAECHE, QStringLiteral("77")}};
        for (const auto &[id, text] : typed) {
            auto *edit = dynamic_cast<QLineEdit *>(run.Control(id));
            // With signals on, each setText would start a recalculation of its own and 500 would
            // reach the document before the exchange under test. Blocked, the three texts wait in
            // the fields until UpdateViewData reads them in one pass.
            const QSignalBlocker quiet(edit);
            edit->setText(text);
        }
        // The refusal box is modal, so its answer has to be queued before the call that opens it.
        run.dialogs.answer(QMessageBox::Ok);
        QVERIFY(!run.Document()->UpdateViewData(true));
        // These two values show where the exchange stopped: 500 was read before the refused field,
        // whereas 77 comes after it and the living area is still 0.
        QCOMPARE(run.Document()->m_nGrundstueck, 500);
        QCOMPARE(run.Document()->m_nWohnflaeche, 0);
        QCOMPARE(run.dialogs.calls().size(), 1);
        QCOMPARE(run.dialogs.last().message.text,
                 QStringLiteral("Das Feld \"Kellerfläche [m2]\" nimmt diesen Text nicht auf.\n"
                                "Geben Sie eine ganze Zahl zwischen -2147483648 und 2147483647 ein."));
        QCOMPARE(run.dialogs.last().message.title, QStringLiteral("Baukosten"));
        QCOMPARE(run.Text(IDC_KELLERFLAECHE), QStringLiteral("x"));
        // The window's own focusWidget is used because it names the focused child even when the
        // window is not the active one, as can happen in a test session.
        QCOMPARE(cellar->window()->focusWidget(), static_cast<QWidget *>(cellar));

        // Nor does an estimate run on what was read before it.
        run.dialogs.answer(QMessageBox::Ok);
        // CalcSchnell makes its own exchange, meets the same "x" and shows a second box. The total
        // stays empty and the document unmodified, so the 500 already read does not lead to an
        // estimate.
        run.Document()->CalcSchnell();
        QCOMPARE(run.dialogs.calls().size(), 2);
        QCOMPARE(run.Text(IDC_SCHNELL_GESAMT), QString());
        QVERIFY(!run.Document()->IsModified());
    }

    void aClearedNumberCountsAsZeroWithoutABox()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *document = run.Document();
        auto *living = dynamic_cast<QLineEdit *>(run.Control(IDC_WOHNFLAECHE));
        QTest::keyClicks(living, "100");
        QVERIFY(!run.Text(IDC_SCHNELL_BAUKOSTEN).isEmpty());
        living->selectAll();
        QTest::keyClick(living, Qt::Key_Backspace);
        QCOMPARE(run.dialogs.calls().size(), 0);
        QCOMPARE(document->m_nWohnflaeche, 0);
        // A zero reached by clearing is not written back as "0"; the field stays empty, so that
        // the next digits typed into it are not joined to a zero.
        QCOMPARE(run.Text(IDC_WOHNFLAECHE), QString());
        QCOMPARE(run.Text(IDC_SCHNELL_BAUKOSTEN), QString());

        // A new number is typed into the empty field; a text that is none is kept as typed and calculates nothing.
        QTest::keyClicks(living, "12");
        QCOMPARE(document->m_nWohnflaeche, 12);
        // Remembered before the letter is typed, to show that "12a" leaves the estimate for 12
        // standing instead of clearing it.
        const QString total = run.Text(IDC_SCHNELL_GESAMT);
        QTest::keyClicks(living, "a");
        QCOMPARE(run.dialogs.calls().size(), 0);
        QCOMPARE(run.Text(IDC_WOHNFLAECHE), QStringLiteral("12a"));
        QCOMPARE(document->m_nWohnflaeche, 12);
        QCOMPARE(run.Text(IDC_SCHNELL_GESAMT), total);
    }

    // Every typed whole-number field of both calculators: the largest number the file holds (and the smallest)
    // is taken whole, calculated, saved and opened again; one more is taken for nothing: the save is refused with
    // one box naming the field and the numbers it takes, the text stays as typed with the focus, the file is not
    // written.
    void everyTypedFieldTakesTheLargestNumberAndRefusesOneMore_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        const std::vector<TypedField> fields = typedFields();
        // Guards the list itself: five quick fields, seven quantities, seven extra areas and four
        // on the last page make 23. A field added or lost shows here before any row runs.
        QCOMPARE(int(fields.size()), 5 + 7 + 7 + 4);
        for (int i = 0; i < int(fields.size()); ++i) {
            // Two rows per field: 2147483647 is the largest 32-bit int and must pass, 2147483648
            // is the first value above it and must be refused. The lower bound, a very long number
            // and a mixed text are tried on single fields after the loop.
            const QByteArray name = fields.at(size_t(i)).name.toUtf8();
            QTest::newRow((name + " largest").constData()) << i << "2147483647" << false;
            QTest::newRow((name + " one more").constData()) << i << "2147483648" << true;
        }
        QTest::newRow("smallest") << 0 << "-2147483648" << false;
        QTest::newRow("one less") << 2 << "-2147483649" << true;
        QTest::newRow("40 digits") << 2 << QString(40, QLatin1Char('7')) << true;
        QTest::newRow("no number") << 0 << "12a" << true;
    }

    void everyTypedFieldTakesTheLargestNumberAndRefusesOneMore()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        // The row carries just an index, which is looked up again here in a freshly built list;
        // member pointers would otherwise have to be made known to Qt's type system as a column
        // type.
        const TypedField typedField = typedFields().at(size_t(field));
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *doc = run.Document();
        // An extra area goes with its box ticked and the page's quantity in place, so that no question comes.
        if (typedField.box) {
            doc->*typedField.box = 1;
            doc->*ElementPage::All().at(size_t(typedField.page))->quantity = 1;
        }
        CWnd *page = &run.View()->m_Schnell;
        if (typedField.page >= 0) {
            // The order matters, since a page has a window only while it is shown: first the
            // detail calculator, then the page inside it, and after that its controls can be
            // looked up.
            run.View()->m_TabCtrl.SelectPage(1);
            run.View()->m_Detail.m_TabCtrl.SelectPage(typedField.page);
            page = run.View()->m_Detail.m_TabCtrl.GetCurrentPage();
        }
        // Writes the document into the page now showing, including the box and quantity set
        // directly above. Without it the controls would still hold the old state, and the next
        // exchange would read that back.
        doc->UpdateViewData(false);
        auto *edit = qobject_cast<QLineEdit *>(page->GetDlgItem(typedField.control)->GetSafeHwnd());
        QVERIFY(edit);
        // The fit-out area and the plausibility of an area tell more as each key is typed.
        for (int i = 0; i <= typed.size(); ++i)
            run.dialogs.answer(QMessageBox::Ok);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        // Filters the recorded messages down to refusals, so that other hints shown while typing
        // do not disturb the comparison. Each entry has the form title, colon, text.
        const auto refusals = [&run] {
            return run.dialogs.messageTexts().filter(QStringLiteral("nimmt diesen Text nicht auf"));
        };
        // Typing alone brings no refusal, even when the text is already too large; that waits for
        // the save.
        QCOMPARE(refusals(), QStringList());
        QCOMPARE(edit->text(), typed);

        const QString path = run.folder.filePath(QStringLiteral("getippt.tvl"));
        if (refused) {
            // Read after typing, since a valid beginning may already have been taken: "12a" in the
            // living area leaves 12. The refused save must not change this value.
            const int before = doc->*typedField.member;
            QVERIFY(!doc->OnSaveDocument(path));
            QCOMPARE(refusals(), QStringList(QStringLiteral("Baukosten:Das Feld \"%1\" nimmt diesen Text nicht auf.\n"
                                                            "Geben Sie eine ganze Zahl zwischen -2147483648 und "
                                                            "2147483647 ein.")
                                                 .arg(typedField.name)));
            QVERIFY(!QFile::exists(path));
            QCOMPARE(edit->text(), typed);
            QCOMPARE(edit->window()->focusWidget(), static_cast<QWidget *>(edit));
            QCOMPARE(doc->*typedField.member, before);
            return;
        }
        // Reached by accepted rows alone, so the conversion cannot overflow; a refused text would
        // have turned into 0 here.
        const int value = typed.toInt();
        // The fit-out area alone is taken at the next recalculation, not as it is typed.
        if (typedField.control == IDC_NON_AUSSTATTUNG)
            doc->RecalcDetail();
        QCOMPARE(doc->*typedField.member, value);
        // Every digit in view: the field widens for them.
        QVERIFY(edit->fontMetrics().horizontalAdvance(typed) < edit->contentsRect().width());
        // Calculated with the whole number: as the same inputs give a document of its own.
        CBaukostenDoc reference;
        // The reference document has no window and gets the value set directly. If typing lost or
        // changed a digit on the way, the results of the two would differ.
        QVERIFY(reference.OnNewDocument());
        if (typedField.box) {
            reference.*typedField.box = 1;
            reference.*ElementPage::All().at(size_t(typedField.page))->quantity = 1;
        }
        reference.*typedField.member = value;
        reference.CalcSchnell();
        reference.RecalcDetail();
        QCOMPARE(results(*doc), results(reference));

        // The round trip goes through the file twice: first into a separate document, which is
        // calculated from the file alone, then back into the running one, whose page must show the
        // same digits again.
        QVERIFY(doc->OnSaveDocument(path));
        CBaukostenDoc reopened;
        QVERIFY(reopened.OnOpenDocument(path));
        QCOMPARE(reopened.*typedField.member, value);
        QCOMPARE(results(reopened), results(reference));
        QVERIFY(doc->OnOpenDocument(path));
        QCOMPARE(qobject_cast<QLineEdit *>(page->GetDlgItem(typedField.control)->GetSafeHwnd())->text(), typed);
        QCOMPARE(refusals(), QStringList());
    }

    // A file of the last version with areas, amounts and extra areas of 2e9 in DM: every amount of every page
    // and result dialog shows whole, and no number field covers another control or its unit.
    void hugeAreasShowEveryAmountWhole()
    {
        BaukostenRun run;
        QVERIFY(run.Start({QStringLiteral(TEST_DATA "/previous-version/flaechen-2e9.tvl")}));
        CBaukostenView *view = run.View();
        QStringList faults = cutOrCovered(view->m_Schnell.GetSafeHwnd());
        QVERIFY(run.Text(IDC_SCHNELL_GESAMT).endsWith(QStringLiteral(" DM")));
        // Runs while the dialog is open, as its labels cannot be measured once it has closed.
        // Returning IDCANCEL ends the modal call.
        const auto inspect = [&faults](QDialog *dialog) {
            faults << cutOrCovered(dialog);
            return int(IDCANCEL);
        };
        run.dialogs.answerDialog(inspect);
        view->m_Schnell.OnResult();
        view->m_TabCtrl.SelectPage(1);
        CDetail &detail = view->m_Detail;
        faults << cutOrCovered(detail.GetSafeHwnd());
        // Eight pages: the element pages and the one after them. Each is selected before it is
        // measured, because its window exists only while it is shown.
        for (int page = 0; page < 8; ++page) {
            detail.m_TabCtrl.SelectPage(page);
            faults << cutOrCovered(detail.m_TabCtrl.GetCurrentPage()->GetSafeHwnd());
        }
        // Two answers for the two dialogs that follow, result and trade key. With the quick result
        // that makes the three calls checked below, which also shows that no message box came up
        // in between.
        run.dialogs.answerDialog(inspect).answerDialog(inspect);
        detail.OnResult();
        detail.OnTradeKey();
        QCOMPARE(run.dialogs.calls().size(), 3);
        // Faults are gathered over all windows and compared once, so one cut amount does not keep
        // the remaining pages from being examined.
        QCOMPARE(faults, QStringList());
    }

    void moneyCaptionsNameTheCurrency()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        // Currency 0 is shown as DM and 1 as EUR. DM comes first because a new document already
        // has EUR captions, and a check for those alone would pass without any change.
        run.Document()->m_nWaehrung = 0;
        QVERIFY(run.Document()->UpdateViewData(false));
        QCOMPARE(run.Text(IDC_LBL_GRUNDSTUECK), QStringLiteral("Grundstück [DM]:"));
        QCOMPARE(run.Text(IDC_LBL_ERSCHLIESSUNG), QStringLiteral("Erschließung [DM]:"));
        run.Document()->m_nWaehrung = 1;
        // This time the exchange runs from the page to the document, and the captions must follow
        // the currency in that direction as well.
        QVERIFY(run.Document()->UpdateViewData(true));
        QCOMPARE(run.Text(IDC_LBL_GRUNDSTUECK), QStringLiteral("Grundstück [EUR]:"));
    }

    void typedChoicesCountAtTheNextEstimateAndJoinTheSortedList()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenDoc *document = run.Document();
        auto *broker = dynamic_cast<CComboBox *>(run.Control(IDC_MAKLER));
        broker->lineEdit()->selectAll();
        QTest::keyClicks(broker->lineEdit(), "3,2 %");
        QVERIFY(!document->IsModified());
        // Typing into the combo box alone starts no calculation; the document keeps its 5,0 %
        // until another input triggers an exchange.
        QCOMPARE(document->m_strMakler, CString("5,0 %"));

        QTest::keyClicks(dynamic_cast<QLineEdit *>(run.Control(IDC_WOHNFLAECHE)), "9");
        QCOMPARE(document->m_strMakler, CString("3,2 %"));
        // The new entry falls between its neighbours: 0,0, 2,0, 2,5 and 3,0 take indexes 0 to 3,
        // so 3,2 lands on 4 and 3,5 moves to 5. The list grows from 11 entries to 12.
        QCOMPARE(broker->GetCurSel(), 4);
        QCOMPARE(entries(broker).mid(3, 3), (QStringList{"3,0 %", "3,2 %", "3,5 %"}));
        QCOMPARE(broker->GetCount(), 12);
    }

    void comboTextExchange_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::newRow("empty clears") << false << "" << -1 << 4;
        QTest::newRow("exact") << false << "Doppelhaus" << 2 << 4;
        QTest::newRow("prefix ignoring case") << false << "einfamilien" << 1 << 4;
        // "2" matches the beginning of "2,0 %" and selects it, so a prefix is enough and nothing
        // is added.
        QTest::newRow("first prefix match") << false << "2" << 0 << 4;
        QTest::newRow("unknown appended") << false << "Villa" << 4 << 5;
        // With sorting, "3,2 %" goes between "2,0 %" and "5,0 %" at index 1; the unsorted row
        // before it puts an unknown text at the end, index 4.
        QTest::newRow("unknown in sort order") << true << "3,2 %" << 1 << 5;
    }

    void comboTextExchange()
    {
        QFETCH(bool, sorted);
        QFETCH(QString, value);
        QFETCH(int, selected);
        QFETCH(int, count);
        ComboHost host(sorted ? quint32(CBS_SORT) : 0u);
        // Starts from a selected entry that none of the rows expects, so that a result of -1 shows
        // the selection was really cleared.
        host.combo.SetCurSel(3);
        host.Exchange(false, CString(value));
        QCOMPARE(host.combo.GetCurSel(), selected);
        QCOMPARE(host.combo.GetCount(), count);
        // Applies to the rows in which an entry was added, and checks that the added text is the
        // one now selected.
        if (selected >= 0 && count > 4) {
            CString added;
            host.combo.GetLBText(selected, added);
            QCOMPARE(added.ToQString(), value);
        }
        // Saving takes the selected entry, else what is typed.
        CString entry;
        // A row that ended without selection uses entry 0, since -1 is no valid index to read
        // from.
        host.combo.GetLBText(qMax(selected, 0), entry);
        host.combo.SetCurSel(qMax(selected, 0));
        QCOMPARE(host.Exchange(true, CString()), entry);
        // The selection is removed before the text is set, so the second save has just the typed
        // text to take.
        host.combo.SetCurSel(-1);
        host.combo.setEditText(QStringLiteral("Eigenes"));
        QCOMPARE(host.Exchange(true, CString()), CString("Eigenes"));
    }

    void pagesHaveAWindowOnlyWhileShownAndIgnoreEnterAndEscape()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenView *view = run.View();
        CSchnell &quick = view->m_Schnell;
        dynamic_cast<QLineEdit *>(run.Control(IDC_WOHNFLAECHE))->setText(QStringLiteral("120"));
        // By default an MFC dialog closes on IDOK and IDCANCEL, the commands behind Enter and
        // Escape. An embedded page that did so would vanish from its tab.
        quick.SendMessage(WM_COMMAND, IDOK);
        quick.SendMessage(WM_COMMAND, IDCANCEL);
        QVERIFY(quick.IsWindow());
        QVERIFY(quick.isVisible());

        view->m_TabCtrl.SelectPage(1);
        // Leaving the tab destroys the page's window, yet the C++ object in the view stays and is
        // given a new window on return. The number survives in the document, from which the page
        // is filled again.
        QVERIFY(!quick.IsWindow());
        QVERIFY(!quick.GetOwner());
        QVERIFY(view->m_Detail.IsWindow());
        QCOMPARE(run.Document()->m_nWohnflaeche, 120);
        view->m_TabCtrl.SelectPage(0);
        QCOMPARE(run.Text(IDC_WOHNFLAECHE), QStringLiteral("120"));
        QVERIFY(run.Label(IDC_LBL_GEOMETRIE)->IsFlashing());
    }

    void theCalculatorTabs()
    {
        BaukostenRun run;
        QVERIFY(run.Start());
        CBaukostenView *view = run.View();
        const MyTabCtrl::TabInfo &quick = view->m_Schnell.GetTabInfo();
        const MyTabCtrl::TabInfo &detail = view->m_Detail.GetTabInfo();
        QCOMPARE(quick.strTitle, CString("Schnellrechner"));
        QCOMPARE(detail.strTitle, CString("Detailrechner"));
        QCOMPARE(quick.strHelpTopic, CString("Baukosten.chm::/0-Schnellrechner.html>Window2"));
        QCOMPARE(detail.strHelpTopic, CString("Baukosten.chm::/0-Detailrechner.html>Window2"));
        for (const MyTabCtrl::TabInfo *info : {&quick, &detail}) {
            QVERIFY(info->bBold);
            QCOMPARE(info->nFontHeight, -10);
            QCOMPARE(info->crText, RGB(153, 0, 0));
            QVERIFY(info->hCursor);
            QVERIFY(!info->bFlashText);
            QVERIFY(!info->bOpenUrl);
        }
        QCOMPARE(view->m_Schnell.GetDialogId(), UINT(IDD_SCHNELL));
        QCOMPARE(view->m_Detail.GetDialogId(), UINT(IDD_DETAIL));

        HelpHook::Clear();
        const CSize first = view->m_TabCtrl.GetTabSize(0);
        // Five pixels beyond the width of the first tab is inside the second, so the help topic
        // must be that of the detail calculator, although the quick one is selected.
        QTest::mouseClick(&view->m_TabCtrl, Qt::RightButton, Qt::NoModifier,
                          QPoint(first.cx + 5, first.cy / 2));
        QCOMPARE(HelpHook::Calls().first().topic, QStringLiteral("Baukosten.chm::/0-Detailrechner.html>Window2"));
        QVERIFY(run.shell.openedUrls.isEmpty());
    }

    void theResultDialogShowsTheBreakdownAndPreviewsTheQuickReport()
    {
        BaukostenRun run;
        const QString path = writeHouse(run.folder.filePath(QStringLiteral("haus.tvl")));
        QVERIFY(run.Start({path}));
        CBaukostenDoc *document = run.Document();
        CBaukostenView *view = run.View();
        // Cleared beforehand, so that finding it set at the end proves that this preview was
        // started for the quick report.
        view->m_bSchnellDruck = false;
        QStringList shown;
        QString title;
        QStringList groupTopics;
        int result = 0;
        // The lambda runs inside the mouse click further down, while the dialog is open. Its
        // findings go into the locals captured by reference, and the comparisons follow once the
        // dialog is gone.
        run.dialogs.answerDialog([&](QDialog *dialog) {
            auto *breakdown = dynamic_cast<CSchnellErg *>(dialog);
            title = dialog->windowTitle();
            // Walks the ids as numbers, so the amounts must have consecutive ids in the resource
            // header, in the order of the expected list. The same goes for the four group captions
            // below.
            for (UINT id = IDC_ERG_KONSTRUKTION; id <= IDC_ERG_GESAMT; ++id) {
                CString text;
                breakdown->GetDlgItem(id)->GetWindowText(text);
                shown << text.ToQString();
            }
            HelpHook::Clear();
            for (UINT id = IDC_ERG_LBL_BAUKOSTEN; id <= IDC_ERG_LBL_GESAMTKOSTEN; ++id)
                QTest::mouseClick(breakdown->GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
            for (const HelpCall &call : HelpHook::Calls())
                groupTopics << call.topic;
            // Clicking the preview icon closes the dialog; the result is read afterwards and
            // handed back as the dialog's answer.
            QTest::mouseClick(breakdown->GetDlgItem(IDC_ERG_VORSCHAU)->GetSafeHwnd(), Qt::LeftButton);
            result = dialog->result();
            return result;
        });
        // Second in the queue, for the print preview that opens after the result dialog has
        // closed.
        run.dialogs.answerDialog(int(QDialog::Rejected));
        QTest::mouseClick(run.Label(IDC_SCHNELL_ERGEBNIS), Qt::LeftButton);

        QCOMPARE(run.dialogs.calls().size(), 2);
        QCOMPARE(run.dialogs.calls().first().dialogClass, QStringLiteral("CSchnellErg"));
        QCOMPARE(title, QStringLiteral("Schnellrechner Ergebnis:"));
        const QStringList expected{document->m_strSchnellKonstruktion.ToQString(),
                                   document->m_strSchnellTechnik.ToQString(),
                                   document->m_strSchnellNebenkosten.ToQString(),
                                   document->m_strSchnellGrundstueckspreis.ToQString(),
                                   document->m_strSchnellMakler.ToQString(),
                                   document->m_strSchnellNotar.ToQString(),
                                   document->m_strSchnellErschliessung.ToQString(),
                                   document->m_strSchnellFreiflaechen.ToQString(),
                                   document->m_strSchnellGrunderwerbsteuer.ToQString(),
                                   document->m_strSchnellUmsatzsteuer.ToQString(),
                                   document->m_strSchnellGesamt.ToQString()};
        QCOMPARE(shown, expected);
        // Without this, eleven empty texts on both sides would count as a match.
        QVERIFY(!shown.first().isEmpty());
        QCOMPARE(groupTopics, (QStringList{"Baukosten.chm::/Schnell-Baukosten.html>Window2",
                                           "Baukosten.chm::/Schnell-Grundstck.html>Window2",
                                           "Baukosten.chm::/Schnell-Steuern.html>Window2",
                                           "Baukosten.chm::/Schnell-Summe.html>Window2"}));
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
        QVERIFY(view->m_bSchnellDruck);
    }

    // The dialog has no buttons: it opens with its preview icon focused, which Return clicks (the dialog closes as
    // cancelled and the preview starts); Escape closes it.
    void theResultDialogHasNoButtonsAndClosesByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("previews");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }

    void theResultDialogHasNoButtonsAndClosesByKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, previews);
        BaukostenRun run;
        QVERIFY(run.Start());
        CSchnellErg dialog(run.View());
        // Both start with the value that fails the test, so the checks below also catch the case
        // that the answer function was never called.
        bool withButtons = true;
        bool iconFocused = false;
        run.dialogs.answerDialog([&](QDialog *shown) {
            withButtons = !shown->findChildren<CButton *>().isEmpty();
            shown->show();
            // QApplication::focusWidget gives a widget only while one of the application's windows
            // is active, so the dialog is activated before the focus is read and the key is sent.
            QApplication::setActiveWindow(shown);
            iconFocused = QApplication::focusWidget() == dialog.GetDlgItem(IDC_ERG_VORSCHAU)->GetSafeHwnd();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            return shown->result();
        });
        // Only Enter leads on to the preview, so the second answer is queued for that row alone,
        // matching the count of two calls against one.
        if (previews)
            run.dialogs.answerDialog(int(QDialog::Rejected));
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        QVERIFY(iconFocused);
        QVERIFY(!withButtons);
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(run.dialogs.calls().size(), previews ? 2 : 1);
        if (previews)
            QCOMPARE(run.dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
    }
};

// The generated moc file is included after the class, because a class with Q_OBJECT that is
// defined in a source file needs its meta-object code compiled in the same place.
WL_TEST_MAIN(TestBaukostenPages)
#include "tst_baukosten_pages.moc"
