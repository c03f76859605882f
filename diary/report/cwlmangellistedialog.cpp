/*
 * Builds the print dialog for ten kinds of list and runs the chosen one. The list type is an index
 * into two parallel tables, one with the wording and one with the print function, file name ending
 * and column shares. The constructor sets defaults and connects the signals, the first showEvent()
 * fills the company list and restores the settings, and print_clicked() packs the choices into a
 * ListPrintRun, saves them and calls the kind's print function, whose result decides whether the
 * dialog closes. Controls that a kind lacks stay null, so they are tested before use.
 */
#include "diary/report/cwlmangellistedialog.h"

#include "diary/document/cwlsettings.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/editor/vlxdateedit.h"
#include "diary/printing/cwlmangelprintout.h"
#include "diary/printing/cwlprintoutauxiliaryservices.h"
#include "diary/printing/cwlprintoutdelays.h"
#include "diary/printing/cwlprintoutdeliveries.h"
#include "diary/printing/cwlprintoutdirectives.h"
#include "diary/printing/cwlprintoutmaterials.h"
#include "diary/printing/cwlprintoutmeasures.h"
#include "diary/printing/cwlprintoutobstructions.h"
#include "diary/report/cwlprintoutequipment.h"
#include "diary/report/cwlprintouttimerecording.h"
#include "diary/widgets/settingsdialoglayout.h"
#include "platform/ui/messagebox.h"

#include <QBitArray>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>

#include <iterator>

namespace {

const char *const ListDialogClass = "CWlMangelListeDialog";

// The texts that differ by list kind.
struct ListKindTexts {
    const char *windowTitle;
    const char *selectionGroup;
    const char *allReports;
    const char *currentReport;
    const char *companyOnly;
    // Rows 8 and 9 word this as an addition ("Auch"), since firma_changed() clears and locks the
    // box there while only chosen companies are listed.
    const char *withoutCompany;
};

// Indexed by the list type, so the row order has to match ListKindRunTable. The macro only marks
// the texts, and tr() must still be applied when one is shown. Its context has to stay equal to
// the class name, or tr() would not find the translation and would show the German source.
const ListKindTexts ListKindTextTable[] = {
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Mängelliste drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Mängel"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Mängel aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Mängel aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Mängel der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Mängel &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Behinderungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Behinderungen"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Behinderungen aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Behinderungen aus &aktuellem Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Behinderungen der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Behinderungen &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Verzüge drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Verzüge"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Verzüge aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Verzüge aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Verzüge der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Verzüge &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Weisungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Weisungen"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Weisungen aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Weisungen aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Weisungen der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Weisungen &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Zusatzleistungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Zusatzleistungen"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Zusatzleistungen aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Zusatzleistungen aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Zusatzleistungen der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Zusatzleistungen &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Baustoffe drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Baustoffe"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Baustoffe aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baustoffe aus &aktuellem Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Baustoffe der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baustoffe &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der wichtigen Baumaßnahmen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Baumaßnahmen"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Baumaßnahmen aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baumaßnahmen aus &aktuellem Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Baumaßnahmen der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baumaßnahmen &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Pläne und Dokumente drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Pläne und Dokumente"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Pläne und Dokumente aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Pläne und Dokumente aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Pläne und Dokumente der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Pläne und Dokumente &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baubesetzung und Stundenlisten"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Baubesetzung"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Baubesetzung aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baubesetzung aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Baubesetzung der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auch Baubesetzung &ohne Firmenzuordnung")},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Geräteeinsatz"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auswahl der Geräte und Maschinen"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "&Geräte und Maschinen aller Bauberichte"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Geräte und Maschinen aus aktuellem &Baubericht"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Nur Geräte und Maschinen der &Firma"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Auch Geräte und Maschinen &ohne Firmenzuordnung")},
};

// What one print run hands to the printout.
struct ListPrintRun {
    QObject *parent;
    int entryId;
    bool pdf;
    // Bit 0 is set for the current report only, bit 1 for the entries without company, bit 2 for
    // the chosen companies only.
    QBitArray options;
    // Bit 0 is set for the order by date and clear for the order by company name; bit 1 is set for
    // ascending.
    QBitArray order;
    bool dateFilter;
    // Both dates stay null unless dateFilter is set, so look at dateFilter before using them.
    QDate from;
    QDate to;
    // Filled only when bit 2 of options is set; otherwise empty means that no companies were
    // chosen, not that none match.
    QList<int> companyIds;
    QString fileName;
    const double *shares;
    int shareCount;
};

