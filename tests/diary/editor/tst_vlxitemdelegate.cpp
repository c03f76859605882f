#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxitemdelegate.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSqlRecord>

#include <memory>

namespace {

using FieldCodes = QMap<QString, int>;

} // namespace

class TestVLXItemDelegate : public QObject
{
    Q_OBJECT

private:
    VLXDocument *m_document = nullptr;

    // A model of table with the value types and editor kinds given by field.
    std::unique_ptr<VLXSqlTableModel> makeModel(const QString &table, const FieldCodes &types,
                                                const FieldCodes &editors, int subKind = 0)
    {
        auto model = std::make_unique<VLXSqlTableModel>(0, m_document, VLXDocument::database());
        model->setSubKind(subKind);
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        model->setTable(table);
        for (auto it = types.cbegin(); it != types.cend(); ++it)
            model->setColumnType(it.key(), it.value());
        for (auto it = editors.cbegin(); it != editors.cend(); ++it)
            model->setColumnEditor(it.key(), it.value());
        model->select();
        return model;
    }

    // The delegate's codes by field name.
    static FieldCodes codesByField(const VLXSqlTableModel *model, const VLXItemDelegate *delegate)
    {
        FieldCodes codes;
        const QMap<int, int> byColumn = delegate->columnTypes();
        for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it)
            codes.insert(model->record().fieldName(it.key()), it.value());
        return codes;
    }

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        VLXItemDelegate::registerFactory();
    }

    void init()
    {
        m_document = new VLXDocument(this);
        QVERIFY(m_document->newDocument());
    }

    void cleanup()
    {
        m_document->closeDocument();
        delete m_document;
    }

    void columnCodes()
    {
        const auto model = makeModel(QStringLiteral("entry_time_recording"), {}, {});
        VLXItemDelegate delegate(3, nullptr);
        QCOMPARE(delegate.tabIndex(), 3);
        QVERIFY(delegate.columnTypes().isEmpty());
        delegate.setColumnType(2, 13);
        delegate.setColumnType(2, 14);
        delegate.setFieldType(model.get(), QStringLiteral("breaks"), 42);
        QCOMPARE(delegate.columnTypes(), (QMap<int, int>{{2, 14}, {model->fieldIndex("breaks"), 42}}));
    }

    void codesOfTheModels_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("subKind");
        QTest::addColumn<FieldCodes>("types");
        QTest::addColumn<FieldCodes>("editors");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("code"); // -1: none

        const int String = QVariant::String;
        QTest::newRow("document of a material, whatever its kind") << "entry_constructionmaterial" << 0
                                                                   << FieldCodes{{"document", String}}
                                                                   << FieldCodes{{"document", 6}} << "document" << 31;
        QTest::newRow("breaks in minutes") << "entry_time_recording" << 0 << FieldCodes{{"breaks", QVariant::Int}}
                                           << FieldCodes{{"breaks", 8}} << "breaks" << 42;
        for (int subKind = 0; subKind <= 4; ++subKind) {
            QTest::addRow("progress description, sub-kind %d", subKind)
                << "entry_progress" << subKind << FieldCodes{{"description", String}} << FieldCodes() << "description"
                << (subKind == 0 ? 12 : 17 + subKind);
        }
        QTest::newRow("additional service description") << "entry_task" << 5 << FieldCodes() << FieldCodes()
                                                        << "description" << 22;
        QTest::newRow("directive description") << "entry_task" << 6 << FieldCodes() << FieldCodes() << "description" << 23;
        QTest::newRow("task description, other sub-kind") << "entry_task" << 2 << FieldCodes() << FieldCodes()
                                                          << "description" << 12;
        QTest::newRow("progress date replaces the date code") << "entry_progress" << 1
                                                              << FieldCodes{{"date", QVariant::Date}} << FieldCodes()
                                                              << "date" << 35;
        QTest::newRow("flag") << "vlx" << 0 << FieldCodes{{"display_empty_categories", QVariant::Bool}} << FieldCodes()
                              << "display_empty_categories" << 4;
        QTest::newRow("flag kind replaces the flag type") << "addresslist_item" << 0 << FieldCodes{{"active", QVariant::Bool}}
                                                          << FieldCodes{{"active", 4}} << "active" << 16;
        QTest::newRow("date") << "entry" << 0 << FieldCodes{{"inspection_date", QVariant::Date}} << FieldCodes()
                              << "inspection_date" << 13;
        QTest::newRow("time") << "entry" << 0 << FieldCodes{{"env_time", QVariant::Time}} << FieldCodes() << "env_time" << 14;
        QTest::newRow("time recording times") << "entry_time_recording" << 0 << FieldCodes{{"time_from", QVariant::Time}}
                                              << FieldCodes() << "time_from" << 44;
        QTest::newRow("other types have no code") << "entry" << 0 << FieldCodes{{"number", String}} << FieldCodes()
                                                  << "number" << -1;
        QTest::newRow("person") << "entry_attendee" << 0 << FieldCodes{{"company_id", QVariant::Int}}
                                << FieldCodes{{"company_id", 1}} << "company_id" << 1;
        QTest::newRow("attendee comment") << "entry_attendee" << 0 << FieldCodes() << FieldCodes() << "comment" << 24;
        QTest::newRow("company in format 1") << "entry_workforce" << 0 << FieldCodes() << FieldCodes{{"company_id", 2}}
                                             << "company_id" << 2;
        QTest::newRow("company in format 2") << "entry_task" << 0 << FieldCodes() << FieldCodes{{"company_id", 3}}
                                             << "company_id" << 3;
        QTest::newRow("either list") << "entry_concern" << 0 << FieldCodes() << FieldCodes{{"company_id", 5}}
                                     << "company_id" << 17;
        QTest::newRow("suggestions") << "entry" << 0 << FieldCodes() << FieldCodes{{"env_weather1", 6}} << "env_weather1"
                                     << 33;
        QTest::newRow("second suggestions") << "entry" << 0 << FieldCodes() << FieldCodes{{"env_weather2", 7}}
                                            << "env_weather2" << 34;
        QTest::newRow("minutes take no code of their own") << "entry_equipment" << 0 << FieldCodes()
                                                           << FieldCodes{{"comment", 8}, {"entry_id", 8}} << "entry_id"
                                                           << -1;
        QTest::newRow("man-hours") << "entry_workforce" << 0 << FieldCodes{{"man_hours", QVariant::Double}} << FieldCodes()
                                   << "man_hours" << 38;
        QTest::newRow("equipment exit") << "entry_equipment" << 0 << FieldCodes() << FieldCodes() << "exit_time" << 48;
        QTest::newRow("delivery number") << "entry_scheduleddelivery" << 0 << FieldCodes() << FieldCodes()
                                         << "deliverynumber" << 26;
    }

    void codesOfTheModels()
    {
        QFETCH(QString, table);
        QFETCH(int, subKind);
        QFETCH(FieldCodes, types);
        QFETCH(FieldCodes, editors);
        QFETCH(QString, field);
        QFETCH(int, code);
        auto model = makeModel(table, types, editors, subKind);
        VLXItemDelegate *delegate = model->createItemDelegate(7);
        QVERIFY(delegate);
        QCOMPARE(delegate->parent(), model.get());
        QCOMPARE(delegate->tabIndex(), 7);
        QCOMPARE(codesByField(model.get(), delegate).value(field, -1), code);
        QCOMPARE(delegate->columnTypes(), model->itemDelegateCodes(false));
    }

    void readOnlyCodes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<FieldCodes>("types");
        QTest::addColumn<FieldCodes>("editors");
        QTest::addColumn<FieldCodes>("expected");
        QTest::newRow("reports") << "entry"
                                 << FieldCodes{{"locked", QVariant::Int}, {"number", QVariant::String},
                                               {"inspection_date", QVariant::Date}}
                                 << FieldCodes{{"env_weather1", 6}}
                                 << FieldCodes{{"locked", 16}, {"number", 0}, {"inspection_date", 0}, {"env_weather1", 16}};
        QTest::newRow("materials") << "entry_constructionmaterial"
                                   << FieldCodes{{"material", QVariant::String}, {"document", QVariant::String}}
                                   << FieldCodes{{"company_id", 2}}
                                   << FieldCodes{{"material", 16}, {"document", 32}, {"company_id", 16}};
        QTest::newRow("deliveries") << "entry_scheduleddelivery" << FieldCodes{{"deliverydate", QVariant::Date}}
                                    << FieldCodes() << FieldCodes{{"deliverydate", 16}, {"document", 32}};
        QTest::newRow("time recording") << "entry_time_recording" << FieldCodes{{"breaks", QVariant::Int}}
                                        << FieldCodes{{"breaks", 8}} << FieldCodes{{"breaks", 16}};
    }

    void readOnlyCodes()
    {
        QFETCH(QString, table);
        QFETCH(FieldCodes, types);
        QFETCH(FieldCodes, editors);
        QFETCH(FieldCodes, expected);
        auto model = makeModel(table, types, editors);
        VLXItemDelegate *delegate = model->createItemDelegate(0, true);
        QVERIFY(delegate);
        QCOMPARE(codesByField(model.get(), delegate), expected);
    }

    void flagsBecomeCheckableWithADelegate()
    {
        auto model = makeModel(QStringLiteral("vlx"), {{"display_empty_categories", QVariant::Bool}}, {});
        const QModelIndex flag = model->indexOf(0, QStringLiteral("display_empty_categories"));
        const QModelIndex name = model->indexOf(0, QStringLiteral("name"));
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
        QVERIFY(model->createItemDelegate(0));
        QVERIFY(model->flags(flag) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model->flags(name) & Qt::ItemIsUserCheckable));
        QVERIFY(model->setData(flag, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model->data(flag, Qt::CheckStateRole), QVariant(int(Qt::Checked)));
        // A read-only delegate takes the check boxes away again.
        QVERIFY(model->createItemDelegate(0, true));
        QVERIFY(!(model->flags(flag) & Qt::ItemIsUserCheckable));
    }

    void hourSignalsReachTheModel()
    {
        auto model = makeModel(QStringLiteral("entry_time_recording"), {}, {});
        VLXItemDelegate *delegate = model->createItemDelegate(0);
        QSignalSpy hours(model.get(), &VLXSqlTableModel::hoursChangedByUser);
        QSignalSpy times(model.get(), &VLXSqlTableModel::timeRecordingTimeChangedByUser);
        const QModelIndex cell = model->index(0, model->fieldIndex(QStringLiteral("hours")));
        emit delegate->hoursChangedByUser(cell);
        emit delegate->timeRecordingTimeChangedByUser(cell, false);
        QCOMPARE(hours.count(), 1);
        QCOMPARE(hours.first().at(0).toModelIndex(), cell);
        QCOMPARE(times.count(), 1);
        QCOMPARE(times.first().at(1).toBool(), false);

        // The model owns its delegates.
        QPointer<VLXItemDelegate> owned(delegate);
        model.reset();
        QVERIFY(owned.isNull());
    }
};

WL_TEST_MAIN(TestVLXItemDelegate)
#include "tst_vlxitemdelegate.moc"
