#include "platform/mfc-ui/cmdichildwnd.h"
#include "platform/mfc-ui/cmdiclientwnd.h"
#include "platform/mfc-ui/cpropertypage.h"
#include "platform/mfc-ui/cpropertysheet.h"
#include "platform/mfc-ui/ctabctrl.h"
#include "platform/mfc-ui/modulefilename.h"
#include "platform/ui/dialogprovider.h"
#include "ramvero/app/cmainframe.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/ramverodialogprovider.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/calc/ccalcdataertrag.h"
#include "ramvero/controls/cnumedit.h"
#include "ramvero/documents/cbaukostendoc.h"
#include "ramvero/documents/cdataertrag.h"
#include "ramvero/documents/certragdoc.h"
#include "ramvero/documents/chonorardoc.h"
#include "ramvero/resource.h"
#include "ramvero/views/cramveroinputview.h"
#include "ramvero/views/cramverooutputview.h"
#include "tests/ramvero/app/ramverodesktop.h"
#include "tests/support/formwalker.h"
#include "tests/support/modalhands.h"
#include "tests/support/pdftext.h"
#include "tests/support/serverpointer.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testenvironment.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <QTabBar>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolTip>

#include <memory>

using tests::ModalHands;
using tests::ServerPointer;

namespace {

const QString programName = QStringLiteral("Kalkuvo");
const QString takeOverQuestion = QStringLiteral("Sollen Daten aus einer Baukostenermittlung");

// The program's own box showing `text`, answered with `button`.
void answerBox(ModalHands &hands, const QString &text, const QString &button = QStringLiteral("OK"))
{
    hands.expectShowing(programName, text, ModalHands::click(button));
}

CWnd *control(CRamveroDoc *document, UINT id)
{
    return document->m_pInputView->GetDlgItem(id);
}

CNumEdit *numberField(CRamveroDoc *document, UINT id)
{
    return dynamic_cast<CNumEdit *>(control(document, id));
}

CComboBoxEx2 *list(CRamveroDoc *document, UINT id)
{
    return dynamic_cast<CComboBoxEx2 *>(control(document, id));
}

// Types into a field of the form as a person does: the field gets the focus and its text is
// replaced by the keys.
void type(CRamveroDoc *document, UINT id, const QString &keys)
{
    CNumEdit *field = numberField(document, id);
    field->setFocus();
    field->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, keys);
}

// Chooses an entry of a list as a click in its drop-down does.
void pick(CRamveroDoc *document, UINT id, const QString &entry)
{
    CComboBoxEx2 *box = list(document, id);
    const int index = box->findText(entry);
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Enter in a field of the form calculates.
void calculate(CRamveroDoc *document, UINT inField)
{
    CNumEdit *field = numberField(document, inField);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
}

// What the X server shows of a widget is what the widget draws now: nothing old is left on
// the screen.
bool screenShowsCurrentNow(QWidget *widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage onScreen = widget->screen()
                                ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    return onScreen == widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Waits until the screen shows what the widget draws; false when it does not within five seconds.
bool screenShowsCurrent(QWidget *widget)
{
    return QTest::qWaitFor([widget] { return screenShowsCurrentNow(widget); }, 5000);
}

// Whether the widget draws anything but its background in `area` (all of it when null).
bool drawsSomething(QWidget *widget, const QRect &area = QRect())
{
    const QImage drawn = widget->grab(area.isNull() ? widget->rect() : area).toImage().convertToFormat(
        QImage::Format_RGB32);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

// The visible control of a dialog with that id.
CWnd *dialogItem(QWidget *dialog, UINT id)
{
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        CWnd *item = CWnd::FromHandle(child);
        if (item && child->isVisible() && item->GetDlgCtrlID() == id)
            return item;
    }
    return nullptr;
}

// Types into a field of a dialog: a text replaced by the keys, emptied by none.
void typeInto(QWidget *dialog, UINT id, const QString &keys)
{
    CWnd *item = dialogItem(dialog, id);
    if (!item) {
        QTest::qFail(qPrintable(QStringLiteral("no field %1 in %2").arg(id).arg(dialog->windowTitle())), __FILE__,
                     __LINE__);
        return;
    }
    auto *field = qobject_cast<QLineEdit *>(item->GetSafeHwnd());
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, keys);
}

QString itemText(QWidget *dialog, UINT id)
{
    CWnd *item = dialogItem(dialog, id);
    CString text;
    if (item)
        item->GetWindowText(text);
    return text.ToQString();
}

// Clicks the tab of a property sheet that reads `caption`.
void showPage(QWidget *sheet, const QString &caption)
{
    for (QTabBar *tabs : sheet->findChildren<QTabBar *>()) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->tabText(index) == caption)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
        }
    }
}

QWidget *resultPane(CRamveroDoc *document)
{
    return document->m_pOutputView->viewport();
}