// The table lists close the dialog whatever came of the run.
template <class List>
bool printTableList(ListPrintRun &run, int &)
{
    List list(run.parent, run.entryId);
    // A false from read_data() skips sorting and printing. Sorting has to come before
    // printTable(), which is not told the order.
    if (list.read_data(run.options, run.dateFilter, run.from, run.to, run.companyIds)) {
        list.sortRows(run.order);
        const double *s = run.shares;
        // Both calls are compiled for each list class, whichever one its row uses, so a new class
        // needs a printTable() that accepts three and four shares.
        if (run.shareCount == 4)
            list.printTable(run.pdf, run.fileName, s[0], s[1], s[2], s[3]);
        else
            list.printTable(run.pdf, run.fileName, s[0], s[1], s[2]);
    }
    return true;
}

// Staffing and equipment choose their reports themselves; the dialog stays open unless they printed.
template <class Report>
bool printReportList(ListPrintRun &run, int &companyListOutput)
{
    Report report(run.parent, run.entryId, QList<int>());
    // Only the result 1 closes the dialog. CWlPrintoutEquipment::print() gives 0 when the
    // selection holds no equipment use, so the user can change the choices and try again.
    // companyListOutput is the dialog's own member, passed on by reference.
    return report.print(run.pdf, run.options, run.order, run.dateFilter, run.from, run.to, run.companyIds,
                        companyListOutput, run.fileName)
           == 1;
}

// How "&Drucken" runs each kind: message title, end of the file name, printout and column shares.
struct ListKindRun {
    const char *messageTitle;
    const char *fileSuffix;
    bool (*print)(ListPrintRun &, int &companyListOutput);
    // The shares of a table list add up to 1: 0.28 + 0.28 + 0.2 + 0.24 in the first row, 0.4 + 0.4
    // + 0.2 and a spare 0 for a list of three columns. Keep the sum when changing one.
    double shares[4];
    int shareCount;
};

// Rows 8 and 9 must remain the two that use printReportList, because isReportList() tests for
// these numbers. The message title is separate from the window title as the two can differ: row 8
// has "Baubesetzung drucken" here and "Baubesetzung und Stundenlisten" there.
const ListKindRun ListKindRunTable[] = {
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Mängelliste drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Mängelliste.pdf"), printTableList<CWlMangelPrintout>,
     {0.28, 0.28, 0.2, 0.24}, 4},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Behinderungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Behinderungen.pdf"), printTableList<CWlPrintoutObstructions>,
     {0.3, 0.3, 0.2, 0.2}, 4},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Verzüge drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Verzüge.pdf"), printTableList<CWlPrintoutDelays>,
     {0.3, 0.3, 0.2, 0.2}, 4},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Weisungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Weisungen.pdf"), printTableList<CWlPrintoutDirectives>,
     {0.4, 0.4, 0.2, 0}, 3},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Zusatzleistungen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Zusatzleistungen.pdf"), printTableList<CWlPrintoutAuxiliaryServices>,
     {0.4, 0.4, 0.2, 0}, 3},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Baustoffe drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Baustoffe.pdf"), printTableList<CWlPrintoutMaterials>,
     {0.4, 0.4, 0.2, 0}, 3},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der wichtigen Baumaßnahmen drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Baumaßnahmen.pdf"), printTableList<CWlPrintoutMeasures>,
     {0.325, 0.325, 0.15, 0.2}, 4},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Liste der Pläne und Dokumente drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Pläne_Dokumente.pdf"), printTableList<CWlPrintoutDeliveries>,
     {0.3, 0.15, 0.4, 0.15}, 4},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Baubesetzung drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Baubesetzung.pdf"), printReportList<CWlPrintoutTimeRecording>,
     {}, 0},
    {QT_TRANSLATE_NOOP("CWlMangelListeDialog", "Geräteeinsatz drucken"),
     QT_TRANSLATE_NOOP("CWlMangelListeDialog", " Geräteeinsatz.pdf"), printReportList<CWlPrintoutEquipment>, {},
     0},
};

const int ListKindCount = int(std::size(ListKindRunTable));
// Compares only the number of rows; two rows swapped in one table would still compile and give a
// kind the wrong texts.
static_assert(std::size(ListKindTextTable) == std::size(ListKindRunTable), "one text row per list kind");

