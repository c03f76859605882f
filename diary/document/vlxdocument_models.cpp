// The table models of VLXDocument: how each is configured, made and deleted.

#include "diary/document/vlxdocument.h"

#include "diary/document/helpers.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxsqltablemodel.h"

#include <QSqlRecord>

namespace {

// Short names for the type numbers in the column tables below. A type of 0 there means that none
// is set.
constexpr int Bool = QVariant::Bool;
constexpr int Int = QVariant::Int;
constexpr int String = QVariant::String;
constexpr int ByteArray = QVariant::ByteArray;
constexpr int Date = QVariant::Date;
constexpr int Time = QVariant::Time;
constexpr int DateTime = QVariant::DateTime;

// Category numbers of the project-level models (their object names come from the model class).
constexpr int MetaCategory = 13;
constexpr int VlxCategory = 14;
constexpr int AddressListCategory = 15;
constexpr int Company1Category = 16;
constexpr int Company2Category = 17;
constexpr int AddressListItemCategory = 18;
constexpr int EntryCategory = 22;

// The header of a sum column is a symbol, the same in every language.
const char SumHeader[] = "Σ";

} // namespace

// Takes a new model through its whole setup and returns the same pointer, so that callers can
// create it within the call. The order matters: the table comes first, then what depends on its
// fields, and the select last, so that the rows are read once with filter and sort in place.
VLXSqlTableModel *VLXDocument::configureModel(VLXSqlTableModel *model, const QString &table, const QString &filter,
                                              const QVector<ColumnSetup> &columns, bool manualSubmit,
                                              const QString &sortField, Qt::SortOrder sortOrder, bool selected)
{
    // Under manual submit, edits wait in the model until they are submitted. Otherwise Qt's
    // default applies, which writes a row when the user leaves it.
    if (manualSubmit)
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Has to come before filter, sort and headers: QSqlTableModel::setTable() clears the model,
    // and fieldIndex() below needs the fields of the table.
    model->setTable(table);
    if (!filter.isEmpty())
        model->setFilter(filter);
    // setSort() reads nothing by itself; the order takes effect with the next select().
    if (!sortField.isEmpty())
        model->setSort(model->fieldIndex(sortField), sortOrder);
    for (const ColumnSetup &column : columns) {
        if (!column.header)
            continue;
        // QT_TR_NOOP in the column tables only marks a text for translation; the lookup happens
        // here, so a header has the language in force when its model is made. The symbol is
        // compared by content because equal literals need not share an address.
        const QString header = qstrcmp(column.header, SumHeader) == 0 ? QString::fromUtf8(column.header) : tr(column.header);
        model->setHeader(QLatin1String(column.field), Qt::Horizontal, header, Qt::EditRole);
    }
    for (const ColumnSetup &column : columns) {
        if (column.type)
            model->setColumnType(QLatin1String(column.field), column.type);
    }
    // Columns with editor 0 are passed over and keep what the model gives them by itself.
    for (const ColumnSetup &column : columns) {
        if (column.editor)
            model->setColumnEditor(QLatin1String(column.field), column.editor);
    }
    // A failed select leaves the model empty; the document goes on without it.
    if (selected)
        model->select();
    // The record comes from setTable(), so the check also works when the select was left out or
    // failed. One slot serves the models of all such tables, since sqlTableIdGenerator() asks its
    // sender for the table name. Without the connection, new rows would get no id from
    // id_generator.
    if (model->record().contains(QStringLiteral("id")))
        connect(model, &QSqlTableModel::primeInsert, this, &VLXDocument::sqlTableIdGenerator);
    return model;
}

