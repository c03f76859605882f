/*
 * Checks the windows of sale and rental documents; every test but one runs twice from the same two
 * data rows. Qt Test calls init before and cleanup after each row, so a test begins on a run that
 * has just been started, asks newDocument for a document of the wanted kind and reaches form,
 * frame and panes through it. Expectations that differ between the two kinds are chosen by the
 * row's value. The remaining test reads the two dialog templates directly and needs no document.
 */
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/csplitterwnd.h"
#include "platform/mfc-ui/dialogtemplate.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/resources.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/documents/cverkaufchildframe.h"
#include "ramvero/documents/cvermietungchildframe.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/support/testmain.h"

#include <QMap>

namespace {

// Qt Test looks for a function named like the test with _data added, so those functions below only
// have to call this one. The test then runs once per row, first with the sale and then with the
// rental.
void addTwinRows()
{
    QTest::addColumn<Twin>("twin");
    QTest::newRow("sale") << Twin::Verkauf;
    QTest::newRow("rental") << Twin::Vermietung;
}

// The controls of a dialog template with that text.
QVector<DialogControl> controlsWithText(const DialogTemplate &dialog, const QString &text)
{
    // The match is on the whole text, so "m2" does not find a control reading "EUR / m2". The
    // result keeps the template's order, holds copies and is empty without a match, so the caller
    // checks its size before using first().
    QVector<DialogControl> found;
    for (const DialogControl &control : dialog.controls) {
        if (control.text == text)
            found << control;
    }
    return found;
}

} // namespace

// The window of a sale or a rental document: the controls of forms 142 and 143 with their table
// of differences, the labels and their currency, the help icon, and the frame with its panes.
class TestErtragWindow : public QObject
{
    Q_OBJECT

private:
    // Documents, answers to message boxes and opened URLs are reached through this run, so a test
    // does not see what an earlier one left there.
    std::unique_ptr<ErtragRun> m_run;

    CErtragDoc *newDocument(Twin twin)
    {
        CErtragDoc *document = m_run->NewErtrag(twin);
        // QVERIFY returns without a value when it fails and so cannot stand in a function that
        // returns a pointer. qFatal ends the whole program instead, which spares the callers a
        // null check.
        if (!document)
            qFatal("no new document");
        return document;
    }

private slots:
    void init()
    {
        m_run = std::make_unique<ErtragRun>();
        QVERIFY(m_run->Start());
    }

    // Dropping the run here matters for the next init: make_unique builds the new run before the
    // assignment deletes an old one, so without this two runs would exist side by side for a
    // moment.
    void cleanup() { m_run.reset(); }

    void formHasTheControlsOfItsTable_data() { addTwinRows(); }