// The text of each page of a PDF file.
QStringList pdfPages(const QString &path)
{
    QStringList pages = tests::PdfText::text(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The line of a page whose first words are `caption`, blanks squeezed.
QString lineOf(const QString &page, const QString &caption)
{
    for (const QString &line : page.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (simple == caption || simple.startsWith(caption + QLatin1Char(' ')))
            return simple;
    }
    return QString();
}

// The text of the button that has the keyboard focus, without its mnemonic; empty when no button has it.
QString focusedButton()
{
    const auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    return button ? button->text().remove(QLatin1Char('&')) : QString();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where a control lies in the part of the form its pane shows.
QRect placeInView(const CRamveroInputView *form, const QWidget *control)
{
    return QRect(control->mapTo(form->viewport(), QPoint(0, 0)), control->size());
}

} // namespace

// The calculator as a person uses it: the program on an X server with its own boxes and dialogs,
// the shipped rmv.ini in its program folder, amounts typed by keys, dialogs answered by typing and
// clicking, files saved and opened through the file dialogs and pages printed into PDF files.
class TestRamveroFlows : public QObject
{
    Q_OBJECT

    std::unique_ptr<RamveroDesktop> m_desktop;
    std::unique_ptr<QTemporaryDir> m_files;
    CRamveroApp *m_app = nullptr;

    CMainFrame *frame() const { return static_cast<CMainFrame *>(m_app->m_pMainWnd); }
    QString file(const QString &name) const { return m_files->filePath(name); }

    void command(UINT id) { frame()->SendMessage(WM_COMMAND, id); }

    template <class Document>
    Document *lastOf(const QList<CDocument *> &family) const
    {
        return family.isEmpty() ? nullptr : dynamic_cast<Document *>(family.last());
    }

    // A new document of the command's type, without taking over a cost estimate.
    template <class Document>
    Document *newDocument(UINT id, const QList<CDocument *> &family)
    {
        ModalHands hands;
        if (id != ID_FILE_NEW_BAUKOSTEN)
            answerBox(hands, takeOverQuestion, QStringLiteral("Nein"));
        command(id);
        if (!hands.waitUntilAnswered())
            return nullptr;
        return lastOf<Document>(family);
    }

    CErtragDoc *newSale() { return newDocument<CErtragDoc>(ID_FILE_NEW_VERKAUF, m_app->m_listVerkaufDocs); }
    CBaukostenDoc *newCostEstimate()
    {
        return newDocument<CBaukostenDoc>(ID_FILE_NEW_BAUKOSTEN, m_app->m_listBaukostenDocs);
    }
    CHonorarDoc *newFee() { return newDocument<CHonorarDoc>(ID_FILE_NEW_HONORAR, m_app->m_listHonorarDocs); }

    // A sale of 300 m² of offices at 4.500 EUR, for 1.000.000 EUR.
    CErtragDoc *typedSale()
    {
        CErtragDoc *sale = newSale();
        if (!sale)
            return nullptr;
        type(sale, IDC_GESAMTKOSTEN, QStringLiteral("1000000"));
        type(sale, IDC_ERTRAG_HAUPTNUTZFLAECHE, QStringLiteral("300"));
        pick(sale, IDC_NUTZTYP_A, QStringLiteral("Büro"));
        pick(sale, IDC_ANTEIL_A, QStringLiteral("100 %"));
        type(sale, IDC_ERTRAG_PREIS_A, QStringLiteral("4500"));
        return sale;
    }

    bool saveAs(CRamveroDoc *document, const QString &path)
    {
        ModalHands hands;
        hands.expect(QString(), ModalHands::chooseFile(path));
        document->m_pInputView->SetFocus();
        command(ID_FILE_SAVE_AS);
        return hands.waitUntilAnswered() && QFile::exists(path);
    }

    CDocument *open(const QString &path)
    {
        ModalHands hands;
        hands.expect(QString(), ModalHands::chooseFile(path));
        command(ID_FILE_OPEN);
        if (!hands.waitUntilAnswered())
            return nullptr;
        CMDIChildWnd *active = frame()->MDIGetActive();
        return active ? active->GetActiveDocument() : nullptr;
    }

    void closeActive() { command(ID_FILE_CLOSE); }

    // Prints the active document through the print dialog into a PDF file; the pages' texts.
    QStringList print(const QString &name)
    {
        const QString path = file(name);
        ModalHands hands;
        hands.expect(QString(), ModalHands::printToFile(path));
        command(ID_FILE_PRINT);
        if (!hands.waitUntilAnswered())
            return QStringList();
        return pdfPages(path);
    }

    // The number fields that the user left alone show nothing but their grey cue.
    static void verifyUnset(CRamveroDoc *document, const QVector<QPair<UINT, QString>> &fields)
    {
        for (const auto &field : fields) {
            const CNumEdit *edit = numberField(document, field.first);
            QVERIFY2(edit->text().isEmpty(),
                     qPrintable(QStringLiteral("%1 shows \"%2\"").arg(field.first).arg(edit->text())));
            QCOMPARE(edit->placeholderText(), field.second);
        }
    }

    static QVector<QPair<UINT, QString>> unsetSaleFields()
    {
        return {{IDC_EIGENKAPITAL, QString()},
                {IDC_ERTRAG_PREIS_A + 1, QStringLiteral("Preis")},
                {IDC_ERTRAG_PREIS_A + 2, QStringLiteral("Preis")},
                {IDC_ERTRAG_PREIS_A + 3, QStringLiteral("Preis")},
                {IDC_STELLPLAETZE, QStringLiteral("Anzahl")},
                {IDC_PREIS_PRO_STELLPLATZ, QStringLiteral("Preis")}};
    }

private slots:
    void initTestCase() { QVERIFY2(ServerPointer::available(), "the X server offers no XTEST"); }

    void init()
    {
        m_desktop = std::make_unique<RamveroDesktop>();
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_desktop->Start());
        m_app = m_desktop->App();
    }

    void cleanup()
    {
        m_app = nullptr;
        m_desktop.reset();
    }

    // Typed amounts are kept as typed, a letter is refused with a tip, and a field the user left
    // alone stays empty with its cue after the preferences, after saving and opening again, and
    // on the printed page.
    void unsetFieldsStayUnsetWhereverTheFormIsShownAgain()
    {
        CErtragDoc *sale = newSale();
        QVERIFY(sale);
        // The shipped default use type is selected.
        QCOMPARE(list(sale, IDC_NUTZTYP_A)->currentText(), QStringLiteral("- keine -"));
        type(sale, IDC_GESAMTKOSTEN, QStringLiteral("1000000"));
        type(sale, IDC_ERTRAG_HAUPTNUTZFLAECHE, QStringLiteral("200"));
        pick(sale, IDC_NUTZTYP_A, QStringLiteral("Büro"));
        pick(sale, IDC_ANTEIL_A, QStringLiteral("100 %"));
        type(sale, IDC_ERTRAG_PREIS_A, QStringLiteral("55a"));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().startsWith(QStringLiteral("Unzulässiges Zeichen")), qPrintable(QToolTip::text()));
        QTest::keyClicks(numberField(sale, IDC_ERTRAG_PREIS_A), QStringLiteral("00"));
        QCOMPARE(numberField(sale, IDC_ERTRAG_PREIS_A)->text(), QStringLiteral("5500"));
        calculate(sale, IDC_ERTRAG_PREIS_A);
        QCOMPARE(sale->Results().m_dNutzenA, 1100000.0);
        verifyUnset(sale, unsetSaleFields());

        ModalHands hands;
        hands.expect(QStringLiteral("Voreinstellungen"), ModalHands::click(QStringLiteral("OK")));
        answerBox(hands, QStringLiteral("Die Änderung der Baupreise"));
        command(ID_VOREINSTELLUNGEN);
        QVERIFY(hands.waitUntilAnswered());
        QVERIFY(hands.unexpected().isEmpty());
        verifyUnset(sale, unsetSaleFields());
        QCOMPARE(numberField(sale, IDC_ERTRAG_PREIS_A)->text(), QStringLiteral("5500"));
        QCOMPARE(numberField(sale, IDC_GESAMTKOSTEN)->text(), QStringLiteral("1000000"));

        const QString path = file(QStringLiteral("buero.rvk"));
        QVERIFY(saveAs(sale, path));
        closeActive();
        QVERIFY(m_app->m_listVerkaufDocs.isEmpty());
        auto *opened = dynamic_cast<CErtragDoc *>(open(path));
        QVERIFY(opened);
        // The file holds 0 for what nobody typed, as it always did.
        QCOMPARE(opened->Data().m_dEigenkapital, 0.0);
        QCOMPARE(opened->Data().m_nutzung[1].m_dPreis, 0.0);
        verifyUnset(opened, unsetSaleFields());
        QCOMPARE(numberField(opened, IDC_ERTRAG_PREIS_A)->text(), QStringLiteral("5.500"));

        // Printed: unset fields empty, amounts grouped, one sign per percentage, the equity rate's
        // row, and the return of 35.000 / 1.065.000 = 3,286 % rounded.
        const QStringList pages = print(QStringLiteral("buero.pdf"));
        QCOMPARE(pages.size(), 2);
        const QString input = pages.at(0);
        QCOMPARE(lineOf(input, QStringLiteral("Eigenkapital")), QStringLiteral("Eigenkapital"));
        QCOMPARE(lineOf(input, QStringLiteral("Gesamtsumme")),
                 QStringLiteral("Gesamtsumme Kosten brutto * 1.000.000 EUR"));
        QCOMPARE(lineOf(input, QStringLiteral("Eigenkapitalverzinsung")),
                 QStringLiteral("Eigenkapitalverzinsung 4,0 %"));
        QCOMPARE(lineOf(input, QStringLiteral("Nutzung A")), QStringLiteral("Nutzung A * Büro 100 % 5.500 EUR / m2"));
        QVERIFY(!lineOf(input, QStringLiteral("Nutzung B")).contains(QStringLiteral("EUR")));
        QVERIFY(!lineOf(input, QStringLiteral("Verkauf von PKW-Stellplätzen")).contains(QStringLiteral("EUR")));
        const QString result = pages.at(1);
        QCOMPARE(lineOf(result, QStringLiteral("Verkauf Büro")), QStringLiteral("Verkauf Büro 1.100.000 EUR"));
        QCOMPARE(lineOf(result, QStringLiteral("Rendite")), QStringLiteral("Rendite vor Steuern 3,29 %"));
        for (const QString &page : pages) {
            QVERIFY2(!page.contains(QRegularExpression(QStringLiteral("%\\s*%"))), qPrintable(page));
            QVERIFY2(!page.contains(QRegularExpression(QStringLiteral("-0(?![0-9,])"))), qPrintable(page));
        }
    }

    // A price or a percentage emptied or not a number is refused on OK with a box that names it;
    // the sheet stays with the field focused, and Abbrechen stores nothing.
    void emptiedPreferencesAreRefusedAndNothingIsStored()
    {
        const UINT multiFamily = IDC_NUTZTYP_PREIS_ERSTER + 1;
        QString storedPrice;
        QString storedShare;
        bool focusedAfterRefusal = false;
        ModalHands hands;
        hands.expect(QStringLiteral("Voreinstellungen"), [&](QWidget *sheet) {
            storedPrice = itemText(sheet, multiFamily);
            typeInto(sheet, multiFamily, QString());
            ModalHands::clickButton(sheet, QStringLiteral("OK"));
        });
        answerBox(hands, QStringLiteral("\"Mehrfamilienhaus\""));
        hands.expect(QStringLiteral("Voreinstellungen"), [&](QWidget *sheet) {
            focusedAfterRefusal = QApplication::focusWidget() == dialogItem(sheet, multiFamily)->GetSafeHwnd();
            typeInto(sheet, multiFamily, QStringLiteral("abc"));
            ModalHands::clickButton(sheet, QStringLiteral("OK"));
        });
        answerBox(hands, QStringLiteral("\"Mehrfamilienhaus\""));
        hands.expect(QStringLiteral("Voreinstellungen"), [&](QWidget *sheet) {
            // Leaving a page takes its values, so the price goes back first.
            typeInto(sheet, multiFamily, storedPrice);
            showPage(sheet, QStringLiteral("Prozentsätze"));
            storedShare = itemText(sheet, IDC_VERWALTUNGSKOSTEN);
            typeInto(sheet, IDC_VERWALTUNGSKOSTEN, QString());
            ModalHands::clickButton(sheet, QStringLiteral("OK"));
        });
        answerBox(hands, QStringLiteral("\"Verwaltungskosten\""));
        hands.expect(QStringLiteral("Voreinstellungen"), [](QWidget *sheet) {
            typeInto(sheet, IDC_VERWALTUNGSKOSTEN, QStringLiteral("101"));
            ModalHands::clickButton(sheet, QStringLiteral("OK"));
        });
        answerBox(hands, QStringLiteral("\"Verwaltungskosten\""));
        hands.expect(QStringLiteral("Voreinstellungen"), ModalHands::click(QStringLiteral("Abbrechen")));
        command(ID_VOREINSTELLUNGEN);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(hands.unexpected(), QStringList());
        QVERIFY(focusedAfterRefusal);

        QString priceAfter;
        QString shareAfter;
        hands.expect(QStringLiteral("Voreinstellungen"), [&](QWidget *sheet) {
            priceAfter = itemText(sheet, multiFamily);
            showPage(sheet, QStringLiteral("Prozentsätze"));
            shareAfter = itemText(sheet, IDC_VERWALTUNGSKOSTEN);
            ModalHands::clickButton(sheet, QStringLiteral("Abbrechen"));
        });
        command(ID_VOREINSTELLUNGEN);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(priceAfter, storedPrice);
        QCOMPARE(shareAfter, storedShare);
    }

    // The OK of a warning over a modal dialog takes a click of the X server's pointer, which came
    // from the dialog's own OK.
    void aWarningOverAModalDialogTakesPointerClicks_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<UINT>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("price index") << UINT(ID_BAUPREISINDEX) << QStringLiteral("Baupreisindex")
                                     << UINT(IDC_INDEX_JAHR3) << QStringLiteral("124,4x")
                                     << QStringLiteral("Es sind nur folgende Zeichen erlaubt");
        QTest::newRow("index too high") << UINT(ID_BAUPREISINDEX) << QStringLiteral("Baupreisindex")
                                        << UINT(IDC_INDEX_JAHR3) << QStringLiteral("99999999999")
                                        << QStringLiteral("höchstens 10.000");
        QTest::newRow("preferences") << UINT(ID_VOREINSTELLUNGEN) << QStringLiteral("Voreinstellungen")
                                     << UINT(IDC_NUTZTYP_PREIS_ERSTER) << QStringLiteral("-5")
                                     << QStringLiteral("\"Einfamilienhaus\"");
    }

    void aWarningOverAModalDialogTakesPointerClicks()
    {
        QFETCH(UINT, command);
        QFETCH(QString, title);
        QFETCH(UINT, field);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        bool reachedOk = false;
        ModalHands hands;
        hands.expect(title, [&](QWidget *dialog) {
            typeInto(dialog, field, typed);
            reachedOk = ServerPointer::click(ModalHands::button(dialog, QStringLiteral("OK")));
        });
        hands.expectShowing(programName, warning, ModalHands::clickByPointer(QStringLiteral("OK")));
        hands.expect(title, ModalHands::clickByPointer(QStringLiteral("Abbrechen")));
        this->command(command);
        QVERIFY(hands.waitUntilAnswered());
        QVERIFY(reachedOk);
        QCOMPARE(hands.unexpected(), QStringList());
        QCOMPARE(hands.answered().size(), 3);
    }


    // Tab walks each form from the project name round to it again, and the pane shows every field
    // the focus reaches, scrolling as it goes: nothing is typed into a field out of sight.
    void tabKeepsTheFocusedFieldInView_data() { addKindRows(); }

    void tabKeepsTheFocusedFieldInView()
    {
        QFETCH(int, kind);
        CRamveroDoc *document = typedDocument(Kind(kind));
        QVERIFY(document);
        CRamveroInputView *form = document->m_pInputView;
        QVERIFY2(form->verticalScrollBar()->maximum() > 0, "the whole form fits its pane");
        QWidget *first = control(document, IDC_PROJEKT)->GetSafeHwnd();
        first->setFocus();
        int reached = 0;
        do {
            ModalHands::pressKey(Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && form->viewport()->isAncestorOf(focus));
            QVERIFY2(form->viewport()->rect().contains(placeInView(form, focus)),
                     qPrintable(QStringLiteral("field %1 at %2, %3 of a pane %4 high")
                                    .arg(CWnd::FromHandle(focus)->GetDlgCtrlID())
                                    .arg(placeInView(form, focus).x())
                                    .arg(placeInView(form, focus).y())
                                    .arg(form->viewport()->height())));
        } while (QApplication::focusWidget() != first && ++reached < 100);
        QVERIFY(reached > 10 && reached < 100);
    }

    // The pages of "Voreinstellungen" are reached by keys as on Windows: Strg+Tab and Strg+Bild ab
    // show the next page, Strg+Umschalt+Tab and Strg+Bild auf the one before, round the end, each
    // with the focus on a field of the page shown; Tab reaches the tab strip, which shows that it
    // has the focus and whose arrow keys switch the pages too.
    void thePreferencesPagesAreReachedByKeys()
    {
        QVector<int> pages;
        bool focusInPage = true;
        bool stripReached = false;
        bool focusShown = false;
        ModalHands hands;
        hands.expect(QStringLiteral("Voreinstellungen"), [&](QWidget *window) {
            auto *sheet = dynamic_cast<CPropertySheet *>(window);
            const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
                ModalHands::pressKey(key, modifiers);
                pages << sheet->GetActiveIndex();
                QWidget *focus = QApplication::focusWidget();
                focusInPage = focusInPage && focus && sheet->GetActivePage()->isAncestorOf(focus);
            };
            press(Qt::Key_Tab, Qt::ControlModifier);
            press(Qt::Key_PageDown, Qt::ControlModifier);
            press(Qt::Key_Tab, Qt::ControlModifier);
            press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            press(Qt::Key_PageUp, Qt::ControlModifier);
            QTabBar *strip = sheet->GetTabControl();
            const QImage unfocused = strip->grab().toImage();
            for (int step = 0; step < 60 && !strip->hasFocus(); ++step)
                ModalHands::pressKey(Qt::Key_Tab);
            stripReached = strip->hasFocus();
            focusShown = strip->grab().toImage() != unfocused;
            ModalHands::pressKey(Qt::Key_Right);
            pages << sheet->GetActiveIndex();
            ModalHands::pressKey(Qt::Key_Left);
            pages << sheet->GetActiveIndex();
            ModalHands::clickButton(sheet, QStringLiteral("Abbrechen"));
        });
        command(ID_VOREINSTELLUNGEN);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(hands.unexpected(), QStringList());
        QCOMPARE(pages.mid(0, 5), (QVector<int>{1, 2, 0, 2, 1}));
        QVERIFY2(focusInPage, "a page shown by keys left the focus outside it");
        QVERIFY2(stripReached, "Tab does not reach the tab strip");
        QVERIFY2(focusShown, "the tab strip does not show its focus");
        QCOMPARE(pages.mid(5), (QVector<int>{2, 1}));
    }

    // Whoever answers a box goes on typing where they are: after "Nein" to taking over a cost
    // estimate the keys go into the new form, and after the preferences and their note into the
    // field the user was in.
    void theKeysGoOnWhereTheUserIsAfterABox()
    {
        CHonorarDoc *fee = newFee();
        QVERIFY(fee);
        ModalHands::typeKeys(QStringLiteral("Halle"));
        QCOMPARE(control(fee, IDC_PROJEKT)->GetSafeHwnd()->property("text").toString(), QStringLiteral("Halle"));

        type(fee, IDC_KB_TECHNIK, QStringLiteral("100"));
        ModalHands hands;
        hands.expect(QStringLiteral("Voreinstellungen"), ModalHands::click(QStringLiteral("OK")));
        answerBox(hands, QStringLiteral("Die Änderung der Baupreise"));
        command(ID_VOREINSTELLUNGEN);
        QVERIFY(hands.waitUntilAnswered());
        ModalHands::typeKeys(QStringLiteral("0"));
        QCOMPARE(numberField(fee, IDC_KB_TECHNIK)->text(), QStringLiteral("1000"));
    }

    // A new window takes the keys in its first field: the first window and one opened beside another, with the
    // question about taking over a cost estimate and without.
    void theKeysGoIntoANewWindow_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<int>("kind");
        QTest::newRow("the first cost estimate") << QVector<int>() << int(CostEstimate);
        QTest::newRow("a cost estimate beside a sale") << QVector<int>{Sale} << int(CostEstimate);
        QTest::newRow("a second cost estimate") << QVector<int>{CostEstimate} << int(CostEstimate);
        QTest::newRow("a fee beside a cost estimate") << QVector<int>{CostEstimate} << int(Fee);
    }

    void theKeysGoIntoANewWindow()
    {
        QFETCH(QVector<int>, before);
        QFETCH(int, kind);
        for (int open : before)
            QVERIFY(newDocumentOf(Kind(open)));
        CRamveroDoc *document = newDocumentOf(Kind(kind));
        QVERIFY(document);
        ModalHands::typeKeys(QStringLiteral("Halle"));
        QCOMPARE(control(document, IDC_PROJEKT)->GetSafeHwnd()->property("text").toString(), QStringLiteral("Halle"));
    }

    // Every question opens with its default button "Ja" focused, as the system's boxes do, so Tab
    // and the space bar answer "Nein": the changed fee is closed without saving, a new fee takes
    // over nothing.
    void aQuestionOpensOnItsDefaultButton_data()
    {
        QTest::addColumn<QString>("question");
        QTest::newRow("save") << QStringLiteral("Änderungen in");
        QTest::newRow("take over") << takeOverQuestion;
    }

    void aQuestionOpensOnItsDefaultButton()
    {
        QFETCH(QString, question);
        const QString path = file(QStringLiteral("honorar.rhn"));
        QByteArray saved;
        if (question != takeOverQuestion) {
            CRamveroDoc *fee = typedDocument(Fee);
            QVERIFY(fee);
            QVERIFY(saveAs(fee, path));
            saved = fileBytes(path);
            type(fee, IDC_KB_TECHNIK, QStringLiteral("200000"));
        }
        QString focusedFirst;
        QString focusedAfterTab;
        ModalHands hands;
        hands.expectShowing(programName, question, [&](QWidget *) {
            focusedFirst = focusedButton();
            ModalHands::pressKey(Qt::Key_Tab);
            focusedAfterTab = focusedButton();
            ModalHands::pressKey(Qt::Key_Space);
        });
        command(question == takeOverQuestion ? UINT(ID_FILE_NEW_HONORAR) : UINT(ID_FILE_CLOSE));
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(hands.unexpected(), QStringList());
        QCOMPARE(focusedFirst, QStringLiteral("Ja"));
        QCOMPARE(focusedAfterTab, QStringLiteral("Nein"));
        if (question == takeOverQuestion) {
            QCOMPARE(m_app->m_listHonorarDocs.size(), 1);
        } else {
            QVERIFY(m_app->m_listHonorarDocs.isEmpty());
            QCOMPARE(fileBytes(path), saved);
        }
    }

    // A document window opened while the others are maximised fills the area as they do.
    void aWindowOpenedIntoAMaximisedAreaIsMaximised()
    {
        const auto fillsTheArea = [this] {
            const CMDIChildWnd *window = frame()->MDIGetActive();
            return window->isMaximized() && window->geometry() == frame()->GetMDIClient()->viewport()->rect();
        };
        QVERIFY(newFee());
        QVERIFY(fillsTheArea());
        QVERIFY(newSale());
        QVERIFY2(fillsTheArea(), qPrintable(QStringLiteral("the sale fills %1 px of %2")
                                                .arg(frame()->MDIGetActive()->width())
                                                .arg(frame()->GetMDIClient()->viewport()->width())));
        QVERIFY(newCostEstimate());
        QVERIFY(fillsTheArea());
    }

