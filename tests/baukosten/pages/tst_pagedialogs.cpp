/*
 * Drives the detail result, trade key, plausibility and settings dialogs without a user, and
 * checks the resource templates behind them. A dialog test fills a document or the dialog's own
 * members, queues a callback with answerDialog and then calls DoModal, which runs the callback
 * while the dialog is up. The callback reads or clicks controls, and its return value becomes the
 * result of DoModal, so it has to be queued first. What it sees goes into local variables that are
 * compared after the dialog has ended. The two template tests open no dialog and walk the tables
 * instead. Shared between the tests are the installed resource tables and the static list of help
 * calls.
 */
#include "baukosten/app/baukostenresources.h"
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/pages/ccheckit.h"
#include "baukosten/pages/cdetailerg.h"
#include "baukosten/pages/cdetailgew.h"
#include "baukosten/pages/csettings.h"
#include "baukosten/pages/elementpage.h"
#include "baukosten/pages/pagetemplates.h"
#include "baukosten/resource.h"
#include "baukosten/controls/clabel.h"
#include "platform/mfc-ui/cbutton.h"
#include "platform/mfc-ui/cctlcolordc.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/csliderctrl.h"
#include "platform/mfc-ui/dialogbuilder.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/resources.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QLabel>
#include <QTest>

namespace {

// Stands for the view: records the commands sent to it and whether a dialog was still showing.
class CommandTarget : public QWidget, public CWnd
{
public:
    // QWidget is the first base and so is fully constructed before its pointer goes to CWnd.
    // Swapping the two bases would hand CWnd a widget that does not exist yet.
    CommandTarget() : CWnd(this) {}

    // Returns true to report the command as handled.
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam carries the command id; the high word can hold a notification
        // code and is dropped.
        commands << LOWORD(wParam);
        // A null showing also records false, so a test has to set it before the click if false is
        // to mean that the dialog was hidden.
        dialogShowing << (showing && showing->isVisible());
        return true;
    }

    // Grows in step with dialogShowing: entry i of both lists belongs to the same command.
    QVector<UINT> commands;
    QVector<bool> dialogShowing;
    // Not owned; the test points it at the dialog window from inside the callback.
    QWidget *showing = nullptr;
};

// Reads through the dialog rather than the document, so a test sees the text that the control
// really holds.
CString textOf(CWnd *dialog, UINT id)
{
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

// Sends a real mouse press and release to the widget behind the control, so the control's own
// click handling runs instead of a handler being called directly. The id has to exist in the
// dialog, because the result of GetDlgItem is used at once.
void clickControl(CWnd *dialog, UINT id)
{
    QTest::mouseClick(dialog->GetDlgItem(id)->GetSafeHwnd(), Qt::LeftButton);
}

// The fixed part of the currency warning, line breaks included. The box text is compared as a
// whole, so the blank before the third break counts too. One line per amount entered follows, each
// ending in a line break.
const QString warningHead = QStringLiteral(
    "Sie haben bereits Geldbeträge in DM eingegeben. Um\nRundungsfehler zu vermeiden, werden diese nicht um-\n"
    "gerechnet. Bitte rechnen Sie folgende Werte in EUR um, \nund ändern Sie die Eingabe manuell:\n\n");

} // namespace

// The detail result, the trade key, the plausibility report and the settings dialog: what they
// show, their preview icons, the currency warning and the values the settings collect.
class TestPageDialogs : public QObject
{
    Q_OBJECT

    const ResourceTables &m_tables = BaukostenResources::Tables();
    // Lives as long as the test object. The currency test expects this same name as the title of
    // the message box.
    CWinApp m_app{QStringLiteral("Baukosten")};

private slots:
    // Qt Test runs this once before the first test. The dialogs and Resources::Dialog need the
    // tables from here on.
    void initTestCase()
    {
        Resources::Install(&m_tables);
    }