    void formHasTheControlsOfItsTable()
    {
        QFETCH(Twin, twin);
        const bool sale = twin == Twin::Verkauf;
        CErtragInputView *form = ErtragRun::Form(newDocument(twin));
        int lists = 0;
        int fields = 0;
        int labels = 0;
        QMap<UINT, int> helpNumbers;
        QVector<UINT> shownHelp;
        // A control counts in the first branch whose cast fits, and controls of other classes are
        // passed over. Lists, fields and labels count whether hidden or not; a help icon is always
        // recorded and, if not hidden, also noted in shownHelp.
        for (CWnd *control : form->GetControls()) {
            const UINT id = control->GetDlgCtrlID();
            if (dynamic_cast<CComboBoxEx2 *>(control)) {
                ++lists;
                // Just the two interest lists are sorted. The comparison works in both directions,
                // so a sorted list elsewhere fails as well. The conversion to bool is needed
                // because the mask yields the style bit's own value.
                QCOMPARE(bool(control->GetStyle() & CBS_SORT), id == IDC_ZINSSATZ || id == IDC_EK_ZINSSATZ);
            } else if (dynamic_cast<CNumEdit *>(control)) {
                ++fields;
                QVERIFY(control->GetStyle() & ES_NUMBER);
            } else if (auto *help = dynamic_cast<CHelpBitmap *>(control)) {
                helpNumbers.insert(id, help->m_nHelpId);
                QVERIFY(!help->GetBitmap().isNull());
                if (!help->isHidden())
                    shownHelp << id;
            } else if (dynamic_cast<CLabel *>(control)) {
                ++labels;
            }
        }
        QCOMPARE(lists, 10);
        QCOMPARE(fields, 9);
        QCOMPARE(labels, 5);
        // The help numbers do not follow one pattern: here the sale has the lower number, 40017
        // against 40018, while for control 1080 it has the higher one, 40020 against 40019. Each
        // pair has to be looked up by itself.
        const int usageHelp = sale ? 40017 : 40018;
        const QMap<UINT, int> expectedHelp{
            {IDC_HILFE_ERTRAG, 40031}, {1080, sale ? 40020 : 40019}, {1079, 40021}, {1087, 40035},
            {1043, 40004},             {1053, usageHelp},            {1054, usageHelp},
            {1055, usageHelp},         {1056, usageHelp},
            {sale ? IDC_HILFE_STELLPLAETZE_VERKAUF : IDC_HILFE_STELLPLAETZE_VERMIETUNG, sale ? 40033 : 40034},
        };
        QCOMPARE(helpNumbers, expectedHelp);
        QCOMPARE(shownHelp, QVector<UINT>{IDC_HILFE_ERTRAG});
        // A Windows static control reports clicks to its parent only with SS_NOTIFY, and the icon
        // has to react to a click.
        QVERIFY(form->GetDlgItem(IDC_HILFE_ERTRAG)->GetStyle() & SS_NOTIFY);

        QCOMPARE(form->GetItemText(IDC_TITEL), CString(sale ? "Verkauf" : "Vermietung"));
        QCOMPARE(form->GetItemText(IDC_TEXT_ZINSSATZ),
                 CString(sale ? "Zinssatz Zwischenfinanzierung" : "Zins+Tilgung (langfrist. Kredit)"));
        QCOMPARE(form->GetItemText(IDC_TEXT_STELLPLAETZE),
                 CString(sale ? "Verkauf von PKW-Stellplätzen" : "Vermietung von PKW-Stellplätzen"));
        // The four captions are addressed by counting up from IDC_PROJEKT_TITEL, so their ids have
        // to stay consecutive and in this order.
        for (UINT i = 0; i < 4; ++i)
            QCOMPARE(form->GetItemText(IDC_PROJEKT_TITEL + i), CString(QStringList({"Projekt:", "Straße:", "Ort:",
                                                                                   "Datum:"})
                                                                         .at(int(i))));
    }

    void formTemplatesDifferOnlyInTheirTable()
    {
        const DialogTemplate *sale = Resources::Dialog(IDD_VERKAUF_FORM);
        const DialogTemplate *rental = Resources::Dialog(IDD_VERMIETUNG_FORM);
        QVERIFY(sale && rental);
        QCOMPARE(QSize(sale->cx, sale->cy), QSize(265, 259));
        QCOMPARE(QSize(rental->cx, rental->cy), QSize(265, 260));
        QCOMPARE(sale->fontName, QStringLiteral("Arial"));
        QCOMPARE(sale->fontPointSize, 9);

        // The main usable area in "m2" on the sale form, in "qm" on the rental form, at the same
        // place.
        const QVector<DialogControl> saleUnit = controlsWithText(*sale, QStringLiteral("m2"));
        const QVector<DialogControl> rentalUnit = controlsWithText(*rental, QStringLiteral("qm"));
        // Both sizes are checked before first() is used, since first() must not be called on an
        // empty vector.
        QCOMPARE(saleUnit.size(), 1);
        QCOMPARE(rentalUnit.size(), 1);
        QCOMPARE(QPoint(saleUnit.first().x, saleUnit.first().y), QPoint(rentalUnit.first().x, rentalUnit.first().y));
        QCOMPARE(saleUnit.first().x, 176);

        // Collects the y positions in the order of the template, so the comparisons below check
        // the sequence of the separators as well as their places.
        const auto separators = [](const DialogTemplate &dialog) {
            QVector<int> ys;
            for (const DialogControl &control : dialog.controls) {
                if (control.imageId == IDB_SEPARATOR)
                    ys << control.y;
            }
            return ys;
        };
        QCOMPARE(separators(*sale), QVector<int>({80, 166, 251}));
        QCOMPARE(separators(*rental), QVector<int>({80, 166, 254}));

        // Everything else is the same control for control.
        QCOMPARE(sale->controls.size(), rental->controls.size());
        // Counts controls, not differences: one that differs in both text and id adds one. The
        // equal sizes checked just before keep the index valid in both templates.
        int differing = 0;
        for (int i = 0; i < sale->controls.size(); ++i) {
            const DialogControl &a = sale->controls.at(i);
            const DialogControl &b = rental->controls.at(i);
            if (a.text != b.text || a.id != b.id || a.y != b.y)
                ++differing;
            // The y position is set to 0 on both sides because it may differ and is already
            // counted above. Column, width, height and class have to agree for every pair.
            QCOMPARE(QRect(a.x, 0, a.cx, a.cy), QRect(b.x, 0, b.cx, b.cy));
            QCOMPARE(a.className, b.className);
        }
        // Title, interest caption, area unit, parking caption, parking help icon, last separator.
        QCOMPARE(differing, 6);
    }

