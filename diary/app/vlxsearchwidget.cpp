#include "diary/app/vlxsearchwidget.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "platform/ui/messagebox.h"

#include <QDate>
#include <QLocale>
#include <QRegExp>
#include <QTime>

namespace {

const QString CompanyField = QStringLiteral("company_id");

// What rowById answers, for every id of the model at once.
QHash<int, int> rowsById(VLXSqlTableModel *model)
{
    QHash<int, int> rows;
    const int count = rowCountFetched(model);
    for (int row = count - 1; row >= 0; --row)
        rows.insert(model->value(row, QStringLiteral("id"), Qt::DisplayRole).toInt(), row);
    return rows;
}

int entryIdOf(VLXAllEntryTableModel *model, int row)
{
    return model->value(row, QStringLiteral("id"), Qt::EditRole).toInt();
}

// The text a value is searched in: dates and times in the locale's short form, decimals without trailing
// zeros, an empty whole number as "0".
QString searchText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QTime:
        return QLocale().toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::Double:
        return value.isNull() ? QString() : QString::number(value.toDouble(), 'g', 15);
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}

} // namespace

VLXSearchWidget::VLXSearchWidget(QWidget *parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    setEnabled(false);
}

void VLXSearchWidget::slotDocumentOpened(VLXDocument *document)
{
    m_document = document;
    setEnabled(true);
    ui.treeWidgetResult->setHeaderLabels({tr("Ergebnis"), tr("Anzahl")});
    ui.treeWidgetResult->setColumnWidth(0, 170);
    ui.treeWidgetResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void VLXSearchWidget::slotDocumentClosed(VLXDocument *)
{
    ui.treeWidgetResult->clear();
    setEnabled(false);
    m_document = nullptr;
}

void VLXSearchWidget::on_treeWidgetResult_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column < 0)
        return;
    emit entryClicked(item->data(0, Qt::UserRole).toInt(), ui.lineEditSearchText->text(),
                      ui.checkBoxCaseSensitivity->isChecked(), ui.checkBoxWholeWord->isChecked());
}

void VLXSearchWidget::on_treeWidgetResult_itemClicked(QTreeWidgetItem *, int)
{
}

void VLXSearchWidget::on_pushButtonSearch_clicked()
{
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
    m_text = ui.lineEditSearchText->text();
    m_wholeWord = ui.checkBoxWholeWord->isChecked();
    m_caseSensitivity = ui.checkBoxCaseSensitivity->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    m_wordPattern = QRegExp(QStringLiteral("\\b") + m_text + QStringLiteral("\\b"), Qt::CaseSensitive);
    m_companyRows1 = rowsById(m_document->modelCompany1());
    m_companyRows2 = rowsById(m_document->modelCompany2());
    searchEntries(m_document->modelEntryAll());
    m_companyRows1.clear();
    m_companyRows2.clear();
}

void VLXSearchWidget::searchEntries(VLXAllEntryTableModel *model)
{
    if (!model)
        return;
    // The walk asks for the models of every report; the ones asked for last before it (the editor's) are asked
    // for again after each report, so that the document never frees them while the editor shows them.
    const int kept = m_document->latestEntryModelsId();
    const int rows = rowCountFetched(model);
    for (int row = 0; row < rows; ++row) {
        const int entryId = entryIdOf(model, row);
        QTreeWidgetItem *entryItem =
            newItem(entryId, tr("Bericht %1").arg(model->value(row, QStringLiteral("number")).toString()));
        ui.treeWidgetResult->addTopLevelItem(entryItem);
        const int hits = searchDayData(model, row, entryItem) + searchAttendees(model, row, entryItem) +
                         searchDisturbances(model, row, entryItem) + searchNotes(model, row, entryItem) +
                         searchWorkflow(model, row, entryItem) + searchMaterials(model, row, entryItem) +
                         searchDeliveries(model, row, entryItem) + searchEquipment(model, row, entryItem);
        if (entryItem->childCount() > 0)
            entryItem->setText(1, QString::number(hits));
        else
            delete entryItem;
        if (kept != -1 && kept != entryId)
            m_document->createEntryModels(kept);
    }
}

int VLXSearchWidget::searchDayData(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count =
        searchEntryFields(model, row,
                          {"inspection_date", "inspection_time_from", "inspection_time_to", "env_time", "env_weather1",
                           "env_weather2", "env_weather3", "env_temperature", "env_humidity", "progress",
                           "special_incidents"}) +
        searchSubTables(entryId, {{&VLXDocument::modelEntryAcceptance, {"description", CompanyField}}});
    return addCategory(entryItem, entryId, tr("Bautenstand"), count);
}

int VLXSearchWidget::searchAttendees(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count = searchSubTables(
        entryId, {{&VLXDocument::modelEntryAttendee, {CompanyField, "comment"}},
                  {&VLXDocument::modelEntryWorkforce, {CompanyField, "comment", "person_count", "person_type",
                                                       "man_hours"}}});
    return addCategory(entryItem, entryId, tr("Anwesende"), count);
}