    // Counterpart of initTestCase, run once after the last test.
    void cleanupTestCase() { Resources::Install(nullptr); }

    // The expected amounts are fixed shares of the costs: 1.5 % of 100 000 is 1.500,00 and 17.5 %
    // is 17.500,00, while the total repeats the costs. The DM row has the same figures as the EUR
    // row, so the currency changes the suffix and not the numbers.
    void tradeKeySpreadsTheDetailBuildingCosts_data()
    {
        QTest::addColumn<double>("costs");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("concrete");
        QTest::addColumn<QString>("total");
        QTest::newRow("100 000 EUR") << 100000.0 << 1 << "1.500,00 EUR" << "17.500,00 EUR" << "100.000,00 EUR";
        QTest::newRow("100 000 DM") << 100000.0 << 0 << "1.500,00 DM" << "17.500,00 DM" << "100.000,00 DM";
        QTest::newRow("nothing yet") << 0.0 << 1 << "0,00 EUR" << "0,00 EUR" << "0,00 EUR";
    }

    // Puts the costs straight into the document, lets the dialog take them over and reads back the
    // trade amounts followed by the sum.
    void tradeKeySpreadsTheDetailBuildingCosts()
    {
        QFETCH(double, costs);
        QFETCH(int, currency);
        QFETCH(QString, site);
        QFETCH(QString, concrete);
        QFETCH(QString, total);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_dDetailBaukosten = costs;
        doc.m_nWaehrung = currency;
        CDetailGew dialog(nullptr);
        // Has to come before DoModal, since the dialog gets its amounts from this call and not
        // from its constructor.
        dialog.TakeAmounts(doc);
        tests::ScriptedDialogs dialogs;
        QStringList amounts;
        QString caption;
        // The comparisons wait until after DoModal: QCOMPARE leaves the function with a plain
        // return when it fails, which a callback returning int cannot do.
        dialogs.answerDialog([&](QDialog *shown) {
            caption = shown->windowTitle();
            for (UINT id : CDetailGew::TradeControls())
                amounts << textOf(&dialog, id).ToQString();
            amounts << textOf(&dialog, IDC_GEW_SUMME).ToQString();
            return int(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(caption, QStringLiteral("Gewerkeschlüssel"));
        // 24 trades and the sum, which was appended last and therefore sits at index 24.
        QCOMPARE(amounts.size(), 25);
        QCOMPARE(amounts.at(0), site);
        QCOMPARE(amounts.at(3), concrete);
        QCOMPARE(amounts.at(24), total);
        // With no costs each of the 25 texts must still be a formatted zero, not an empty text.
        if (costs == 0.0) {
            for (const QString &amount : amounts)
                QCOMPARE(amount, QStringLiteral("0,00 EUR"));
        }
        // Spreading the costs must not alter the total in the document.
        QCOMPARE(doc.m_dDetailBaukosten, costs);
    }

    // Collects the text of the labels in the window and looks for the spellings that belong to
    // this dialog. No amounts are taken over, because only the fixed texts matter here.
    void tradeKeySpellsItsTradesItsOwnWay()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        CDetailGew dialog(nullptr);
        tests::ScriptedDialogs dialogs;
        QStringList texts;
        dialogs.answerDialog([&](QDialog *shown) {
            for (const QLabel *label : shown->findChildren<QLabel *>())
                texts << label->text();
            return int(IDCANCEL);
        });
        dialog.DoModal();
        for (const char *name : {"Natur- / Werksteinarbeiten", "Fliesen- / Plattenarbeiten",
                                 "Schlosser- /Stahlbauarbeiten", "Rohbau:", "Ausbau:", "Technik:", "Baukosten:"})
            QVERIFY2(texts.contains(QString::fromUtf8(name)), name);
        QVERIFY(texts.contains(QStringLiteral("Ein Gewerkeschlüssel rechnet die ermittelten Baukosten ohne Beachtung "
                                              "des Entwurfes nach üblichen prozentualen Anteilen um.")));
        // contains() on a list compares whole entries, so this rejects a label with exactly this
        // text; the longer spelling checked above does not trip it.
        QVERIFY(!texts.contains(QStringLiteral("Fliesenarbeiten")));
    }

    // Checks the table that ties controls to document members. The amounts are numbered in table
    // order, shown, and read back by control id, so two rows that were swapped would show each
    // other's number.
    void detailResultShowsTheDocumentsAmounts()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Every amount its own text, so that each control shows the member it belongs to.
        int n = 0;
        // row.amount is a pointer to a member of the document, so this loop writes through the
        // same table that the dialog reads. The first row gets "1.000,00 EUR", the eighth
        // "8.000,00 EUR" and the nineteenth "19.000,00 EUR".
        for (const CDetailErg::Group &group : CDetailErg::Groups()) {
            for (const CDetailErg::Row &row : group.rows)
                (doc.*row.amount).Format("%d.000,00 EUR", ++n);
        }
        CDetailErg dialog(nullptr);
        dialog.TakeResults(doc);
        tests::ScriptedDialogs dialogs;
        QMap<UINT, CString> shown;
        dialogs.answerDialog([&](QDialog *window) {
            for (const CDetailErg::Group &group : CDetailErg::Groups()) {
                for (const CDetailErg::Row &row : group.rows)
                    shown.insert(row.control, textOf(&dialog, row.control));
            }
            // Changes a shown amount and then closes with Return, to prove that even IDOK writes
            // nothing back: m_strBgSumme must still read "1.000,00 EUR" at the end.
            dialog.SetDlgItemText(1264, "geändert");
            QTest::keyClick(window, Qt::Key_Return);
            return dialog.result();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        // The map is keyed by control id, so a control named by two rows would leave fewer than 19
        // entries.
        QCOMPARE(shown.size(), 19);
        QCOMPARE(shown.value(1264), CString("1.000,00 EUR"));  // Baugrube
        QCOMPARE(shown.value(1274), CString("8.000,00 EUR"));  // Technik
        QCOMPARE(shown.value(1066), CString("16.000,00 EUR")); // Ausstattung
        QCOMPARE(shown.value(1282), CString("19.000,00 EUR")); // Gesamtkosten
        QCOMPARE(doc.m_strBgSumme, CString("1.000,00 EUR"));
    }

    // The same test body runs once for each of the two dialogs; the flag picks the class and the
    // id of its preview icon.
    void previewIconsCloseAndOpenTheDetailPreview_data()
    {
        QTest::addColumn<bool>("tradeKey");
        QTest::newRow("detail result") << false;
        QTest::newRow("trade key") << true;
    }

    // A click on the preview icon must first take the dialog off the screen and then send one
    // command to the parent. CommandTarget is the parent and notes both facts at the moment the
    // command arrives.
    void previewIconsCloseAndOpenTheDetailPreview()
    {
        QFETCH(bool, tradeKey);
        CommandTarget view;
        std::unique_ptr<CDialog> dialog;
        if (tradeKey)
            dialog = std::make_unique<CDetailGew>(&view);
        else
            dialog = std::make_unique<CDetailErg>(&view);
        tests::ScriptedDialogs dialogs;
        dialogs.answerDialog([&](QDialog *shown) {
            // The window must really be visible before the click, otherwise the false recorded by
            // the view would say nothing about the dialog having been closed.
            shown->show();
            view.showing = shown;
            clickControl(dialog.get(), tradeKey ? UINT(IDC_GEW_VORSCHAU) : UINT(IDC_DETAILERG_VORSCHAU));
            return dialog->result();
        });
        // The callback returned the dialog's own result instead of a fixed code, so IDCANCEL is
        // not something the test put in.
        QCOMPARE(dialog->DoModal(), int(IDCANCEL));
        QCOMPARE(view.commands, QVector<UINT>{ID_VORSCHAU_DETAIL});
        QCOMPARE(view.dialogShowing, QVector<bool>{false});
    }

    // The report text is set on the member before DoModal and must turn up unchanged in the
    // control.
    void plausibilityDialogShowsTheReportItIsGiven()
    {
        CCheckit dialog;
        dialog.m_strPruefung = "Alles in Ordnung.";
        tests::ScriptedDialogs dialogs;
        CString shown;
        QString caption;
        dialogs.answerDialog([&](QDialog *window) {
            caption = window->windowTitle();
            shown = textOf(&dialog, IDC_PRUEFUNG);
            return int(IDCANCEL);
        });
        dialog.DoModal();
        QCOMPARE(caption, QStringLiteral("Plausibilitätsprüfung"));
        QCOMPARE(shown, CString("Alles in Ordnung."));
    }

    // Takes the values both ways: members set before DoModal must appear in the controls, and
    // edits in the controls must be in the members after OK. The project name is left untouched,
    // to show that OK also keeps what nobody edited.
    void settingsShowAndCollectTheValues()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        CSettings dialog(&doc);
        dialog.m_strProjektname = "Neubau";
        dialog.m_strProjektort = "Kiel";
        dialog.m_strBauherr = "Jensen";
        dialog.m_strPlaner = "Büro Nord";
        dialog.m_nRegion = 8;
        dialog.m_nWaehrung = 1;
        tests::ScriptedDialogs dialogs;
        QString region;
        bool eurTicked = false;
        dialogs.answerDialog([&](QDialog *) {
            // Appends the caption of each ticked button, so two ticked regions would run together
            // into one text and fail the comparison, as would none.
            for (UINT id = IDC_REGION_ERSTE; id <= IDC_REGION_LETZTE; ++id) {
                if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
                    region += textOf(&dialog, id).ToQString();
            }
            eurTicked = dialog.IsDlgButtonChecked(IDC_EUR) == BST_CHECKED;
            dialog.SetDlgItemText(IDC_PLANER, "Büro Süd");
            // m_nRegion counts from zero: a click on the button two ids after the first gives 2.
            clickControl(&dialog, IDC_REGION_ERSTE + 2);
            // Goes through the dialog's own handling of OK, which is what collects the controls
            // into the members. The callback then passes on the result this left behind.
            dialog.SendMessage(WM_COMMAND, IDOK);
            return dialog.result();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        QCOMPARE(region, QStringLiteral("Meckl.-Vorpommern"));
        QVERIFY(eurTicked);
        QCOMPARE(dialog.m_strProjektname, CString("Neubau"));
        QCOMPARE(dialog.m_strPlaner, CString("Büro Süd"));
        QCOMPARE(dialog.m_nRegion, 2);
        QCOMPARE(dialog.m_nWaehrung, 1);
    }

    // Currency 0 is DM, whose button is hidden, so the dialog opens with no tick that a user could
    // see. Cancel must keep the 0, and in a second run a click on EUR must turn it into 1.
    void settingsOfADmDocumentTickNoVisibleCurrency()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        CSettings dialog(&doc);
        dialog.m_nWaehrung = 0;
        tests::ScriptedDialogs dialogs;
        bool dmVisible = true;
        bool eurTicked = true;
        int afterCancel = -1;
        dialogs.answerDialog([&](QDialog *) {
            dmVisible = dialog.GetDlgItem(IDC_DM)->IsWindowVisible();
            eurTicked = dialog.IsDlgButtonChecked(IDC_EUR) == BST_CHECKED;
            return int(IDCANCEL);
        });
        QCOMPARE(dialog.DoModal(), int(IDCANCEL));
        afterCancel = dialog.m_nWaehrung;
        QVERIFY(!dmVisible);
        QVERIFY(!eurTicked);
        QCOMPARE(afterCancel, 0);

        // The same dialog object is opened again, so this run starts from the 0 that Cancel left.
        // No answer for a message box is queued, because the click is not expected to warn here.
        dialogs.answerDialog([&](QDialog *) {
            clickControl(&dialog, IDC_EUR);
            dialog.SendMessage(WM_COMMAND, IDOK);
            return dialog.result();
        });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        QCOMPARE(dialog.m_nWaehrung, 1);
    }

    // The four numbers are the land price and the development costs of the quick calculator, then
    // the same two of the detail calculator. The expected lines keep that order.
    void euroWarnsOfAmountsAlreadyEntered_data()
    {
        QTest::addColumn<QVector<int>>("amounts");
        QTest::addColumn<QString>("lines");
        QTest::newRow("quick land only") << QVector<int>{50000, 0, 0, 0}
                                         << QStringLiteral("Schnellrechner: Grundstückspreis\n");
        QTest::newRow("all four") << QVector<int>{1, 2, 3, 4}
                                  << QStringLiteral("Schnellrechner: Grundstückspreis\n"
                                                    "Schnellrechner: Erschließungskosten\n"
                                                    "Detailrechner: Grundstückspreis\n"
                                                    "Detailrechner: Erschließungskosten\n");
        // The negative value shows that an amount counts as entered when it differs from zero, not
        // only when it is above zero.
        QTest::newRow("detail development only") << QVector<int>{0, 0, 0, -5}
                                                 << QStringLiteral("Detailrechner: Erschließungskosten\n");
        QTest::newRow("nothing entered") << QVector<int>{0, 0, 0, 0} << QString();
    }

    // Clicks EUR inside the settings dialog and checks the message box that this opens on top of
    // it. An empty list of lines stands for no box at all.
    void euroWarnsOfAmountsAlreadyEntered()
    {
        QFETCH(QVector<int>, amounts);
        QFETCH(QString, lines);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_nGrundstueck = amounts[0];
        doc.m_nErschliessung = amounts[1];
        doc.m_nNonGrundstueck = amounts[2];
        doc.m_nNonErschliessung = amounts[3];
        CSettings dialog(&doc);
        dialog.m_nWaehrung = 1;
        tests::ScriptedDialogs dialogs;
        // The box opens while this callback is still running, so its answer must be queued in here
        // before the click. It is queued only when a box is expected.
        dialogs.answerDialog([&](QDialog *) {
            // Clicking the currency that is ticked already warns as well.
            if (!lines.isEmpty())
                dialogs.answer(QMessageBox::Ok);
            clickControl(&dialog, IDC_EUR);
            return int(IDCANCEL);
        });
        dialog.DoModal();
        if (lines.isEmpty()) {
            // Just the settings dialog was recorded; a warning would have made it two calls.
            QCOMPARE(dialogs.calls().size(), 1);
            return;
        }
        // The settings dialog is the first call and the box the second, which is why last() below
        // yields the message.
        QCOMPARE(dialogs.calls().size(), 2);
        const platform::ui::MessageRequest &box = dialogs.last().message;
        QCOMPARE(box.title, QStringLiteral("Baukosten"));
        QCOMPARE(box.text, warningHead + lines);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Nothing is converted.
        QCOMPARE(doc.m_nGrundstueck, amounts[0]);
    }

    // Looking up a control by its id can yield only one control, so a repeated id within a
    // template would hide the other one. The same id in different templates is fine, as the set
    // starts empty for each.
    void everyTemplateHoldsEachControlOnce()
    {
        for (auto it = m_tables.dialogs.cbegin(); it != m_tables.dialogs.cend(); ++it) {
            QSet<UINT> ids;
            for (const DialogControl &control : it.value().controls) {
                // Fixed texts that nobody looks up share this id, so repeats of it are allowed.
                if (control.id == IDC_STATIC)
                    continue;
                QVERIFY2(!ids.contains(control.id),
                         qPrintable(QStringLiteral("template %1, control %2").arg(it.key()).arg(control.id)));
                ids.insert(control.id);
            }
        }
    }

    // Compares the table of element pages with the dialog templates. Each template is built on a
    // bare widget without its page class, so a wrong id or control type in a table row shows up
    // here and not only when the page is used.
    void elementPagesHaveTheControlsTheirRowsName()
    {
        for (const ElementPage *element : ElementPage::All()) {
            QWidget host;
            DialogBuilder::Build(*Resources::Dialog(element->templateId), &host);
            // Stands in for GetDlgItem, as the host is a plain QWidget. Children without a CWnd
            // are passed over, and nullptr means that the template lacks the id.
            auto item = [&host](UINT id) -> CWnd * {
                for (QWidget *child : host.findChildren<QWidget *>()) {
                    CWnd *window = CWnd::FromHandle(child);
                    if (window && window->GetDlgCtrlID() == id)
                        return window;
                }
                return nullptr;
            };
            const QString name = QString::fromUtf8(element->title);
            // The cast checks two things at once: it gives null for a missing control and also for
            // one that is not an edit field.
            QVERIFY2(dynamic_cast<CEdit *>(item(element->quantityEdit)), qPrintable(name));
            QVERIFY2(item(element->quantityCaption), qPrintable(name));
            for (UINT text : {element->priceText, element->totalText, element->pageFactor})
                QVERIFY2(item(text), qPrintable(name));
            QCOMPARE(int(element->options.size()), 6);
            for (const ElementPage::Option &option : element->options) {
                const QString row = name + QLatin1Char(' ') + QString::fromUtf8(option.captionText);
                QVERIFY2(item(option.caption), qPrintable(row));
                switch (option.input) {
                case ElementPage::Input::Slider:
                    QVERIFY2(dynamic_cast<CSliderCtrl *>(item(option.control)), qPrintable(row));
                    // The document's "normal" lies inside every range.
                    QVERIFY2(option.low <= 100 && 100 <= option.high, qPrintable(row));
                    break;
                // This kind needs everything a plain check box needs plus an area field and two
                // message texts, so it checks its extras and falls through to the button check.
                case ElementPage::Input::CheckWithArea:
                    QVERIFY2(dynamic_cast<CEdit *>(item(option.areaEdit)), qPrintable(row));
                    QVERIFY2(option.areaRequest && element->quantityMissing, qPrintable(row));
                    Q_FALLTHROUGH();
                case ElementPage::Input::Check:
                    QVERIFY2(dynamic_cast<CButton *>(item(option.control)), qPrintable(row));
                    break;
                }
                // An option with its own factor text must have that control. An id of 0 means it
                // has none, and then the page's common amount text has to exist.
                QVERIFY2(option.factor ? item(option.factor) != nullptr : item(element->amountText) != nullptr,
                         qPrintable(row));
            }
        }
    }

    // The topics stand in the order in which the dialog's label table lists its groups, since the
    // clicks follow that table.
    void groupLabelsOpenTheirTopics_data()
    {
        QTest::addColumn<bool>("tradeKey");
        QTest::addColumn<QStringList>("topics");
        QTest::newRow("detail result") << false
                                       << QStringList{"Detail-Baukosten", "Detail-Baunebenkosten", "Detail-Non-Baukosten",
                                                      "Detail-Steuern", "Detail-Gesamtkosten"};
        QTest::newRow("trade key") << true
                                   << QStringList{"Detail-Rohbau", "Detail-Ausbau", "Detail-Technik",
                                                  "Detail-GewBaukosten"};
    }

    // Clicks each group label and compares the recorded help calls with the topics, after noting
    // font, colour and cursor of the label.
    void groupLabelsOpenTheirTopics()
    {
        QFETCH(bool, tradeKey);
        QFETCH(QStringList, topics);
        std::unique_ptr<CDialog> dialog;
        QVector<UINT> labels;
        if (tradeKey) {
            dialog = std::make_unique<CDetailGew>(nullptr);
            for (const CDetailGew::GroupLabel &label : CDetailGew::GroupLabels())
                labels << label.control;
        } else {
            dialog = std::make_unique<CDetailErg>(nullptr);
            for (const CDetailErg::Group &group : CDetailErg::Groups())
                labels << group.label;
        }
        tests::ScriptedDialogs dialogs;
        // The record is static and outlives a test, so calls from the previous data row would
        // otherwise be counted again.
        HelpHook::Clear();
        QStringList styles;
        dialogs.answerDialog([&](QDialog *) {
            for (UINT id : labels) {
                auto *label = dynamic_cast<CLabel *>(dialog->GetDlgItem(id));
                // Packs weight, height and two yes/no checks into one text, so a failure shows
                // them together. A correct label gives "700 -10 1 1".
                styles << QStringLiteral("%1 %2 %3 %4")
                              .arg(label->GetLogFont().lfWeight)
                              .arg(label->GetLogFont().lfHeight)
                              .arg(label->GetTextColor() == RGB(153, 0, 0))
                              .arg(label->cursor().shape() == Qt::WhatsThisCursor);
                clickControl(dialog.get(), id);
            }
            auto *preview = dynamic_cast<CLabel *>(dialog->GetDlgItem(tradeKey ? UINT(IDC_GEW_VORSCHAU)
                                                                               : UINT(IDC_DETAILERG_VORSCHAU)));
            styles << QStringLiteral("preview %1").arg(preview->cursor().shape() == Qt::PointingHandCursor);
            return int(IDCANCEL);
        });
        dialog->DoModal();
        QStringList expected;
        for (int i = 0; i < labels.size(); ++i)
            expected << QStringLiteral("700 -10 1 1");
        expected << QStringLiteral("preview 1");
        QCOMPARE(styles, expected);
        QStringList opened;
        for (const HelpCall &call : HelpHook::Calls())
            opened << call.topic;
        QStringList expectedTopics;
        // "Detail-Rohbau", for example, becomes "Baukosten.chm::/Detail-Rohbau.html>Window2".
        for (const QString &topic : topics)
            expectedTopics << QStringLiteral("Baukosten.chm::/%1.html>Window2").arg(topic);
        QCOMPARE(opened, expectedTopics);
    }

    // Asks the label for its colours the way a parent window would when painting, without drawing
    // anything.
    void plausibilityReportLooksLikeTheTipLine()
    {
        CCheckit dialog;
        dialog.m_strPruefung = "Es muß sich hierbei keineswegs um einen Fehler handeln!";
        tests::ScriptedDialogs dialogs;
        CLabel *label = nullptr;
        QColor text;
        QBrush background;
        dialogs.answerDialog([&](QDialog *) {
            label = dynamic_cast<CLabel *>(dialog.GetDlgItem(IDC_PRUEFUNG));
            // Starts with black on white, so the colours compared below can only come from the
            // label.
            CCtlColorDC dc(QFont(), Qt::black, Qt::white);
            background = label->CtlColor(&dc, CTLCOLOR_STATIC);
            text = dc.TextColor();
            return int(IDCANCEL);
        });
        dialog.DoModal();
        QVERIFY(label);
        // The label is still read after DoModal has returned; it belongs to the dialog object,
        // which lives until the end of the test.
        QCOMPARE(label->GetLogFont().lfWeight, LONG(FW_BOLD));
        QCOMPARE(label->GetLogFont().lfHeight, -10);
        QCOMPARE(text, QColor(255, 255, 128));
        QCOMPARE(background.color(), QColor(130, 130, 130));
        QVERIFY(label->GetExStyle() & WS_EX_STATICEDGE);
    }
};

WL_TEST_MAIN(TestPageDialogs)
#include "tst_pagedialogs.moc"