    void labelsAreStyled_data() { addTwinRows(); }

    void labelsAreStyled()
    {
        QFETCH(Twin, twin);
        CErtragInputView *form = ErtragRun::Form(newDocument(twin));
        auto *title = dynamic_cast<CLabel *>(form->GetDlgItem(IDC_TITEL));
        QVERIFY(title);
        QCOMPARE(title->GetLabelFont().pixelSize(), 23);
        QCOMPARE(title->GetLabelFont().family(), QStringLiteral("Arial"));
        QVERIFY(title->GetLabelFont().bold());
        QCOMPARE(title->GetTextColor(), RGB(0, 0, 136));
        // The first caption supplies the size that the other three have to match, so no pixel size
        // is fixed for them here.
        const QFont defaultFont = dynamic_cast<CLabel *>(form->GetDlgItem(IDC_PROJEKT_TITEL))->GetLabelFont();
        for (UINT i = 0; i < 4; ++i) {
            auto *caption = dynamic_cast<CLabel *>(form->GetDlgItem(IDC_PROJEKT_TITEL + i));
            QVERIFY(caption);
            QVERIFY(caption->GetLabelFont().bold());
            QCOMPARE(caption->GetLabelFont().pixelSize(), defaultFont.pixelSize());
            QCOMPARE(caption->GetTextColor(), RGB(0, 0, 136));
            QCOMPARE(caption->GetBkBrush().color(), QColor(208, 235, 219));
        }

        // Other statics are dark blue on the form's green, none of them bold.
        CCtlColorDC dc(QFont(), Qt::black, Qt::white);
        // The handler is called directly, without painting. The device context starts with black
        // on white, so the dark blue found afterwards must have been set by the form.
        const HBRUSH brush = form->OnCtlColor(&dc, form->GetDlgItem(IDC_TEXT_ZINSSATZ), CTLCOLOR_STATIC);
        QCOMPARE(brush.color(), QColor(208, 235, 219));
        QCOMPARE(dc.GetTextColor(), RGB(0, 0, 136));
        QCOMPARE(dc.GetBkMode(), TRANSPARENT);
        QVERIFY(!dc.Font().bold());
    }

    void currencyLabelsShowTheDocumentsCurrency_data() { addTwinRows(); }

    void currencyLabelsShowTheDocumentsCurrency()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        CErtragInputView *form = ErtragRun::Form(document);
        QCOMPARE(form->GetItemText(IDC_EINHEIT_GESAMTKOSTEN), CString("EUR"));
        QCOMPARE(form->GetItemText(IDC_EINHEIT_EIGENKAPITAL), CString("EUR"));
        for (UINT row = 0; row < 4; ++row)
            QCOMPARE(form->GetItemText(IDC_EINHEIT_PREIS_A + row), CString("EUR / m2"));
        QCOMPARE(form->GetItemText(IDC_EINHEIT_PREIS_STELLPLATZ), CString("EUR / Stpl."));

