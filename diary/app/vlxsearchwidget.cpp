/*
 * Runs a full-text search over the open document and lists the reports with hits in a tree. The
 * search button checks the input and hands over to search(), which works on the GUI thread and
 * lets its step callback update the progress bar and process pending events. Cancelling, closing
 * the document and even deleting the widget can therefore happen in the middle of a run;
 * m_cancelled and a guarded pointer carry that back to the callback, whose result ends the run.
 * Completed runs alone reach showResults(). Without an open document the widget is disabled and
 * search() does nothing.
 */
#include "diary/app/vlxsearchwidget.h"

#include "diary/app/searchpattern.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QPointer>

namespace {

const char ResultIcon[] = ":/VLXMainWindow/Resources/icon-einstellungen-suchen.png";
// A search that has run this long shows its progress.
const int ProgressDelayMs = 300;

// By category, in the order of their items.
const char *const CategoryLabels[FullTextSearch::CategoryCount] = {
    QT_TRANSLATE_NOOP("VLXSearchWidget", "Bautenstand"),   QT_TRANSLATE_NOOP("VLXSearchWidget", "Anwesende"),
    QT_TRANSLATE_NOOP("VLXSearchWidget", "Störungen"),     QT_TRANSLATE_NOOP("VLXSearchWidget", "Vermerke"),
    QT_TRANSLATE_NOOP("VLXSearchWidget", "Bauablauf"),     QT_TRANSLATE_NOOP("VLXSearchWidget", "Baustoffe"),
    QT_TRANSLATE_NOOP("VLXSearchWidget", "Planlieferung"), QT_TRANSLATE_NOOP("VLXSearchWidget", "Geräte und Maschinen"),
};

// A report with hits (no category) or one of its categories. Its texts and icon are made when the tree asks for
// them, which it does for the rows it shows: a search with thousands of reports fills only those.
class ResultItem : public QTreeWidgetItem
{
public:
    // A negative category makes the row a report; from 0 on it is an index into CategoryLabels and
    // the number is not shown.
    ResultItem(const QIcon &icon, int entryId, const QString &number, int category, int count)
        : m_icon(icon)
        , m_number(number)
        , m_entryId(entryId)
        , m_category(category)
        , m_count(count)
    {
    }

    QVariant data(int column, int role) const override
    {
        // Category rows carry the id of their report too, so a double click on either kind of row
        // leads to the same report.
        if (column == 0 && role == Qt::UserRole)
            return m_entryId;
        if (column == 0 && role == Qt::DecorationRole)
            return m_icon;
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // The sign test has to come before the array access, since report rows hold -1. Number
            // "12" with category -1 reads "Bericht 12", while category 0 reads "Bautenstand".
            if (column == 0)
                return m_category < 0 ? VLXSearchWidget::tr("Bericht %1").arg(m_number)
                                      : VLXSearchWidget::tr(CategoryLabels[m_category]);
            if (column == 1)
                return QString::number(m_count);
        }
        // Other roles and columns keep the standard behaviour.
        return QTreeWidgetItem::data(column, role);
    }

private:
    QIcon m_icon;
    QString m_number;
    int m_entryId;
    int m_category;
    int m_count;
};

} // namespace

VLXSearchWidget::VLXSearchWidget(QWidget *parent)
    : QWidget(parent)
{
    // Also connects the on_<object>_<signal> slots by name, so renaming an object in the form or a
    // slot here breaks the connection without a compile error.
    ui.setupUi(this);
    // The callback in search() passes its step number on unscaled, so the bar has to span exactly
    // the steps of a search.
    ui.progressBarSearch->setRange(0, FullTextSearch::stepCount());
    showProgress(false);
    // The click only sets the flag. It arrives while search() processes events, and the callback
    // returns false right after that.
    connect(ui.pushButtonCancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    setEnabled(false);
}

void VLXSearchWidget::slotDocumentOpened(VLXDocument *document)
{
    m_document = document;
    setEnabled(true);
    // Set up for the first document only: set again, the list would be laid out anew at every open, also hidden.
    const QStringList headers = {tr("Ergebnis"), tr("Anzahl")};
    // The number of columns serves as the mark that the set-up is done.
    if (ui.treeWidgetResult->columnCount() == headers.size())
        return;
    ui.treeWidgetResult->setHeaderLabels(headers);
    ui.treeWidgetResult->setColumnWidth(0, 170);
    ui.treeWidgetResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Can be called from within processEvents() in search(). With no search running the flag does no
// harm, as search() resets it at its start.
void VLXSearchWidget::slotDocumentClosed(VLXDocument *)
{
    // A search that runs meanwhile ends before it reads the document again.
    m_cancelled = true;
    // An empty list is left as it is, for the same reason.
    if (ui.treeWidgetResult->topLevelItemCount() > 0)
        ui.treeWidgetResult->clear();
    setEnabled(false);
    m_document = nullptr;
}

void VLXSearchWidget::on_treeWidgetResult_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column < 0)
        return;
    // The id is read from column 0 whichever column was hit, because the other column does not
    // hold it. Text and options are those in the input fields at the time of the double click.
    emit entryClicked(item->data(0, Qt::UserRole).toInt(), ui.lineEditSearchText->text(),
                      ui.checkBoxCaseSensitivity->isChecked(), ui.checkBoxWholeWord->isChecked());
}