int VLXSearchWidget::searchDisturbances(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const QStringList described{"description", CompanyField};
    const int count = searchEntryFields(model, row, {"deficiencies"}) +
                      searchSubTables(entryId, {{&VLXDocument::modelEntryObstruction, described},
                                                {&VLXDocument::modelEntryDfcy, described},
                                                {&VLXDocument::modelEntryDelay, described},
                                                {&VLXDocument::modelEntryConcern, described}});
    return addCategory(entryItem, entryId, tr("Störungen"), count);
}

int VLXSearchWidget::searchNotes(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count =
        searchSubTables(entryId, {{&VLXDocument::modelEntryAuxiliaryservice, {"description", CompanyField}},
                                  {&VLXDocument::modelEntryTelephoneNotice, {"description", CompanyField, "time"}}}) +
        searchEntryFields(model, row, {"tests", "notice"});
    return addCategory(entryItem, entryId, tr("Vermerke"), count);
}

int VLXSearchWidget::searchWorkflow(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count =
        searchSubTables(entryId, {{&VLXDocument::modelEntryConstructionmeasure,
                                   {"description", "timefrom", "timeto", CompanyField}},
                                  {&VLXDocument::modelEntryDirective, {"description", CompanyField}}}) +
        searchEntryFields(model, row, {"interventions"});
    return addCategory(entryItem, entryId, tr("Bauablauf"), count);
}

int VLXSearchWidget::searchMaterials(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    int count = searchSubTables(entryId, {{&VLXDocument::modelEntryConstructionmaterial,
                                           {"material", "quantity", "unit", "process", CompanyField,
                                            "material_temperature", "conditions", "workflow", "note"}}});
    const bool sample = model->value(row, QStringLiteral("construction_material_sample"), Qt::EditRole).toBool();
    if (matches(sample ? tr("Probekörper") : QString()))
        ++count;
    return addCategory(entryItem, entryId, tr("Baustoffe"), count);
}

int VLXSearchWidget::searchDeliveries(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count = searchSubTables(entryId, {{&VLXDocument::modelEntryScheduleddelivery,
                                                 {"deliverynumber", "deliveryindex", "deliverydate", CompanyField,
                                                  "comment"}}});
    return addCategory(entryItem, entryId, tr("Planlieferung"), count);
}

int VLXSearchWidget::searchEquipment(VLXAllEntryTableModel *model, int row, QTreeWidgetItem *entryItem)
{
    const int entryId = entryIdOf(model, row);
    const int count = searchSubTables(entryId, {{&VLXDocument::modelEntryEquipment,
                                                 {"equipment", "operating_zone", CompanyField, "entry_time",
                                                  "exit_time", "operating_time", "downtime", "downtime_reasons",
                                                  "comment"}}});
    return addCategory(entryItem, entryId, tr("Geräte und Maschinen"), count);
}

bool VLXSearchWidget::matches(const QVariant &value) const
{
    const QString text = searchText(value);
    if (m_wholeWord)
        return text.contains(m_wordPattern);
    return text.indexOf(m_text, 0, m_caseSensitivity) != -1;
}

bool VLXSearchWidget::searchCompanies(const QVariant &companyId) const
{
    const int id = companyId.toInt();
    VLXSqlTableModel *company = m_document->modelCompany1();
    int row = m_companyRows1.value(id, -1);
    if (row == -1) {
        company = m_document->modelCompany2();
        row = m_companyRows2.value(id, -1);
    }
    if (row == -1)
        return false;
    for (const char *field : {"lastname", "company", "type"}) {
        if (matches(company->value(row, QLatin1String(field), Qt::EditRole)))
            return true;
    }
    return false;
}

int VLXSearchWidget::searchEntryFields(VLXAllEntryTableModel *model, int row, const QStringList &fields) const
{
    int count = 0;
    for (const QString &field : fields)
        count += matches(model->value(row, field, Qt::EditRole)) ? 1 : 0;
    return count;
}

int VLXSearchWidget::searchSubTables(int entryId, const QList<SubTable> &tables) const
{
    int count = 0;
    for (const SubTable &table : tables) {
        VLXSqlTableModel *model = (m_document->*table.model)(entryId);
        if (!model)
            continue;
        const int rows = rowCountFetched(model);
        for (int row = 0; row < rows; ++row) {
            for (const QString &field : table.fields) {
                const QVariant value = model->value(row, field, Qt::EditRole);
                count += (field == CompanyField ? searchCompanies(value) : matches(value)) ? 1 : 0;
            }
        }
    }
    return count;
}

int VLXSearchWidget::addCategory(QTreeWidgetItem *entryItem, int entryId, const QString &label, int count) const
{
    if (count > 0) {
        QTreeWidgetItem *item = newItem(entryId, label);
        item->setText(1, QString::number(count));
        entryItem->addChild(item);
    }
    return count;
}

QTreeWidgetItem *VLXSearchWidget::newItem(int entryId, const QString &text) const
{
    auto *item = new QTreeWidgetItem;
    item->setData(0, Qt::UserRole, entryId);
    item->setIcon(0, QIcon(QStringLiteral(":/VLXMainWindow/Resources/icon-einstellungen-suchen.png")));
    item->setText(0, text);
    return item;
}