// Makes "MangelPrintDialog/Firms" from "Firms". The names must stay as they are, blanks and mixed
// case included, or choices stored earlier are no longer found.
QString listSettingKey(const char *name)
{
    return QStringLiteral("MangelPrintDialog/") + QLatin1String(name);
}

QFrame *listDialogLine()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMidLineWidth(0);
    line->setEnabled(false);
    return line;
}

// Ties two buttons into a group of their own, owned by parent. Without it Qt treats the radio
// buttons of one parent widget as a single exclusive set, and in the sort box a click on
// "Absteigend" would switch off "Nach Datum".
QButtonGroup *exclusivePair(QObject *parent, QAbstractButton *first, QAbstractButton *second)
{
    auto *group = new QButtonGroup(parent);
    group->addButton(first, 0);
    group->addButton(second, 1);
    return group;
}

} // namespace

// Builds the controls but leaves the company list empty until the first show. A list type out of
// range is clamped: -1 gives row 0, 12 gives row 9.
CWlMangelListeDialog::CWlMangelListeDialog(QWidget *parent, int entryId, int listType, bool pdfOutput)
    : QDialog(parent, SettingsDialogLayout::WindowFlags)
    , entryId(entryId)
    , listType(qBound(0, listType, ListKindCount - 1))
    , pdfOutput(pdfOutput)
{
    // The parameter listType hides the member in this body, so this-> is needed to get the clamped
    // value; the bare name would be the caller's raw number.
    const ListKindTexts &texts = ListKindTextTable[this->listType];
    setWindowTitle(tr(texts.windowTitle));

    currentReport = new QRadioButton(tr(texts.currentReport));
    allReports = new QRadioButton(tr(texts.allReports));
    auto *reportGroup = new QButtonGroup(this);
    reportGroup->addButton(allReports, 0);
    reportGroup->addButton(currentReport, 1);
    companyOnly = new QCheckBox(tr(texts.companyOnly));
    withoutCompany = new QCheckBox(tr(texts.withoutCompany));
    dateFilter = new QCheckBox(tr("Nach &Datum"));
    fromDate = new VLXDateEdit;
    toDate = new VLXDateEdit;

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(tr("von")));
    dateRow->addWidget(fromDate);
    dateRow->addStretch();
    dateRow->addWidget(new QLabel(tr("bis")));
    dateRow->addWidget(toDate);

    auto *selectionGroup = new QGroupBox(tr(texts.selectionGroup));
    auto *selection = new QVBoxLayout(selectionGroup);
    selection->addWidget(currentReport);
    selection->addWidget(allReports);
    selection->addWidget(listDialogLine());
    selection->addWidget(companyOnly);
    selection->addWidget(withoutCompany);
    selection->addWidget(listDialogLine());
    selection->addWidget(dateFilter);
    selection->addLayout(dateRow);

    ascending = new QRadioButton(tr("Aufsteigend"));
    descending = new QRadioButton(tr("Absteigend"));
    exclusivePair(this, ascending, descending);
    auto *sortGroup = new QGroupBox(tr("Sortierung"));
    auto *sortGrid = new QGridLayout(sortGroup);
    sortGrid->setColumnMinimumWidth(0, 10);
    auto *left = new QVBoxLayout;
    left->addWidget(selectionGroup);
    left->addWidget(sortGroup);
    // Decides which optional controls exist. sortByDate, sortByCompany and companyListBox keep the
    // null from the class where they are not created, and later code tests that null instead of
    // the list type.
    if (isReportList()) {
        sortGrid->addWidget(ascending, 0, 0);
        sortGrid->addWidget(descending, 1, 0);
        companyListBox = new QCheckBox(this->listType == 8 ? tr("&Zusätzliche Firmenliste mit Gesamtstundenanzahl")
                                                     : tr("&Zusätzliche Firmenliste mit Gesamtleistungszeiten"));
        auto *outputGroup = new QGroupBox(tr("Ausgabe"));
        auto *outputGrid = new QGridLayout(outputGroup);
        outputGrid->setColumnMinimumWidth(0, 10);
        outputGrid->addWidget(companyListBox, 0, 0);
        left->addWidget(outputGroup);
    } else {
        sortByDate = new QRadioButton(tr("Nach Datum"));
        sortByCompany = new QRadioButton(tr("Nach Firmenname"));
        exclusivePair(this, sortByDate, sortByCompany);
        sortGrid->addWidget(sortByDate, 0, 0);
        sortGrid->addWidget(sortByCompany, 1, 0);
        sortGrid->addWidget(listDialogLine(), 2, 0);
        sortGrid->addWidget(ascending, 3, 0);
        sortGrid->addWidget(descending, 4, 0);
    }

    companies = new QListWidget;
    auto *checkAll = new QPushButton(tr("Alle wählen"));
    auto *uncheckAll = new QPushButton(tr("Auswahl aufheben"));
    auto *reverse = new QPushButton(tr("Auswahl umkehren"));
    companyButtons = {checkAll, uncheckAll, reverse};
    auto *companyButtonRow = new QHBoxLayout;
    companyButtonRow->setSpacing(0);
    companyButtonRow->addStretch();
    for (QPushButton *button : companyButtons)
        companyButtonRow->addWidget(button);
    companyButtonRow->addStretch();
    auto *companyGroup = new QGroupBox(tr("Firmen"));
    auto *companyColumn = new QVBoxLayout(companyGroup);
    companyColumn->addWidget(companies);
    companyColumn->addLayout(companyButtonRow);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(companyGroup);

    QPushButton *print = SettingsDialogLayout::okButton(tr("&Drucken"));
    QPushButton *cancel = SettingsDialogLayout::cancelButton(tr("&Abbrechen"));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(print);
    buttonRow->addWidget(cancel);

    auto *main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addLayout(buttonRow);

    // Defaults for settings that are not stored. They are set before the connections below, so no
    // slot of this class runs by itself; firma_changed() and dateFilterChanged() are called by
    // hand to bring the enabled states into line, and companyListOutput is set by hand too.
    currentReport->setChecked(true);
    ascending->setChecked(true);
    if (sortByDate)
        sortByDate->setChecked(true);
    firma_changed(Qt::Unchecked);
    fromDate->setDate(QDate::currentDate());
    toDate->setDate(QDate::currentDate());
    dateFilterChanged(Qt::Unchecked);
    if (companyListBox) {
        companyListBox->setChecked(true);
        companyListOutput = 1;
    }

    // The connections have to exist before the first showEvent(): loadSettings() only sets the
    // boxes and leaves it to these signals to enable the company list and the date fields.
    connect(companyOnly, &QCheckBox::stateChanged, this, &CWlMangelListeDialog::firma_changed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(checkAll, &QPushButton::clicked, this, &CWlMangelListeDialog::check_clicked);
    connect(uncheckAll, &QPushButton::clicked, this, &CWlMangelListeDialog::uncheck_clicked);
    connect(reverse, &QPushButton::clicked, this, &CWlMangelListeDialog::reverse_clicked);
    connect(print, &QPushButton::clicked, this, &CWlMangelListeDialog::print_clicked);
    connect(dateFilter, &QCheckBox::stateChanged, this, &CWlMangelListeDialog::dateFilterChanged);
    if (companyListBox)
        connect(companyListBox, &QCheckBox::stateChanged, this, &CWlMangelListeDialog::companyListOutputChanged);
}

