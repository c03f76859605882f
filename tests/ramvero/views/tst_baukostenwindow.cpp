/*
 * Drives the window of a cost estimate inside a running application and reads back what the user
 * would see. A BaukostenRun is started before a test function or data row and supplies a new
 * document. The form, the result pane and the child frame are then reached from that document
 * through the static helpers of BaukostenRun. Input arrives as button clicks, list picks, numbers,
 * mouse clicks and command messages. Outcomes are read as item texts, styles, brushes, geometry,
 * focus and the active view.
 */
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/csplitterwnd.h"
#include "platform/mfc-ui/helphook.h"
#include "ramvero/controls/chelpbitmap.h"
#include "ramvero/controls/clabel.h"
#include "ramvero/views/cramverochildframe.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/baukostenrun.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QScrollBar>

// The window of a cost estimate: the controls of form 150, its colours and currency labels, the
// exclusive pairs, the row prices, the help icon, the focus, the splitter and the panes.
class TestBaukostenWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BaukostenRun> m_run;
    // Set by init from the current m_run and not deleted here, so use it only between init and
    // cleanup.
    CBaukostenDoc *m_document = nullptr;

    CBaukostenInputView *form() const { return BaukostenRun::Form(m_document); }

    // Goes through the Qt button, so the toggle and its signals run as for a user's click. The
    // cast gives null for a control that is no button, so pass only ids of check boxes or buttons.
    void click(UINT id)
    {
        qobject_cast<QAbstractButton *>(form()->GetDlgItem(id)->GetSafeHwnd())->click();
    }

