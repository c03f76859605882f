#include "baukosten/app/cbaukostenapp.h"
#include "baukosten/app/cbaukostenview.h"
#include "baukosten/app/cmainframe.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/cdetail.h"
#include "baukosten/resource.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/ccombobox.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/support/modalhands.h"
#include "tests/support/pdftext.h"
#include "tests/support/serverpointer.h"
#include "tests/support/testmain.h"
#include "tests/support/eventcounter.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

using tests::ModalHands;

namespace {

const QString rangeBox = QStringLiteral("Das Feld \"%1\" nimmt diesen Text nicht auf.\n"
                                        "Geben Sie eine ganze Zahl zwischen -2147483648 und 2147483647 ein.");

// Whether the keyboard focus is on `widget` or inside it.
bool holdsFocus(const QWidget *widget)
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

// The mnemonic letters of the menu's entries (of the bar's menus for a menu bar) that more than one
// entry has, as "D: &Datei, &Drucken".
QStringList sharedMnemonics(const QList<QAction *> &entries)
{
    QMap<QChar, QStringList> byLetter;
    for (const QAction *entry : entries) {
        const QString text = entry->text();
        const int mark = text.indexOf(QLatin1Char('&'));
        if (mark >= 0 && mark + 1 < text.size() && text.at(mark + 1) != QLatin1Char('&'))
            byLetter[text.at(mark + 1).toLower()] << text;
    }
    QStringList shared;
    for (auto letter = byLetter.cbegin(); letter != byLetter.cend(); ++letter) {
        if (letter.value().size() > 1)
            shared << QString(letter.key()) + QStringLiteral(": ") + letter.value().join(QStringLiteral(", "));
    }
    return shared;
}

} // namespace

// The estimator as a person uses it: the program on an X server with its real boxes and dialogs,
// amounts typed by keys, the file saved and opened through the file dialogs and the report
// printed into a PDF file.
class TestBaukostenFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenDesktop> m_desktop;
    std::unique_ptr<QTemporaryDir> m_files;

    CMainFrame *frame() const { return m_desktop->Frame(); }
    CBaukostenView *view() const { return static_cast<CBaukostenView *>(frame()->GetActiveView()); }
    CBaukostenDoc *document() const { return view()->GetDocument(); }
    QLineEdit *field(UINT id) const
    {
        CWnd *item = view()->m_Schnell.GetDlgItem(id);
        return item ? qobject_cast<QLineEdit *>(item->GetSafeHwnd()) : nullptr;
    }
    QString shown(UINT id) const
    {
        CString text;
        view()->m_Schnell.GetDlgItemText(id, text);
        return text.ToQString();
    }
    QString file(const QString &name) const { return m_files->filePath(name); }
    void command(UINT id) { frame()->SendMessage(WM_COMMAND, id); }

    // Types into a field of the quick page: the text is selected and replaced by the keys.
    void type(UINT id, const QString &keys)
    {
        QLineEdit *edit = field(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, keys);
    }