CWlMangelListeDialog::~CWlMangelListeDialog() = default;

bool CWlMangelListeDialog::isReportList() const
{
    return listType == 8 || listType == 9;
}

// Reads the database and the settings on the first show only. Showing the dialog again must not
// append the companies a second time or overwrite the choices on screen.
void CWlMangelListeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (filled)
        return;
    filled = true;
    // The rows have to be there first, because loadSettings() ticks the stored companies among
    // them.
    read_data();
    loadSettings();
}

// The ticks in the list survive while it is disabled. In the report lists, choosing companies and
// listing entries without company exclude each other, so withoutCompany is cleared and locked;
// unticking companyOnly unlocks it but does not bring the old tick back. In the other kinds both
// boxes can be ticked together.
void CWlMangelListeDialog::firma_changed(int state)
{
    const bool checked = state == Qt::Checked;
    companies->setEnabled(checked);
    for (QPushButton *button : qAsConst(companyButtons))
        button->setEnabled(checked);
    if (isReportList()) {
        withoutCompany->setEnabled(!checked);
        if (checked)
            withoutCompany->setChecked(false);
    }
}

// The fields keep their dates while disabled, and saveSettings() stores them even then, so the
// range is still there when the filter is ticked again.
void CWlMangelListeDialog::dateFilterChanged(int state)
{
    fromDate->setEnabled(state == Qt::Checked);
    toDate->setEnabled(state == Qt::Checked);
}