// Each model is made only if its pointer is null, so a second call fills gaps and leaves existing
// models alone. The three flags concern only the model of the reports; the other models are
// selected in any case according to the defaults of configureModel().
void VLXDocument::createModels(bool inReportOrder, bool factsAwaited, bool reportsSelected)
{
    const QSqlDatabase connection = database();
    if (!m_modelMeta) {
        m_modelMeta = configureModel(new VLXSqlTableModel(MetaCategory, this, connection), QStringLiteral("meta"),
                                     QString(), {{"key", nullptr, String, 0}, {"value", nullptr, String, 0}});
    }
    if (!m_modelVlx) {
        const QVector<ColumnSetup> columns = {
            {"id", nullptr, Int, 0},
            {"name", nullptr, String, 0},
            {"logo_image_id", nullptr, Int, 0},
            {"logo_align", nullptr, Int, 0},
            {"headline_left", nullptr, String, 0},
            {"headline_center", nullptr, String, 0},
            {"headline_right", nullptr, String, 0},
            {"footer_left", nullptr, String, 0},
            {"footer_center", nullptr, String, 0},
            {"footer_right", nullptr, String, 0},
            {"createdate", nullptr, DateTime, 0},
            {"entrycounter", nullptr, Int, 0},
            {"display_empty_categories", nullptr, Bool, 0},
        };
        m_modelVlx = configureModel(new VLXSqlTableModel(VlxCategory, this, connection), QStringLiteral("vlx"),
                                    QString(), columns);
    }
    if (!m_modelAddressList) {
        m_modelAddressList = configureModel(new VLXSqlTableModel(AddressListCategory, this, connection),
                                            QStringLiteral("addresslist"), QString(),
                                            {{"id", nullptr, Int, 0},
                                             {"name", QT_TR_NOOP("Adressenliste"), String, 0}});
    }
    // The two lists differ in the header of `type` alone; each shows its frozen copies with it.
    const auto companyColumns = [](const char *typeHeader) {
        // The header goes in untranslated and is looked up by configureModel(), so callers mark
        // their text with QT_TR_NOOP.
        return QVector<ColumnSetup>{
            {"id", nullptr, Int, 0},
            {"category", nullptr, Int, 0},
            {"type", typeHeader, String, 0},
            {"firstname", QT_TR_NOOP("Vorname"), String, 0},
            {"lastname", QT_TR_NOOP("Nachname"), String, 0},
            {"company", QT_TR_NOOP("Firma"), String, 0},
            {"street", QT_TR_NOOP("Straße"), String, 0},
            {"plz", QT_TR_NOOP("PLZ"), String, 0},
            {"city", QT_TR_NOOP("Stadt"), String, 0},
            {"telephone", QT_TR_NOOP("Telefon"), String, 0},
            {"telefax", QT_TR_NOOP("Fax"), String, 0},
            {"mobile", QT_TR_NOOP("Handy"), String, 0},
            {"email", QT_TR_NOOP("E-Mail"), String, 0},
        };
    };
    // Both company lists live in the one table and are told apart by category: 1 and 2 are the
    // rows of the lists, -1 and -2 the copies that copyCompanyFrozen() makes for locked reports.
    if (!m_modelCompany1) {
        m_modelCompany1 = configureModel(new VLXSqlTableModel(Company1Category, this, connection),
                                         QStringLiteral("company"), QStringLiteral("category = '1' OR category = '-1'"),
                                         companyColumns(QT_TR_NOOP("Typ")));
    }
    if (!m_modelCompany2) {
        m_modelCompany2 = configureModel(new VLXSqlTableModel(Company2Category, this, connection),
                                         QStringLiteral("company"), QStringLiteral("category = '2' OR category = '-2'"),
                                         companyColumns(QT_TR_NOOP("Gewerk")));
    }
    if (!m_modelEntryAll) {
        const QVector<ColumnSetup> columns = {
            {"id", nullptr, Int, 0},
            {"locked", nullptr, Int, 0},
            {"persistent_document", nullptr, ByteArray, 0},
            {"persistent_document_ct", nullptr, String, 0},
            {"number", QT_TR_NOOP("Baubericht"), String, 0},
            {"inspection_date", QT_TR_NOOP("Datum"), Date, 0},
            {"inspection_time_from", nullptr, Time, 0},
            {"inspection_time_to", nullptr, Time, 0},
            {"env_time", nullptr, Time, 0},
            {"env_weather1", nullptr, String, 0},
            {"env_weather2", nullptr, String, 0},
            {"env_weather3", nullptr, String, 0},
            {"env_temperature", nullptr, String, 0},
            {"env_humidity", nullptr, String, 0},
            {"progress", nullptr, String, 0},
            {"deficiencies", nullptr, String, 0},
            {"tests", nullptr, String, 0},
            {"interventions", nullptr, String, 0},
            {"special_incidents", nullptr, String, 0},
            {"construction_material_sample", nullptr, Bool, 0},
            {"notice", nullptr, String, 0},
            {"print_notice", nullptr, Bool, 0},
            {"print_telephone_notice", nullptr, Bool, 0},
        };
        // Assigned before configureModel(), which returns the base type and so could not supply
        // this pointer without a cast.
        m_modelEntryAll = new VLXAllEntryTableModel(EntryCategory, this, connection);
        // The number form and the settings below are made before configureModel(), which may
        // already select the rows.
        m_modelEntryAll->setNumberForm(QStringLiteral("number"), QStringLiteral("locked"), &VLXDocument::shownNumber);
        if (factsAwaited) {
            m_modelEntryAll->assumeIdsRiseWith(QStringLiteral("number"));
            m_modelEntryAll->awaitCount(true);
        }
        // An empty sort field means no sorting, so m_reportOrderField counts only when
        // inReportOrder is set. With reportsSelected false, the model is fully configured but
        // holds no rows until something selects it.
        configureModel(m_modelEntryAll, QStringLiteral("entry"), QString(), columns, true,
                       inReportOrder ? m_reportOrderField : QString(), m_reportOrder, reportsSelected);
    }
    // Uses the same category number as the meta model, so that number alone does not tell the two
    // apart.
    if (!m_modelExternalEntryNumber) {
        // Only read by the numbering, so it keeps Qt's default strategy.
        m_modelExternalEntryNumber = configureModel(new VLXSqlTableModel(MetaCategory, this, connection),
                                                    QStringLiteral("external_entry_number"), QString(),
                                                    {{"number", nullptr, String, 0}, {"filepath", nullptr, String, 0}},
                                                    false);
    }
}