private slots:
    void init()
    {
        m_desktop = std::make_unique<BaukostenDesktop>();
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_desktop->Start());
    }

    void cleanup() { m_desktop.reset(); }

    // The tab strips are reached by keys as on Windows. The page keys switch the pages from any
    // field, the innermost strip first, and change no input on the way: Strg+Bild ab in
    // "Bauwerkstyp" shows the detail calculator and leaves "Einfamilienhaus" chosen. Tab reaches
    // each strip, which frames its selected tab, and its arrow keys switch the pages too.
    void theTabStripsAreReachedByKeys()
    {
        MyTabCtrl::CMyTabCtrl &strip = view()->m_TabCtrl;
        CDetail &detail = view()->m_Detail;
        auto *type = dynamic_cast<CComboBox *>(view()->m_Schnell.GetDlgItem(IDC_BAUWERKSTYP));
        QVERIFY(type);
        const QString chosen = type->currentText();
        type->setFocus();
        ModalHands::pressKey(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(strip.GetCurrentPage(), &detail);
        QCOMPARE(document()->m_strBauwerkstyp, CString(chosen));
        QVERIFY(!document()->IsModified());

        // On a cost-group page the inner strip takes the page keys.
        MyTabCtrl::CMyTabCtrl &groups = detail.m_TabCtrl;
        QCOMPARE(groups.GetCurrentPage(), &detail.m_BG);
        QVERIFY(holdsFocus(&detail));
        groups.GetCurrentPage()->FirstTabStop()->SetFocus();
        ModalHands::pressKey(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(groups.GetCurrentPage(), &detail.m_GR);
        QVERIFY(holdsFocus(&detail.m_GR));
        ModalHands::pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        ModalHands::pressKey(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(groups.GetCurrentPage(), &detail.m_NON);
        QCOMPARE(strip.GetCurrentPage(), &detail);
        QVERIFY(!document()->IsModified());

        // Tab round the page reaches the inner strip, then the outer one.
        for (MyTabCtrl::CMyTabCtrl *reached : {&groups, &strip}) {
            const QImage unfocused = reached->grab().toImage();
            for (int step = 0; step < 100 && !reached->hasFocus(); ++step)
                ModalHands::pressKey(Qt::Key_Tab);
            QVERIFY2(reached->hasFocus(), "Tab does not reach a tab strip");
            QVERIFY2(reached->grab().toImage() != unfocused, "a tab strip does not show its focus");
        }
        ModalHands::pressKey(Qt::Key_Left);
        QCOMPARE(strip.GetCurrentPage(), &view()->m_Schnell);
        QVERIFY(strip.hasFocus());
        ModalHands::pressKey(Qt::Key_Right);
        QCOMPARE(strip.GetCurrentPage(), &detail);
    }

    // In a window smaller than the page the view scrolls to each field and strip Tab reaches, on both calculators,
    // and keeps the price caption above the strip.
    void aSmallWindowScrollsToTheFocusedField()
    {
        frame()->showNormal();
        QTRY_VERIFY(!frame()->isMaximized());
        frame()->resize(420, 320);
        QTRY_VERIFY(view()->viewport()->height() < view()->m_TabCtrl.height());
        QWidget *viewport = view()->viewport();
        for (int page : {0, 1}) {
            view()->m_TabCtrl.SelectPage(page);
            view()->m_TabCtrl.setFocus();
            QStringList hidden;
            int reached = 0;
            while (++reached < 80) {
                ModalHands::pressKey(Qt::Key_Tab);
                QWidget *focus = QApplication::focusWidget();
                if (!focus || focus == &view()->m_TabCtrl)
                    break;
                // All of it, or as much as the view holds of a strip larger than the view.
                const QRect place(focus->mapTo(viewport, QPoint(0, 0)), focus->size());
                const QRect shown = place & viewport->rect();
                if (shown.width() < qMin(place.width(), viewport->width())
                    || shown.height() < qMin(place.height(), viewport->height()))
                    hidden << CWnd::FromHandle(focus)->GetSafeHwnd()->metaObject()->className()
                                  + QStringLiteral(" %1").arg(CWnd::FromHandle(focus)->GetDlgCtrlID());
            }
            QVERIFY(reached > 5);
            QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
        }
        view()->m_TabCtrl.SelectPage(0);
        const QRect strip = view()->m_TabCtrl.geometry();
        for (QLabel *caption : view()->findChildren<QLabel *>()) {
            if (!view()->m_TabCtrl.isAncestorOf(caption) && caption->isVisible() && !caption->text().isEmpty())
                QVERIFY2(!caption->geometry().intersects(strip), qPrintable(caption->text()));
        }
    }

    // Each menu of the bar, and the bar itself, gives each of its letters to one entry only.
    void theMenusHaveUniqueMnemonics()
    {
        QStringList shared = sharedMnemonics(frame()->menuBar()->actions());
        for (const QAction *menu : frame()->menuBar()->actions()) {
            if (menu->menu())
                shared << sharedMnemonics(menu->menu()->actions());
        }
        QCOMPARE(shared, QStringList());
    }

    // The magnifier of the quick result, at the top right, covers no amount.
    void theQuickResultShowsEveryAmountUncovered()
    {
        type(IDC_WOHNFLAECHE, QStringLiteral("140"));
        type(IDC_GRUNDSTUECK, QStringLiteral("80000"));
        QStringList covered;
        ModalHands hands;
        hands.expect(QStringLiteral("Schnellrechner Ergebnis"), [&covered](QWidget *dialog) {
            QWidget *magnifier = nullptr;
            for (QWidget *child : dialog->findChildren<QWidget *>()) {
                if (CWnd::FromHandle(child) && CWnd::FromHandle(child)->GetDlgCtrlID() == IDC_ERG_VORSCHAU)
                    magnifier = child;
            }
            for (QLabel *amount : dialog->findChildren<QLabel *>()) {
                if (magnifier && amount != magnifier && !amount->text().isEmpty()
                    && amount->geometry().intersects(magnifier->geometry()))
                    covered << amount->text();
            }
            if (!magnifier)
                covered << QStringLiteral("(no magnifier)");
            ModalHands::pressKey(Qt::Key_Escape);
        });
        ModalHands::clickAt(view()->m_Schnell.GetDlgItem(IDC_SCHNELL_ERGEBNIS)->GetSafeHwnd());
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(covered, QStringList());
    }

    // The window the estimator opens in, restored from maximised, holds the whole strip: no
    // scrolling sideways, every caption of the page whole in view.
    void theFirstWindowHoldsTheWholePage()
    {
        const QSize maximised = frame()->size();
        frame()->showNormal();
        QTRY_VERIFY(!frame()->isMaximized() && frame()->size() != maximised);
        CBaukostenView *shownView = view();
        MyTabCtrl::CMyTabCtrl &strip = shownView->m_TabCtrl;
        QTRY_VERIFY2(shownView->viewport()->width() >= strip.width()
                         && shownView->viewport()->height() >= strip.height(),
                     qPrintable(QStringLiteral("the view shows %1 x %2 of a strip of %3 x %4")
                                    .arg(shownView->viewport()->width())
                                    .arg(shownView->viewport()->height())
                                    .arg(strip.width())
                                    .arg(strip.height())));
        QCOMPARE(shownView->horizontalScrollBar()->value(), 0);
        const QRect visible = shownView->viewport()->rect();
        for (QLabel *caption : shownView->findChildren<QLabel *>()) {
            if (!caption->isVisible() || caption->text().isEmpty())
                continue;
            const QRect place(caption->mapTo(shownView->viewport(), QPoint(0, 0)), caption->size());
            QVERIFY2(visible.contains(place), qPrintable(caption->text()));
            // The price caption above the strip is not covered by it.
            if (!strip.isAncestorOf(caption))
                QVERIFY2(!place.intersects(strip.geometry()), qPrintable(caption->text()));
        }
    }

    // The wheel turned while the pointer passes over a closed list changes its choice only once
    // the list has the focus.
    void theWheelChangesAListOnlyWithTheFocus()
    {
        auto *box = dynamic_cast<CComboBox *>(view()->m_Schnell.GetDlgItem(IDC_BAUWERKSTYP));
        QVERIFY(box);
        box->SetCurSel(1);
        field(IDC_WOHNFLAECHE)->setFocus();
        QVERIFY(!box->hasFocus());
        // Without the focus the turn goes on to the page, which scrolls.
        tests::EventCounter passedOn(box->parentWidget(), QEvent::Wheel);
        QVERIFY(tests::ServerPointer::wheel(box, -1));
        QTRY_COMPARE(passedOn.count(), 1);
        QCOMPARE(box->GetCurSel(), 1);
        box->setFocus();
        tests::EventCounter turns(box, QEvent::Wheel);
        QVERIFY(tests::ServerPointer::wheel(box, -1));
        QTRY_COMPARE(turns.count(), 1);
        QCOMPARE(box->GetCurSel(), 2);
    }

    // Emptying a number field to type a new one asks nothing and counts 0; a text that is no
    // whole number gets the box. Typed amounts are saved, opened again and printed as shown.
    void typedAmountsAreSavedOpenedAndPrinted()
    {
        ModalHands hands;
        type(IDC_WOHNFLAECHE, QStringLiteral("140"));
        QVERIFY(!shown(IDC_SCHNELL_GESAMT).isEmpty());
        type(IDC_WOHNFLAECHE, QString());
        QCOMPARE(document()->m_nWohnflaeche, 0);
        QCOMPARE(shown(IDC_SCHNELL_GESAMT), QString());
        type(IDC_WOHNFLAECHE, QStringLiteral("140"));
        type(IDC_KELLERFLAECHE, QStringLiteral("60"));
        // A number the field cannot hold is kept as typed, every key of it, and calculates nothing; leaving the
        // field refuses it with one box naming the field and its range, and the focus goes back to it.
        type(IDC_GRUNDSTUECK, QStringLiteral("123456789012"));
        QCOMPARE(shown(IDC_GRUNDSTUECK), QStringLiteral("123456789012"));
        const QString estimate = shown(IDC_SCHNELL_GESAMT);
        hands.expect(rangeBox.arg(QStringLiteral("Grundstück [EUR]")), ModalHands::click(QStringLiteral("OK")));
        ModalHands::pressKey(Qt::Key_Tab);
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QTRY_VERIFY(holdsFocus(field(IDC_GRUNDSTUECK)));
        QCOMPARE(shown(IDC_GRUNDSTUECK), QStringLiteral("123456789012"));
        QCOMPARE(shown(IDC_SCHNELL_GESAMT), estimate);
        // Nor is it saved.
        hands.expect(QString(), ModalHands::chooseFile(file(QStringLiteral("nicht.tvl"))));
        hands.expect(rangeBox.arg(QStringLiteral("Grundstück [EUR]")), ModalHands::click(QStringLiteral("OK")));
        command(ID_FILE_SAVE_AS);
        QVERIFY2(hands.waitUntilAnswered(), qPrintable(hands.state()));
        QVERIFY(!QFile::exists(file(QStringLiteral("nicht.tvl"))));
        QCOMPARE(hands.unexpected(), QStringList());
        type(IDC_GRUNDSTUECK, QStringLiteral("80000"));
        const QString total = shown(IDC_SCHNELL_GESAMT);
        QVERIFY(!total.isEmpty());

        const QString path = file(QStringLiteral("haus.tvl"));
        hands.expect(QString(), ModalHands::chooseFile(path));
        command(ID_FILE_SAVE_AS);
        QVERIFY(hands.waitUntilAnswered());
        QVERIFY(QFile::exists(path));
        command(ID_FILE_NEW);
        QCOMPARE(document()->m_nWohnflaeche, 0);
        hands.expect(QString(), ModalHands::chooseFile(path));
        command(ID_FILE_OPEN);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(document()->m_nWohnflaeche, 140);
        QCOMPARE(shown(IDC_WOHNFLAECHE), QStringLiteral("140"));
        QCOMPARE(shown(IDC_KELLERFLAECHE), QStringLiteral("60"));
        QCOMPARE(shown(IDC_SCHNELL_GESAMT), total);

        const QString pdf = file(QStringLiteral("haus.pdf"));
        hands.expect(QString(), ModalHands::printToFile(pdf));
        command(ID_DRUCKEN_SCHNELL);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(hands.unexpected(), QStringList());
        const QString printed = tests::PdfText::text(pdf).simplified();
        QVERIFY2(printed.contains(total), qPrintable(total + QStringLiteral(" in: ") + printed));
    }
};

WL_FLOW_TEST_MAIN(TestBaukostenFlows)

#include "tst_baukosten_flows.moc"