// Receives a Qt::CheckState, so a ticked box gives 2 here, while the constructor and
// loadSettings() store 1. Test the value for zero, as CWlPrintoutEquipment::print() does, not for
// 1.
void CWlMangelListeDialog::companyListOutputChanged(int state)
{
    companyListOutput = state;
}

void CWlMangelListeDialog::setAllChecked(bool checked)
{
    for (int row = 0; row < companies->count(); ++row)
        companies->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CWlMangelListeDialog::check_clicked()
{
    setAllChecked(true);
}

void CWlMangelListeDialog::uncheck_clicked()
{
    setAllChecked(false);
}

void CWlMangelListeDialog::reverse_clicked()
{
    for (int row = 0; row < companies->count(); ++row) {
        QListWidgetItem *item = companies->item(row);
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Appends one unticked row per company of category 2, in the order the database returns them. The
// list is not cleared first, so this relies on showEvent() calling it once.
void CWlMangelListeDialog::read_data()
{
    QSqlQuery query(VLXDocument::database());
    if (query.exec(QStringLiteral("SELECT id, type, company FROM company WHERE category = 2"))) {
        while (query.next()) {
            const QString text = joinParenthesized(query.value(1).toString().simplified(),
                                                   query.value(2).toString().simplified(), false);
            if (text.isEmpty())
                continue;
            auto *item = new QListWidgetItem(text);
            // The id travels with the row, because the text is joined from two columns and is not
            // used to find the company again.
            item->setData(Qt::UserRole, query.value(0).toInt());
            item->setCheckState(Qt::Unchecked);
            companies->addItem(item);
        }
    }
    showSqlError(query.lastError(), QLatin1String(ListDialogClass), QStringLiteral("read_data"), __LINE__);
}

// Goes from the ticked id to its name and from there to the ids with that name. If 5 and 9 share a
// name and 5 is ticked, ids holds both. If both are ticked, each id appears twice, so the size is
// not the number of companies.
bool CWlMangelListeDialog::selectedCompanyIds(QList<int> &ids)
{
    ids.clear();
    QSqlQuery nameQuery(VLXDocument::database());
    nameQuery.prepare(QStringLiteral("SELECT company FROM company WHERE id = ?"));
    QSqlQuery idQuery(VLXDocument::database());
    idQuery.prepare(QStringLiteral("SELECT id FROM company WHERE company = ?"));
    for (int row = 0; row < companies->count(); ++row) {
        const QListWidgetItem *item = companies->item(row);
        if (item->checkState() != Qt::Checked)
            continue;
        const int ownId = item->data(Qt::UserRole).toInt();
        const int before = ids.size();
        nameQuery.bindValue(0, ownId);
        if (nameQuery.exec() && nameQuery.next()) {
            idQuery.bindValue(0, nameQuery.value(0));
            if (idQuery.exec()) {
                while (idQuery.next())
                    ids << idQuery.value(0).toInt();
            }
        }
        // Falls back to the row's own id when a query fails, the company row is gone or its name
        // is NULL, which "company = ?" does not match. A ticked row thus adds at least one id, and
        // the result is false only when nothing is ticked.
        if (ids.size() == before)
            ids << ownId;
    }
    return !ids.isEmpty();
}

// Sets every row, so a row whose id is missing from ids loses its tick. Ids that have no row in
// the list are passed over.
void CWlMangelListeDialog::checkCompanies(const QList<int> &ids)
{
    for (int row = 0; row < companies->count(); ++row) {
        QListWidgetItem *item = companies->item(row);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

// A setting that get() does not deliver leaves the constructor's default. "Selected Firma" has to
// come before "Anonymous", since setting companyOnly runs firma_changed(), which decides whether
// withoutCompany is enabled.
void CWlMangelListeDialog::loadSettings()
{
    CWlSettings settings;
    QVariant value;
    if (settings.get(listSettingKey("Current Report"), value))
        (value.toBool() ? currentReport : allReports)->setChecked(true);
    if (settings.get(listSettingKey("Selected Firma"), value)) {
        companyOnly->setChecked(value.toBool());
        // Read even when companyOnly is off, so the companies chosen last appear ticked in the
        // disabled list.
        if (settings.get(listSettingKey("Firms"), value))
            checkCompanies(stringListToIntList(value.toStringList()));
    }
    // Staffing and equipment keep the box unchecked while only chosen companies are listed.
    if (settings.get(listSettingKey("Anonymous"), value) && withoutCompany->isEnabled())
        withoutCompany->setChecked(value.toBool());
    if (settings.get(listSettingKey("Sort By Date"), value) && sortByDate)
        (value.toBool() ? sortByDate : sortByCompany)->setChecked(true);
    if (settings.get(listSettingKey("Sort Ascending"), value))
        (value.toBool() ? ascending : descending)->setChecked(true);
    if (settings.get(listSettingKey("dateFilter"), value))
        dateFilter->setChecked(value.toBool());
    if (settings.get(listSettingKey("fromDate"), value))
        fromDate->setDate(value.toDate());
    if (settings.get(listSettingKey("toDate"), value))
        toDate->setDate(value.toDate());
    if (settings.get(listSettingKey("companyOutput"), value)) {
        storedCompanyOutput = value.toBool();
        if (companyListBox) {
            companyListBox->setChecked(storedCompanyOutput);
            // setChecked() emits nothing when the box already has this state, so the value is set
            // here instead of being left to companyListOutputChanged().
            companyListOutput = storedCompanyOutput ? 1 : 0;
        }
    }
}

// companyIds is the widened result of selectedCompanyIds(), so the next dialog also ticks listed
// companies of the same name.
void CWlMangelListeDialog::saveSettings(const QList<int> &companyIds)
{
    CWlSettings settings;
    settings.set(listSettingKey("Current Report"), currentReport->isChecked());
    settings.set(listSettingKey("Selected Firma"), companyOnly->isChecked());
    // With the box off companyIds is empty, and writing it would wipe the companies chosen
    // earlier.
    if (companyOnly->isChecked())
        settings.set(listSettingKey("Firms"), intListToStringList(companyIds));
    settings.set(listSettingKey("Anonymous"), withoutCompany->isChecked());
    // The report lists have no such choice and store true, the same value print_clicked() puts
    // into bit 0 of their order.
    settings.set(listSettingKey("Sort By Date"), !sortByDate || sortByDate->isChecked());
    settings.set(listSettingKey("Sort Ascending"), ascending->isChecked());
    settings.set(listSettingKey("dateFilter"), dateFilter->isChecked());
    settings.set(listSettingKey("fromDate"), fromDate->date());
    settings.set(listSettingKey("toDate"), toDate->date());
    settings.set(listSettingKey("companyOutput"),
                 companyListBox ? companyListBox->isChecked() : storedCompanyOutput);
}

// A missing company or an unreadable date returns early, which leaves the dialog open and the
// stored settings untouched. Past these checks the settings are saved before printing, so they are
// kept even when the run prints nothing.
void CWlMangelListeDialog::print_clicked()
{
    const ListKindRun &kind = ListKindRunTable[listType];
    ListPrintRun run{this, entryId, pdfOutput, QBitArray(3), QBitArray(2), false, QDate(), QDate(),
                     QList<int>(), QString(), kind.shares, kind.shareCount};
    run.options.setBit(0, currentReport->isChecked());
    run.options.setBit(1, withoutCompany->isChecked());
    run.options.setBit(2, companyOnly->isChecked());
    if (companyOnly->isChecked() && !selectedCompanyIds(run.companyIds)) {
        platform::ui::MessageBox::information(nullptr, tr(kind.messageTitle), tr("Sie haben keine Firma gewählt!"));
        return;
    }
    run.dateFilter = dateFilter->isChecked();
    // A date that cannot be read is mended first: the field says so and takes the focus.
    if (run.dateFilter && !(fromDate->checkText() && toDate->checkText()))
        return;
    if (run.dateFilter) {
        run.from = fromDate->date();
        run.to = toDate->date();
    }
    run.order.setBit(0, !sortByDate || sortByDate->isChecked());
    run.order.setBit(1, ascending->isChecked());
    saveSettings(run.companyIds);
    run.fileName = projectName + QStringLiteral(" - ") + tr(kind.fileSuffix);
    if (kind.print(run, companyListOutput))
        accept();
}