private slots:
    // QTest calls this before a test function and again before a data row, so a currency or index
    // set in one row does not reach the next. If a check fails here, QTest skips the test
    // function, which may therefore rely on m_document.
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
        m_document = m_run->NewDocument();
        QVERIFY(m_document);
    }

    // The run is ended here and not left to the next init: make_unique would build the new run
    // before the assignment destroyed the old one, and two would exist at once.
    void cleanup() { m_run.reset(); }

    void formHasTheControlsOfItsTable()
    {
        // The counts keep the loop honest. Without them a cast that matches no control would skip
        // the style checks and the test would still pass.
        int lists = 0;
        int fields = 0;
        QVector<UINT> shownHelp;
        for (CWnd *control : form()->GetControls()) {
            const UINT id = control->GetDlgCtrlID();
            if (dynamic_cast<CComboBoxEx2 *>(control)) {
                ++lists;
                // Four lists sort their entries. The others must lack the style, so that their
                // entries keep the order in which they are added.
                const bool sorted = id == IDC_MAKLER || id == IDC_NOTAR || id == IDC_GRUNDERWERBSTEUER
                                    || id == IDC_ABBRUCH;
                QCOMPARE(bool(control->GetStyle() & CBS_SORT), sorted);
            } else if (dynamic_cast<CNumEdit *>(control)) {
                ++fields;
                // Digits only, but for the prices per m² of the use rows.
                QCOMPARE(bool(control->GetStyle() & ES_NUMBER), id < IDC_PREIS_A || id > IDC_PREIS_A + 3);
            } else if (auto *help = dynamic_cast<CHelpBitmap *>(control)) {
                QVERIFY(help->m_nHelpId >= 40000);
                // Bound to its class, the icon keeps its picture.
                QVERIFY(!help->GetBitmap().isNull());
                // isHidden() tells whether the icon itself is hidden; unlike isVisible() it does
                // not depend on the parents being shown.
                if (!help->isHidden())
                    shownHelp << id;
            }
        }
        QCOMPARE(lists, 18);
        QCOMPARE(fields, 15);
        QCOMPARE(shownHelp, QVector<UINT>{IDC_HILFE_BAUKOSTEN});
        QCOMPARE(dynamic_cast<CHelpBitmap *>(form()->GetDlgItem(IDC_HILFE_BAUKOSTEN))->m_nHelpId, 40009);
        // A Win32 static reports clicks to its parent only with this style.
        QVERIFY(form()->GetDlgItem(IDC_HILFE_BAUKOSTEN)->GetStyle() & SS_NOTIFY);

        auto *title = dynamic_cast<CLabel *>(form()->GetDlgItem(IDC_TITEL));
        QVERIFY(title);
        QCOMPARE(form()->GetItemText(IDC_TITEL), CString("Baukostenüberschlag"));
        QCOMPARE(title->GetLabelFont().pixelSize(), 23);
        QVERIFY(title->GetLabelFont().bold());
        QCOMPARE(title->GetTextColor(), RGB(0, 0, 136));

        // The first entry spells out its type so that the compiler can deduce the list; the others
        // may then be plain braces. The last id is a base plus the row index, 3 being row D.
        for (const auto &[id, text] : {std::pair<UINT, const char *>{40000, "Grundstückspreis"},
                                       {40003, "Erzielbare Hauptnutzfläche *"},
                                       {40032, "Herstellbare PKW-Stellplätze"},
                                       {45004, "Mehr- Minderkostenfaktoren:"},
                                       {IDC_KELLER, "Keller oder Tiefgarage?"},
                                       {IDC_LAGE_AUSSERHALB, "Außerhalb?"},
                                       {40025 + 3, "Nutzung D"}})
            QCOMPARE(form()->GetItemText(id), CString(text));
    }

    void currencyLabelsShowTheDocumentsCurrency()
    {
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_GRUNDSTUECKSPREIS), CString("EUR"));
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_ABLOESE), CString("EUR"));
        QCOMPARE(form()->GetItemText(IDC_SPALTE_PREIS), CString("EUR/m²HNF:"));
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_STELLPLATZ), CString("EUR/Stpl."));
        m_document->m_waehrung = *m_run->app->FindCurrency(1);
        // The currency is assigned straight to the document member, so the labels are refreshed by
        // this explicit call before they are read.
        form()->UpdateCurrencyLabels(true);
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_ENTSCHAEDIGUNG), CString("DM"));
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_ERSCHLIESSUNG), CString("DM"));
        QCOMPARE(form()->GetItemText(IDC_SPALTE_PREIS), CString("DM/m²HNF:"));
        QCOMPARE(form()->GetItemText(IDC_EINHEIT_STELLPLATZ), CString("DM/Stpl."));
    }

    void staticsAreDarkBlueOnGreen()
    {
        // Asks the form for its colours as a control would. The DC starts black on white with a
        // default font, so a dark blue text or a bold font in the answer was set by the form. An
        // id of 0 asks for the form itself, and the font comes back through the optional pointer.
        const auto request = [this](UINT id, UINT kind, QFont *font = nullptr) {
            CCtlColorDC dc(QFont(), Qt::black, Qt::white);
            const HBRUSH brush = form()->OnCtlColor(&dc, id ? form()->GetDlgItem(id) : form(), kind);
            if (font)
                *font = dc.Font();
            return std::make_pair(brush, dc);
        };
        QFont font;
        const auto [caption, captionDc] = request(40000, CTLCOLOR_STATIC, &font);
        QCOMPARE(caption.color(), QColor(208, 235, 219));
        QCOMPARE(captionDc.GetTextColor(), RGB(0, 0, 136));
        QCOMPARE(captionDc.GetBkMode(), TRANSPARENT);
        QVERIFY(!font.bold());
        request(45002, CTLCOLOR_STATIC, &font);
        QVERIFY(font.bold());
        QCOMPARE(request(0, CTLCOLOR_DLG).first.color(), QColor(208, 235, 219));
        // The title label paints itself.
        QCOMPARE(request(IDC_TITEL, CTLCOLOR_STATIC).first.color(), QColor(208, 235, 219));
        // An edit field gets an empty brush, so the green of the statics does not spread to the
        // input fields.
        QCOMPARE(request(IDC_PROJEKT, CTLCOLOR_EDIT).first.style(), Qt::NoBrush);
    }

    // Both orders of a pair are listed because either box has to clear its partner; one order
    // alone would test only one direction.
    void exclusivePairs_data()
    {
        QTest::addColumn<UINT>("first");
        QTest::addColumn<UINT>("second");
        QTest::newRow("boom, then slump") << UINT(IDC_KONJUNKTUR_HOCH) << UINT(IDC_KONJUNKTUR_TIEF);
        QTest::newRow("slump, then boom") << UINT(IDC_KONJUNKTUR_TIEF) << UINT(IDC_KONJUNKTUR_HOCH);
        QTest::newRow("central, then remote") << UINT(IDC_LAGE_ZENTRAL) << UINT(IDC_LAGE_AUSSERHALB);
        QTest::newRow("remote, then central") << UINT(IDC_LAGE_AUSSERHALB) << UINT(IDC_LAGE_ZENTRAL);
    }

    void exclusivePairs()
    {
        QFETCH(UINT, first);
        QFETCH(UINT, second);
        click(first);
        // This second click has to do two things: check its own box and clear the one checked just
        // before.
        click(second);
        QCOMPARE(form()->IsDlgButtonChecked(first), UINT(BST_UNCHECKED));
        QCOMPARE(form()->IsDlgButtonChecked(second), UINT(BST_CHECKED));
        // Unchecking leaves the other alone; both may stay unchecked.
        click(second);
        QCOMPARE(form()->IsDlgButtonChecked(first), UINT(BST_UNCHECKED));
        QCOMPARE(form()->IsDlgButtonChecked(second), UINT(BST_UNCHECKED));
        // Other boxes are independent.
        click(IDC_KELLER);
        click(IDC_BAUSTELLE);
        QCOMPARE(form()->IsDlgButtonChecked(IDC_KELLER), UINT(BST_CHECKED));
    }

    // The use type has a base price of 2000. Fit-out at 85 % gives 1700, and an index of 150
    // raises that by half to 2550. In marks, 2000 becomes 3911.66 at the fixed rate of 1.95583,
    // shown as 3.912. The dot groups thousands.
    void rowPriceFollowsUseTypeFitOutIndexAndCurrency_data()
    {
        QTest::addColumn<QString>("fitOut");
        QTest::addColumn<double>("index");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("price");
        QTest::newRow("fit-out 100 %") << "mittel" << 100.0 << 2 << "2.000";
        QTest::newRow("fit-out 85 %") << "einfach" << 100.0 << 2 << "1.700";
        QTest::newRow("index 150") << "einfach" << 150.0 << 2 << "2.550";
        QTest::newRow("document in marks") << "mittel" << 100.0 << 1 << "3.912";
    }

    void rowPriceFollowsUseTypeFitOutIndexAndCurrency()
    {
        QFETCH(QString, fitOut);
        QFETCH(double, index);
        QFETCH(int, currency);
        QFETCH(QString, price);
        // Index and currency are set before the picks, because it is the picks that bring the
        // price into the field.
        m_run->app->m_dBIYear1Value = index;
        m_document->m_waehrung = *m_run->app->FindCurrency(currency);
        const UINT rowC = 2;
        BaukostenRun::Pick(m_document, IDC_AUSBAU_A + rowC, fitOut);
        // Without a use type the row has no price yet.
        QCOMPARE(form()->GetItemText(IDC_PREIS_A + rowC), CString());
        BaukostenRun::Pick(m_document, IDC_NUTZTYP_A + rowC, QStringLiteral("Einfamilienhaus"));
        QCOMPARE(form()->GetItemText(IDC_PREIS_A + rowC), CString(price));
        // The stored price follows index and currency but leaves out the fit-out: with "einfach"
        // at index 100 the field shows 1.700, while this value is the same as for "mittel".
        QCOMPARE(m_document->m_zeilenPreise.m_dPreis[rowC], m_run->app->GetIndexFactor(2000, currency));
        QCOMPARE(m_document->m_zeilenPreise.m_dPreis[0], 0.0);
    }

    // The first pick shows that a complete row overwrites a number entered by hand, 1234 becoming
    // 1.500. Only against that does the second half mean something: with the fit-out list cleared,
    // the same kind of pick leaves 1234 standing.
    void rowWithoutSelectionKeepsItsPrice()
    {
        BaukostenRun::SetNumber(m_document, IDC_PREIS_A, 1234);
        BaukostenRun::Pick(m_document, IDC_NUTZTYP_A, QStringLiteral("Büroraum"));
        QCOMPARE(form()->GetItemText(IDC_PREIS_A), CString("1.500"));
        BaukostenRun::SetNumber(m_document, IDC_PREIS_A, 1234);
        BaukostenRun::List(m_document, IDC_AUSBAU_A)->SetCurSel(-1);
        BaukostenRun::Pick(m_document, IDC_NUTZTYP_A, QStringLiteral("Garage"));
        QCOMPARE(form()->GetItemText(IDC_PREIS_A), CString("1.234"));
        // The row's base price follows the use type all the same.
        QCOMPARE(m_document->m_zeilenPreise.m_dPreis[0], 500.0);
        // Row 1 has had no pick at all. Recalculating it must leave the field empty and not write
        // a zero.
        form()->RecalcUsageRow(1);
        QCOMPARE(form()->GetItemText(IDC_PREIS_A + 1), CString());
    }

    void helpIconOpensTheWebPageAndItsTopic()
    {
        // The recorded help calls are reached through the class and not through m_run, so they are
        // emptied before the click is counted.
        HelpHook::Clear();
        QWidget *icon = form()->GetDlgItem(IDC_HILFE_BAUKOSTEN)->GetSafeHwnd();
        QTest::mouseClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(m_run->shell.openedUrls,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.ostrana.example/hilfe/baukosten-hilfe.html"))});
        QCOMPARE(HelpHook::Calls().size(), 1);
        // The topic is the icon's help id 40009 added to 65536, which makes 105545.
        QCOMPARE(HelpHook::Calls().first().data, quintptr(65536 + 40009));
    }

    void clickOnTheFormTakesTheFocus()
    {
        // QApplication::focusWidget() needs an active window, so the test waits for activation
        // before it looks at the focus.
        m_run->Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_run->Frame()));
        // The focus is first put into a field, so that the click on the bare form has something to
        // take away.
        form()->GetDlgItem(IDC_GRUNDSTUECKSPREIS)->SetFocus();
        QCOMPARE(BaukostenRun::FocusedControl(m_document), UINT(IDC_GRUNDSTUECKSPREIS));
        QTest::mouseClick(form()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form()));
        // The form keeps the focus to itself.
        QCOMPARE(m_run->Frame()->MDIGetActive()->GetActiveView(), static_cast<CWnd *>(form()));
    }

    void scrollingBringsTheControlToTheTop()
    {
        CSplitterWnd *splitter = static_cast<CRamveroChildFrame *>(BaukostenRun::Window(m_document))->GetSplitter();
        // The small size pushes the target below the visible part; the check on top confirms this,
        // as otherwise no scrolling would be needed.
        splitter->resize(600, 400);
        QCOMPARE(form()->GetLineDeviceSize(), CSize(8, 20));
        QWidget *arts = form()->GetDlgItem(IDC_KUNSTWERKE)->GetSafeHwnd();
        // Read before scrolling, because the widget moves with the page. Afterwards it stands at 0
        // and the scroll position equals this old value.
        const int top = arts->y();
        QVERIFY(top > form()->viewport()->height());
        form()->ScrollToControl(IDC_KUNSTWERKE);
        QCOMPARE(arts->y(), 0);
        QCOMPARE(form()->GetDeviceScrollPosition(), CPoint(0, top));
        QCOMPARE(BaukostenRun::FocusedControl(m_document), UINT(IDC_KUNSTWERKE));
        form()->ScrollToControl(IDC_GRUNDSTUECKSPREIS);
        QCOMPARE(form()->GetDlgItem(IDC_GRUNDSTUECKSPREIS)->GetSafeHwnd()->y(), 0);
    }

    void windowOpensMaximisedWithFormAboveResult()
    {
        auto *window = static_cast<CRamveroChildFrame *>(BaukostenRun::Window(m_document));
        QVERIFY(window->isMaximized());
        QVERIFY(window->GetStyle() & WS_MAXIMIZE);
        CSplitterWnd *splitter = window->GetSplitter();
        QCOMPARE(splitter->GetRowCount(), 2);
        QCOMPARE(splitter->GetColumnCount(), 1);
        QCOMPARE(splitter->GetPane(0, 0), static_cast<CWnd *>(form()));
        QCOMPARE(splitter->GetPane(1, 0), static_cast<CWnd *>(BaukostenRun::Result(m_document)));
        QCOMPARE(window->GetActiveView(), static_cast<CWnd *>(form()));

        // F6 and Shift+F6 go from pane to pane.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_NEXT_PANE);
        QCOMPARE(window->GetActiveView(), static_cast<CWnd *>(BaukostenRun::Result(m_document)));
        // With two panes, the next one after the result is the form again. Going back from the
        // form likewise wraps round to the result.
        m_run->Frame()->SendMessage(WM_COMMAND, ID_NEXT_PANE);
        QCOMPARE(window->GetActiveView(), static_cast<CWnd *>(form()));
        m_run->Frame()->SendMessage(WM_COMMAND, ID_PREV_PANE);
        QCOMPARE(window->GetActiveView(), static_cast<CWnd *>(BaukostenRun::Result(m_document)));
    }

    // The half is an integer division: 13 / 2 - 6 is 0, 400 / 2 - 6 is 194 and 1001 / 2 - 6 is
    // 494.
    void inputRowIsHalfTheClientLessSix_data()
    {
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("inputHeight");
        QTest::newRow("13 pixels") << 13 << 0;
        QTest::newRow("400 pixels") << 400 << 194;
        QTest::newRow("1001 pixels") << 1001 << 494;
    }

    void inputRowIsHalfTheClientLessSix()
    {
        QFETCH(int, clientHeight);
        QFETCH(int, inputHeight);
        auto *window = static_cast<CRamveroChildFrame *>(BaukostenRun::Window(m_document));
        window->widget()->resize(500, clientHeight);
        // Starting at -1 makes an output that was never written fail, as 0 is a valid answer for
        // both values.
        int current = -1;
        int minimum = -1;
        window->GetSplitter()->GetRowInfo(0, current, minimum);
        QCOMPARE(current, inputHeight);
        QCOMPARE(minimum, 0);
        QCOMPARE(form()->isVisible(), inputHeight > 0);
        if (inputHeight > 0)
            QCOMPARE(form()->height(), inputHeight);
        // QRect::bottom() is the last row inside the rectangle, hence the 1. The result pane has
        // to reach the lower edge of the client area.
        QCOMPARE(BaukostenRun::Result(m_document)->geometry().bottom() + 1, clientHeight);
        QCOMPARE(CRamveroChildFrame::InputRowHeight(clientHeight), inputHeight);
    }
};

WL_TEST_MAIN(TestBaukostenWindow)
#include "tst_baukostenwindow.moc"