        ErtragRun::SetNumber(document, IDC_ERTRAG_PREIS_A, 2400);
        // The currency is written straight into the document, which the form does not learn of by
        // itself in this test; the call on the next line brings the labels up to date. The price
        // is entered before, so that a conversion would show.
        document->m_waehrung = *m_run->app->FindCurrency(5);
        form->UpdateCurrencyLabels(true);
        QCOMPARE(form->GetItemText(IDC_EINHEIT_GESAMTKOSTEN), CString("CHF"));
        QCOMPARE(form->GetItemText(IDC_EINHEIT_EIGENKAPITAL), CString("CHF"));
        QCOMPARE(form->GetItemText(IDC_EINHEIT_PREIS_A + 2), CString("CHF / m2"));
        QCOMPARE(form->GetItemText(IDC_EINHEIT_PREIS_STELLPLATZ), CString("CHF / Stpl."));
        // No price is recomputed by the form.
        QCOMPARE(form->GetItemText(IDC_ERTRAG_PREIS_A), CString("2.400"));
    }

    void helpIconOpensTheWebPageAndItsTopic_data() { addTwinRows(); }

    void helpIconOpensTheWebPageAndItsTopic()
    {
        QFETCH(Twin, twin);
        CErtragInputView *form = ErtragRun::Form(newDocument(twin));
        // The hook is reached by static calls and not through the run, so earlier calls are
        // cleared before exactly one is expected. The list of opened URLs belongs to the run and
        // needs no clearing.
        HelpHook::Clear();
        QTest::mouseClick(form->GetDlgItem(IDC_HILFE_ERTRAG)->GetSafeHwnd(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(2, 2));
        QCOMPARE(m_run->shell.openedUrls,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.ostrana.example/hilfe/baukosten-hilfe.html#su"))});
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The recorded value is the icon's help number, 40031, plus 65536, which makes 105567.
        QCOMPARE(HelpHook::Calls().first().data, quintptr(65536 + 40031));
    }

    void windowHasTheFormAboveItsResultPage_data() { addTwinRows(); }

    void windowHasTheFormAboveItsResultPage()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = newDocument(twin);
        // value(0) gives a null pointer for an empty list, where at(0) would be invalid. The cast
        // passes null on, so the check below covers both a missing frame and one of another class.
        auto *frame = dynamic_cast<CRamveroChildFrame *>(document->GetFrames().value(0));
        QVERIFY(frame);
        if (twin == Twin::Verkauf) {
            QVERIFY(dynamic_cast<CVerkaufChildFrame *>(frame));
            QVERIFY(dynamic_cast<CVerkaufInputView *>(document->m_pInputView));
            QVERIFY(dynamic_cast<CVerkaufOutputView *>(document->m_pOutputView));
        } else {
            QVERIFY(dynamic_cast<CVermietungChildFrame *>(frame));
            QVERIFY(dynamic_cast<CVermietungInputView *>(document->m_pInputView));
            QVERIFY(dynamic_cast<CVermietungOutputView *>(document->m_pOutputView));
        }
        QVERIFY(frame->isMaximized());
        CSplitterWnd *splitter = frame->GetSplitter();
        QCOMPARE(splitter->GetPane(0, 0), static_cast<CWnd *>(document->m_pInputView));
        QCOMPARE(splitter->GetPane(1, 0), static_cast<CWnd *>(document->m_pOutputView));
        frame->widget()->resize(500, 400);
        // GetRowInfo fills both variables by reference. Starting at -1 keeps an untouched variable
        // from looking like a result; the minimum is fetched only because the call asks for it.
        int current = -1;
        int minimum = -1;
        splitter->GetRowInfo(0, current, minimum);
        QCOMPARE(current, 194);

        // A failed check scrolls its field to the top of the form.
        splitter->resize(600, 200);
        // The answer is prepared before the calculation, because the failed check puts up a
        // message that has to be answered while OnBerechnen is still running.
        m_run->dialogs.answer(QMessageBox::Ok);
        ErtragRun::SetNumber(document, IDC_GESAMTKOSTEN, 1000);
        QWidget *area = document->m_pInputView->GetDlgItem(IDC_ERTRAG_HAUPTNUTZFLAECHE)->GetSafeHwnd();
        // Makes sure the field lies below the visible part of the form beforehand. Without this
        // the position of 0 after the calculation would not prove any scrolling.
        QVERIFY(area->y() > document->m_pInputView->viewport()->height());
        document->OnBerechnen(true);
        QCOMPARE(area->y(), 0);
        QCOMPARE(ErtragRun::FocusedControl(document), UINT(IDC_ERTRAG_HAUPTNUTZFLAECHE));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
WL_TEST_MAIN(TestErtragWindow)
#include "tst_ertragwindow.moc"