void VLXSearchWidget::on_treeWidgetResult_itemClicked(QTreeWidgetItem *, int)
{
}

void VLXSearchWidget::on_pushButtonSearch_clicked()
{
    // Cleared before the check, so that an empty search text does not leave the hits of the
    // previous search standing.
    ui.treeWidgetResult->clear();
    if (ui.lineEditSearchText->text().isEmpty()) {
        platform::ui::MessageBox::warning(this, tr("Hinweis"), tr("Sie haben keinen Suchbegriff eingegeben!"),
                                          QMessageBox::Ok);
        return;
    }
    search();
}

void VLXSearchWidget::search()
{
    if (!m_document)
        return;
    FullTextSearch search(m_document,
                          SearchPattern(ui.lineEditSearchText->text(), ui.checkBoxWholeWord->isChecked(),
                                        ui.checkBoxCaseSensitivity->isChecked() ? Qt::CaseSensitive
                                                                                : Qt::CaseInsensitive),
                          tr("Probekörper"));
    // An earlier cancel or close leaves the flag set, which would end this run at its first step.
    m_cancelled = false;
    // The callback processes events, so an enabled button could start a second search inside this
    // one.
    ui.pushButtonSearch->setEnabled(false);
    QElapsedTimer elapsed;
    elapsed.start();
    // Turns null if the widget is deleted while events are processed.
    const QPointer<VLXSearchWidget> alive(this);
    const bool completed = search.run([&](int stepsDone) {
        ui.progressBarSearch->setValue(stepsDone);
        // At 299 ms the bar stays hidden; the first step at 300 ms or later shows it. Short
        // searches thus end without a flicker.
        if (!ui.progressBarSearch->isVisible() && elapsed.elapsed() >= ProgressDelayMs)
            showProgress(true);
        QCoreApplication::processEvents();
        // The pointer is tested first, because m_cancelled is itself a member of the widget that
        // may be gone.
        return alive && !m_cancelled;
    });
    // After a deletion no member may be touched, not even to restore the button.
    if (!alive)
        return;
    showProgress(false);
    ui.pushButtonSearch->setEnabled(true);
    if (completed)
        showResults(search.reportsWithHits());
}

void VLXSearchWidget::showProgress(bool shown)
{
    ui.progressBarSearch->setVisible(shown);
    ui.pushButtonCancel->setVisible(shown);
}

void VLXSearchWidget::showResults(const QVector<FullTextSearch::ReportHits> &reports)
{
    const QIcon icon{QLatin1String(ResultIcon)};
    QList<QTreeWidgetItem *> items;
    items.reserve(reports.size());
    for (const FullTextSearch::ReportHits &report : reports) {
        // The tree takes ownership of the report items below, and each report item owns its
        // category children.
        auto *reportItem = new ResultItem(icon, report.entryId, report.number, -1, report.total());
        for (int category = 0; category < FullTextSearch::CategoryCount; ++category) {
            // Categories without hits get no row: counts of 2, 0 and 1 in the first three give
            // rows for the first and the third.
            if (report.counts[category] > 0)
                reportItem->addChild(new ResultItem(icon, report.entryId, QString(), category, report.counts[category]));
        }
        items << reportItem;
    }
    // Added in one call with their children complete, so the tree takes in the whole result at
    // once.
    ui.treeWidgetResult->addTopLevelItems(items);
}