private:
    // The width at which a document window shows its whole form.
    static int usableWidth(CMDIChildWnd *window)
    {
        auto *document = dynamic_cast<CRamveroDoc *>(window->GetActiveDocument());
        const CRamveroInputView *form = document->m_pInputView;
        const int chrome = window->width() - form->viewport()->width();
        return form->GetTotalDeviceSize().cx + chrome;
    }

    static void verifyUsable(CMDIChildWnd *window)
    {
        auto *document = dynamic_cast<CRamveroDoc *>(window->GetActiveDocument());
        QVERIFY(document);
        const CRamveroInputView *form = document->m_pInputView;
        const QRect area = window->mdiArea()->viewport()->rect();
        QVERIFY(!window->isMaximized());
        QVERIFY(area.contains(window->geometry()));
        QVERIFY2(form->isVisible() && form->viewport()->width() >= form->GetTotalDeviceSize().cx,
                 qPrintable(QStringLiteral("%1 is %2 x %3, its form %4 wide")
                                .arg(window->windowTitle())
                                .arg(window->width())
                                .arg(window->height())
                                .arg(form->GetTotalDeviceSize().cx)));
        // The form pane is half the window: as high as the form, or the window as high as the
        // area below its top edge.
        QVERIFY(form->viewport()->height() >= form->GetTotalDeviceSize().cy
                || window->geometry().bottom() >= area.bottom());
    }

    enum Kind { Sale, CostEstimate, Fee };

    CRamveroDoc *newDocumentOf(Kind kind)
    {
        switch (kind) {
        case Sale:
            return newSale();
        case CostEstimate:
            return newCostEstimate();
        case Fee:
            return newFee();
        }
        return nullptr;
    }

    // A document of the kind with the inputs of a calculation typed in.
    CRamveroDoc *typedDocument(Kind kind)
    {
        switch (kind) {
        case Sale:
            return typedSale();
        case CostEstimate: {
            CBaukostenDoc *estimate = newCostEstimate();
            if (!estimate)
                return nullptr;
            type(estimate, IDC_HAUPTNUTZFLAECHE, QStringLiteral("500"));
            pick(estimate, IDC_NUTZTYP_A, QStringLiteral("Einfamilienhaus"));
            pick(estimate, IDC_ANTEIL_A, QStringLiteral("100 %"));
            return estimate;
        }
        case Fee: {
            CHonorarDoc *fee = newFee();
            if (!fee)
                return nullptr;
            type(fee, IDC_KB_BAUWERK, QStringLiteral("400000"));
            type(fee, IDC_KB_TECHNIK, QStringLiteral("100000"));
            return fee;
        }
        }
        return nullptr;
    }

    // The fields whose emptying the calculation refuses, and the words of its refusal.
    static QPair<QVector<UINT>, QString> refusal(Kind kind)
    {
        switch (kind) {
        case Sale:
            return {{IDC_ERTRAG_HAUPTNUTZFLAECHE}, QStringLiteral("Die erzielbare Hauptnutzfläche")};
        case CostEstimate:
            return {{IDC_HAUPTNUTZFLAECHE}, QStringLiteral("Die erzielbare Hauptnutzfläche")};
        case Fee:
            return {{IDC_KB_BAUWERK, IDC_KB_TECHNIK}, QStringLiteral("mindestens einmal die Baukosten")};
        }
        return {};
    }

    // Empties the fields and calculates; the refusal is answered.
    bool provokeRefusal(CRamveroDoc *document, Kind kind)
    {
        const auto refused = refusal(kind);
        for (UINT id : refused.first)
            type(document, id, QString());
        ModalHands hands;
        answerBox(hands, refused.second);
        calculate(document, refused.first.first());
        return hands.waitUntilAnswered() && hands.unexpected().isEmpty();
    }

    static void addKindRows()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("sale") << int(Sale);
        QTest::newRow("cost estimate") << int(CostEstimate);
        QTest::newRow("fee") << int(Fee);
    }