// Keeps one model for each address list, filtered to the items of that list. The early return
// matters: a second insert would replace the pointer to a model that callers may already hold.
void VLXDocument::createAddressListItemModel(int addressListId)
{
    if (m_modelAddressListItems.contains(addressListId))
        return;
    const QVector<ColumnSetup> columns = {
        {"id", nullptr, Int, 0},
        {"addresslist_id", nullptr, Int, 0},
        {"active", QT_TR_NOOP("AN"), Bool, 4},
        {"bcc", QT_TR_NOOP("BCC"), Bool, 4},
        {"type", QT_TR_NOOP("Typ/Gewerk"), String, 0},
        {"lastname", QT_TR_NOOP("Nachname"), String, 0},
        {"company", QT_TR_NOOP("Firma"), String, 0},
        {"email", QT_TR_NOOP("E-Mail"), String, 0},
    };
    m_modelAddressListItems.insert(
        addressListId, configureModel(new VLXSqlTableModel(AddressListItemCategory, this, database()),
                                      QStringLiteral("addresslist_item"),
                                      QStringLiteral("addresslist_id = '%1'").arg(addressListId), columns));
}

// Collects the project models, the address list items and the models of single reports. Those not
// yet made are taken out at the end, so callers can use each pointer without a check.
QList<VLXSqlTableModel *> VLXDocument::models() const
{
    QList<VLXSqlTableModel *> models = {m_modelMeta,     m_modelVlx,      m_modelAddressList,         m_modelCompany1,
                                        m_modelCompany2, m_modelEntryAll, m_modelExternalEntryNumber};
    models += m_modelAddressListItems.values();
    for (const QMap<int, VLXSqlTableModel *> &reportModels : m_entryModels)
        models += reportModels.values();
    models.removeAll(nullptr);
    return models;
}

bool VLXDocument::reselectModels(bool editsKept)
{
    bool rowsKept = true;
    // The select stands to the left of && on purpose: it runs for each model even after an earlier
    // one lost its rows. With the operands swapped, the first loss would keep the remaining models
    // from being selected again.
    for (VLXSqlTableModel *model : models())
        rowsKept = model->selectOnReopenedConnection(editsKept) == VLXSqlTableModel::Reselected::RowsKept && rowsKept;
    return rowsKept;
}

// Reports the stored flag only; reselectModels() hands its own result to its caller and does not
// set it.
bool VLXDocument::modelsReadAnew() const
{
    return m_modelsReadAnew;
}

// Pointers handed out by the getters below are invalid after this. Since each member is null again
// and the maps are empty, createModels() can then build everything anew.
void VLXDocument::deleteModels()
{
    // Takes the pointer by reference, so the member itself becomes null and not a copy. The auto
    // type lets it serve the report model too, which has a class of its own. A null pointer does
    // no harm, as delete ignores it.
    const auto release = [](auto *&model) {
        delete model;
        model = nullptr;
    };
    release(m_modelMeta);
    release(m_modelVlx);
    release(m_modelAddressList);
    qDeleteAll(m_modelAddressListItems);
    m_modelAddressListItems.clear();
    release(m_modelCompany1);
    release(m_modelCompany2);
    release(m_modelExternalEntryNumber);
    release(m_modelEntryAll);
    for (QMap<int, VLXSqlTableModel *> &models : m_entryModels) {
        // qDeleteAll() frees the models but leaves their pointers in the map, so the map has to be
        // cleared right after.
        qDeleteAll(models);
        models.clear();
    }
    // Emptied together with the report models, so that no record of their use outlasts them.
    m_entryModelUse.clear();
}

// Like the other plain getters, gives null before createModels() and after deleteModels(). The
// document keeps ownership, so callers must not delete the model.
VLXSqlTableModel *VLXDocument::modelMeta() const
{
    return m_modelMeta;
}

VLXSqlTableModel *VLXDocument::modelVlx() const
{
    return m_modelVlx;
}

VLXSqlTableModel *VLXDocument::modelAddressList() const
{
    return m_modelAddressList;
}

// Makes the model at the first request for a list, so unlike the getters around it this one is not
// const and does not depend on createModels().
VLXSqlTableModel *VLXDocument::modelAddressListItem(int addressListId)
{
    createAddressListItemModel(addressListId);
    return m_modelAddressListItems.value(addressListId);
}

VLXSqlTableModel *VLXDocument::modelCompany1() const
{
    return m_modelCompany1;
}

VLXSqlTableModel *VLXDocument::modelCompany2() const
{
    return m_modelCompany2;
}

VLXSqlTableModel *VLXDocument::modelExternalEntryNumber() const
{
    return m_modelExternalEntryNumber;
}

VLXAllEntryTableModel *VLXDocument::modelEntryAll() const
{
    return m_modelEntryAll;
}

// Only stores the order. A report model that exists already keeps its sorting; the values are used
// when createModels() next makes one with inReportOrder set, so this has to be called before that.
void VLXDocument::setReportOrder(const QString &field, Qt::SortOrder order)
{
    m_reportOrderField = field;
    m_reportOrder = order;
}