private slots:
    // A refused calculation leaves the result page empty, on the screen and on paper, until a
    // calculation succeeds.
    void aRefusedCalculationLeavesAnEmptyPage_data() { addKindRows(); }

    void aRefusedCalculationLeavesAnEmptyPage()
    {
        QFETCH(int, kind);
        CRamveroDoc *document = typedDocument(Kind(kind));
        QVERIFY(document);
        QWidget *pane = resultPane(document);
        calculate(document, refusal(Kind(kind)).first.first());
        QVERIFY(drawsSomething(pane));
        QVERIFY(screenShowsCurrent(pane));

        QVERIFY(provokeRefusal(document, Kind(kind)));
        QVERIFY(!drawsSomething(pane));
        QVERIFY2(screenShowsCurrent(pane), "the screen still shows the earlier result");
        QCOMPARE(print(QStringLiteral("abgelehnt.pdf")).size(), 1);
    }

    // A fee document opened again shows its result at once, as the other kinds do.
    void anOpenedFeeShowsItsResult()
    {
        CRamveroDoc *fee = typedDocument(Fee);
        QVERIFY(fee);
        calculate(fee, IDC_KB_BAUWERK);
        const QString path = file(QStringLiteral("honorar.rhn"));
        QVERIFY(saveAs(fee, path));
        closeActive();
        auto *opened = dynamic_cast<CHonorarDoc *>(open(path));
        QVERIFY(opened);
        QVERIFY(drawsSomething(resultPane(opened)));
        const QStringList pages = print(QStringLiteral("honorar.pdf"));
        QCOMPARE(pages.size(), 2);
        QVERIFY2(pages.at(1).contains(QStringLiteral("Honorar")), qPrintable(pages.at(1)));
    }

    // The fee form's lists show their whole entries: a rate reads "Mindestsatz", not "Mindests".
    void theFeeFormShowsWholeEntries()
    {
        CHonorarDoc *fee = newFee();
        QVERIFY(fee);
        QStringList cuts;
        for (UINT id : {IDC_HONORARZONE, IDC_HONORARSATZ}) {
            CComboBoxEx2 *box = list(fee, id);
            for (int index = 0; index < box->count(); ++index) {
                box->setCurrentIndex(index);
                cuts << tests::FormWalker::cutTexts(box);
            }
        }
        QVERIFY(tests::FormWalker::reportCuts(cuts));
    }

    // The wheel turned while the pointer passes over a closed list without the focus scrolls the
    // page and leaves the list's choice alone.
    void theWheelOverAListScrollsTheFeeForm()
    {
        CRamveroDoc *fee = typedDocument(Fee);
        QVERIFY(fee);
        pick(fee, IDC_HONORARZONE, QStringLiteral("Zone III"));
        CComboBoxEx2 *zone = list(fee, IDC_HONORARZONE);
        QVERIFY(!zone->hasFocus());
        QScrollBar *scroll = fee->m_pInputView->verticalScrollBar();
        QVERIFY2(scroll->maximum() > 0, "the fee form does not scroll");
        QCOMPARE(scroll->value(), 0);
        QVERIFY(ServerPointer::wheel(zone, -1));
        QTRY_VERIFY(scroll->value() > 0);
        QCOMPARE(zone->currentText(), QStringLiteral("Zone III"));
    }

    // A rental taken over from a saved cost estimate of the free use type takes its area, cost and
    // use type, and calculates once a rent is typed.
    void aRentalTakenOverFromACostEstimateCalculates()
    {
        CRamveroDoc *estimate = typedDocument(CostEstimate);
        QVERIFY(estimate);
        CComboBoxEx2 *useTypes = list(estimate, IDC_NUTZTYP_A);
        for (int index = 0; index < useTypes->count(); ++index) {
            if (useTypes->GetItemData(index) == 1) {
                useTypes->setCurrentIndex(index);
                emit useTypes->activated(index);
            }
        }
        calculate(estimate, IDC_HAUPTNUTZFLAECHE);
        const QString path = file(QStringLiteral("kosten.rbk"));
        QVERIFY(saveAs(estimate, path));

        ModalHands hands;
        answerBox(hands, takeOverQuestion, QStringLiteral("Ja"));
        hands.expect(QString(), ModalHands::chooseFile(path));
        answerBox(hands, QStringLiteral("übernommen"));
        command(ID_FILE_NEW_VERMIETUNG);
        QVERIFY(hands.waitUntilAnswered());
        QCOMPARE(hands.unexpected(), QStringList());
        auto *rental = lastOf<CErtragDoc>(m_app->m_listVermietungDocs);
        QVERIFY(rental);
        QCOMPARE(numberField(rental, IDC_ERTRAG_HAUPTNUTZFLAECHE)->text(), QStringLiteral("500"));
        QVERIFY(list(rental, IDC_NUTZTYP_A)->GetItemData(list(rental, IDC_NUTZTYP_A)->GetCurSel()) == 1);
        type(rental, IDC_ERTRAG_PREIS_A, QStringLiteral("12"));
        calculate(rental, IDC_ERTRAG_PREIS_A);
        QVERIFY(rental->Results().m_dNutzenA > 0);
        QVERIFY(drawsSomething(resultPane(rental)));
    }

    // Closing the main window with a changed document and answering "Nein" ends the program.
    void closingAfterNeinEndsTheProgram()
    {
        QVERIFY(typedSale());
        ModalHands hands;
        answerBox(hands, QStringLiteral("Änderungen in"), QStringLiteral("Nein"));
        QWidget *window = frame();
        QMetaObject::invokeMethod(window, "close", Qt::QueuedConnection);
        // A program that does not end is ended with 1 after a while.
        QTimer::singleShot(15000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
        QCOMPARE(hands.answered().size(), 1);
        QCOMPARE(m_app->GetOpenDocumentCount(), 0);
    }

    // Cascaded document windows keep a usable size: the whole width of their form, and as much of
    // its height as the frame's client area has room for; so does a window restored from a size
    // below that, and a new window asking its first question.
    void cascadedDocumentWindowsStayUsable()
    {
        QVERIFY(newSale());
        QVERIFY(newFee());
        command(ID_WINDOW_CASCADE);
        const QList<CMDIChildWnd *> windows = frame()->MDIGetChildren();
        QCOMPARE(windows.size(), 2);
        for (CMDIChildWnd *window : windows)
            verifyUsable(window);
        if (QTest::currentTestFailed())
            return;

        // A window made small by hand and then maximised comes back usable.
        CMDIChildWnd *sale = windows.first();
        sale->resize(120, 30);
        sale->showMaximized();
        sale->showNormal();
        verifyUsable(sale);
        if (QTest::currentTestFailed())
            return;

        ModalHands hands;
        QSize askingWindow;
        hands.expectShowing(programName, takeOverQuestion, [&](QWidget *box) {
            for (CMDIChildWnd *window : frame()->MDIGetChildren()) {
                if (!windows.contains(window))
                    askingWindow = window->size();
            }
            ModalHands::clickButton(box, QStringLiteral("Nein"));
        });
        command(ID_FILE_NEW_VERMIETUNG);
        QVERIFY(hands.waitUntilAnswered());
        QVERIFY2(askingWindow.width() >= usableWidth(frame()->MDIGetActive()),
                 qPrintable(QStringLiteral("the new window asks at %1 x %2")
                                .arg(askingWindow.width())
                                .arg(askingWindow.height())));
    }

    // While the result pane scrolls, the screen shows what the page draws: after a refusal
    // nothing, after a calculation the whole page with its title.
    void theResultPaneShowsItsPageWhileScrolling()
    {
        CRamveroDoc *sale = typedDocument(Sale);
        QVERIFY(sale);
        QWidget *pane = resultPane(sale);
        QScrollBar *scroll = sale->m_pOutputView->verticalScrollBar();
        const auto scrollDownAndUp = [pane, scroll] {
            ServerPointer::wheel(pane, -3);
            QTRY_VERIFY(scroll->value() > 0);
            ServerPointer::wheel(pane, 3);
            QTRY_COMPARE(scroll->value(), 0);
        };
        calculate(sale, IDC_ERTRAG_HAUPTNUTZFLAECHE);
        QVERIFY(screenShowsCurrent(pane));
        QVERIFY(provokeRefusal(sale, Sale));
        scrollDownAndUp();
        QVERIFY2(screenShowsCurrent(pane), "the screen shows a page the pane no longer draws");

        type(sale, IDC_ERTRAG_HAUPTNUTZFLAECHE, QStringLiteral("300"));
        calculate(sale, IDC_ERTRAG_HAUPTNUTZFLAECHE);
        scrollDownAndUp();
        QVERIFY(screenShowsCurrent(pane));
        // "Ergebnis - Verkauf" in the top band.
        QVERIFY(drawsSomething(pane, QRect(0, 0, pane->width(), 40)));
    }
};

WL_FLOW_TEST_MAIN(TestRamveroFlows)

#include "tst_ramvero_flows.moc"
