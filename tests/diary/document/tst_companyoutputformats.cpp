/*
 * Checks how a company record becomes one line of text through three routes: a row of a table
 * model, separate values and a map. The test builds an SQLite database of its own with the schema
 * of VLXDocument, fills it from Companies and keeps one table model on it for the later cases. The
 * format in use is state shared by the whole process, which apply() sets before a line is
 * formatted. The check of the starting values therefore has to stay ahead of every case that calls
 * apply().
 */
#include "diary/document/companyoutputformats.h"
#include "diary/document/vlxdocument.h"
#include "tests/diary/document/diarytestsetup.h"
#include "tests/support/testmain.h"

#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>

#include <memory>

namespace {

// The companies the cases format, by row: firstname, lastname, company, type.
const QVector<QStringList> Companies = {
    {"Hans", "Meier", "Bau GmbH", "Bauherr"},
    {"Hans", "Meier", "Bau GmbH", ""},
    {"", "", "Bau GmbH", "Bauherr"},
};

// One output format as a case sets it. The fields are indexes into the table that fieldTable()
// checks, such as 0 for empty, 1 for type, 2 for firstname, 3 for lastname and 4 for company.
// Format 2 needs four of them and format 1 three, because apply() reads each with at(), which must
// not go past the end.
struct Format {
    int format;             // 1 or 2
    QList<int> fields;      // three or four field indexes
    // Means position 3 of format 2 or position 2 of format 1. Together with lastInBrackets it puts
    // one pair of brackets around both fields, as in "(Bau GmbH, Bauherr)"; alone it encloses its
    // own field, as in "(Bau GmbH) Bauherr".
    bool lastButOneInBrackets;
    bool lastInBrackets;
};

// Copies a format into the process-wide setters. Only those of the chosen number are called, so
// the other format keeps what an earlier case left there.
void apply(const Format &format)
{
    if (format.format == 2) {
        setCompanyOutputFormat2FieldIdx1(format.fields.at(0));
        setCompanyOutputFormat2FieldIdx2(format.fields.at(1));
        setCompanyOutputFormat2FieldIdx3(format.fields.at(2));
        setCompanyOutputFormat2FieldIdx4(format.fields.at(3));
        setCompanyOutputFormat2Field3InBrackets(format.lastButOneInBrackets);
        setCompanyOutputFormat2Field4InBrackets(format.lastInBrackets);
    } else {
        setCompanyOutputFormat1FieldIdx1(format.fields.at(0));
        setCompanyOutputFormat1FieldIdx2(format.fields.at(1));
        setCompanyOutputFormat1FieldIdx3(format.fields.at(2));
        setCompanyOutputFormat1Field2InBrackets(format.lastButOneInBrackets);
        setCompanyOutputFormat1Field3InBrackets(format.lastInBrackets);
    }
}

// The keys are the field names from fieldTable(). Fields that Companies does not hold, such as
// street, are missing from the map.
QMap<QString, QString> recordOf(const QStringList &company)
{
    return {{"firstname", company.at(0)}, {"lastname", company.at(1)}, {"company", company.at(2)}, {"type", company.at(3)}};
}

// The two defaults of the project data dialog and the shared pair of brackets.
const Format PersonDefaults{2, {0, 3, 4, 1}, false, true};
// Differs from PersonDefaults in one flag, which moves the opening bracket before the company:
// "Meier (Bau GmbH, Bauherr)" instead of "Meier Bau GmbH (Bauherr)".
const Format PersonSharedBrackets{2, {0, 3, 4, 1}, true, true};
const Format CompanyDefaults{1, {0, 4, 1}, false, true};

} // namespace

// Lets QTest::addColumn() and QFETCH carry a Format in a QVariant. The macro has to stand at
// global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Format)

class TestCompanyOutputFormats : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shows the company table sorted by id, so that row n of the model is Companies.at(n).
    std::unique_ptr<QSqlTableModel> m_model;

private slots:
    void initTestCase()
    {
        setUpDiaryApplication();
        m_dir = std::make_unique<QTemporaryDir>();
        // The named connection stays apart from the default one; cleanupTestCase() finds it again
        // by this name.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("FORMATS"));
        database.setDatabaseName(m_dir->filePath(QStringLiteral("formats.db")));
        QVERIFY(database.open());
        QVERIFY(VLXDocument::createSchema(database));
        QSqlQuery insert(database);
        // There is no column list, so the values must match the table's columns in number and
        // order. The type comes before the names here, while Companies has it last.
        insert.prepare(QStringLiteral("INSERT INTO company VALUES (:id, 1, :type, :firstname, :lastname, :company, "
                                      "'', '', '', '', '', '', '')"));
        for (int row = 0; row < Companies.size(); ++row) {
            insert.bindValue(QStringLiteral(":id"), row + 1);
            insert.bindValue(QStringLiteral(":firstname"), Companies.at(row).at(0));
            insert.bindValue(QStringLiteral(":lastname"), Companies.at(row).at(1));
            insert.bindValue(QStringLiteral(":company"), Companies.at(row).at(2));
            insert.bindValue(QStringLiteral(":type"), Companies.at(row).at(3));
            QVERIFY(insert.exec());
        }
        m_model = std::make_unique<QSqlTableModel>(nullptr, database);
        m_model->setTable(QStringLiteral("company"));
        // Column 0 is the id, written above as row + 1. Sorting by it keeps the order of
        // Companies, which lets one number pick the company in every variant.
        m_model->setSort(0, Qt::AscendingOrder);
        QVERIFY(m_model->select());
    }

    void cleanupTestCase()
    {
        // The model uses the connection, so it has to go before the connection is removed. The
        // false argument keeps database() from opening the connection again just to close it.
        m_model.reset();
        QSqlDatabase::database(QStringLiteral("FORMATS"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("FORMATS"));
    }

    // Runs first: the values the process starts with, before the project data dialog loads its settings.
    void valuesBeforeLoading()
    {
        QCOMPARE(companyOutputFormat2FieldIdx1(), 0);
        QCOMPARE(companyOutputFormat2FieldIdx2(), 3);
        QCOMPARE(companyOutputFormat2FieldIdx3(), 4);
        QCOMPARE(companyOutputFormat2FieldIdx4(), 1);
        QVERIFY(!companyOutputFormat2Field3InBrackets());
        QVERIFY(!companyOutputFormat2Field4InBrackets());
        // Format 1 starts as empty, lastname, company and without brackets, unlike CompanyDefaults
        // with its company and bracketed type.
        QCOMPARE(companyOutputFormat1FieldIdx1(), 0);
        QCOMPARE(companyOutputFormat1FieldIdx2(), 3);
        QCOMPARE(companyOutputFormat1FieldIdx3(), 4);
        QVERIFY(!companyOutputFormat1Field2InBrackets());
        QVERIFY(!companyOutputFormat1Field3InBrackets());

        // Index 0 gives an empty name here, whereas companyOutputFieldName(0) gives "empty". The
        // other names follow from the indexes 3, 4 and 1 above.
        QCOMPARE(companyOutputFormat2FieldName1(), QString());
        QCOMPARE(companyOutputFormat2FieldName2(), QStringLiteral("lastname"));
        QCOMPARE(companyOutputFormat2FieldName3(), QStringLiteral("company"));
        QCOMPARE(companyOutputFormat2FieldName4(), QStringLiteral("type"));
        QCOMPARE(companyOutputFormat1FieldName1(), QString());
        QCOMPARE(companyOutputFormat1FieldName2(), QStringLiteral("lastname"));
        QCOMPARE(companyOutputFormat1FieldName3(), QStringLiteral("company"));
    }

    void fieldTable()
    {
        const QStringList names = {"empty", "type", "firstname", "lastname", "company", "street",
                                   "plz", "city", "telephone", "telefax", "mobile", "email"};
        for (int index = 0; index < names.size(); ++index) {
            QCOMPARE(companyOutputFieldName(index), names.at(index));
            QCOMPARE(companyOutputFieldIndex(names.at(index)), index);
        }
        // Twelve names take the indexes 0 to 11, so 12 and -1 lie outside and fall back to
        // "empty". Unknown names fall back to 0; case matters, so "Company" is unknown while
        // "company" is 4.
        QCOMPARE(companyOutputFieldName(12), QStringLiteral("empty"));
        QCOMPARE(companyOutputFieldName(-1), QStringLiteral("empty"));
        QCOMPARE(companyOutputFieldIndex(QStringLiteral("foo")), 0);
        QCOMPARE(companyOutputFieldIndex(QStringLiteral("Company")), 0);
    }

    // Describes the rows that formatting() runs. The separator matters to the model and values
    // variants and newlineBeforeLast to the map, so a row passes "" or false for the one its
    // variant does not take.
    void formatting_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("variant"); // model, values or map
        QTest::addColumn<int>("company");     // row of Companies
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("newlineBeforeLast");
        QTest::addColumn<QString>("expected");

        // The fields 0, 3, 4, 1 of row 0 are nothing, Meier, Bau GmbH and Bauherr. The empty first
        // position adds no text and no separator, and the last field gets its brackets.
        QTest::newRow("cell, type bracketed") << PersonDefaults << "model" << 0 << "  " << false << "Meier  Bau GmbH  (Bauherr)";
        QTest::newRow("picker, type bracketed") << PersonDefaults << "model" << 0 << " " << false << "Meier Bau GmbH (Bauherr)";
        // The map variant has fixed separators: a comma and a space between fields, but just a
        // space before the last one.
        QTest::newRow("map, type bracketed") << PersonDefaults << "map" << 0 << "" << false << "Meier, Bau GmbH (Bauherr)";
        // The variants part ways on an empty bracketed field: values still writes "()", while
        // model drops the field along with its brackets and separator.
        QTest::newRow("values, empty type keeps its brackets") << PersonDefaults << "values" << 1 << "  " << false
                                                               << "Meier  Bau GmbH  ()";
        QTest::newRow("model, empty type leaves out brackets") << PersonDefaults << "model" << 1 << "  " << false
                                                               << "Meier  Bau GmbH";
        QTest::newRow("model, empty lastname takes no separator") << PersonDefaults << "model" << 2 << "  " << false
                                                                  << "Bau GmbH  (Bauherr)";
        QTest::newRow("map, empty lastname") << PersonDefaults << "map" << 2 << "" << false << "Bau GmbH (Bauherr)";

        // One pair of brackets encloses the last two fields. Between them a separator of blanks
        // gets a comma in front, so " " becomes ", " and "  " becomes ",  ", while " / " is used
        // unchanged.
        QTest::newRow("shared brackets, model") << PersonSharedBrackets << "model" << 0 << " " << false
                                                << "Meier (Bau GmbH, Bauherr)";
        QTest::newRow("shared brackets, cell") << PersonSharedBrackets << "model" << 0 << "  " << false
                                               << "Meier  (Bau GmbH,  Bauherr)";
        QTest::newRow("shared brackets, other separator") << PersonSharedBrackets << "model" << 0 << " / " << false
                                                          << "Meier / (Bau GmbH / Bauherr)";
        QTest::newRow("shared brackets, map") << PersonSharedBrackets << "map" << 0 << "" << false
                                              << "Meier, (Bau GmbH, Bauherr)";
        QTest::newRow("shared brackets, values") << PersonSharedBrackets << "values" << 0 << " " << false
                                                 << "Meier (Bau GmbH, Bauherr)";
        // The bracket opened before the company has to be closed even when no type follows. Model
        // and map leave out the comma then.
        QTest::newRow("shared brackets close without a type, model") << PersonSharedBrackets << "model" << 1 << " "
                                                                     << false << "Meier (Bau GmbH)";
        QTest::newRow("shared brackets close without a type, map") << PersonSharedBrackets << "map" << 1 << "" << false
                                                                   << "Meier, (Bau GmbH)";
        // Values keeps the comma and the separator for an empty type, which gives "(Bau GmbH, )".
        QTest::newRow("shared brackets, values with empty type") << PersonSharedBrackets << "values" << 1 << " " << false
                                                                 << "Meier (Bau GmbH, )";

        // Position 4 has index 0 here, so no field is chosen at all. In contrast to a chosen field
        // without text, values then leaves out the comma too.
        const Format lastEmpty{2, {0, 3, 4, 0}, true, true};
        QTest::newRow("shared brackets, position 4 empty, model") << lastEmpty << "model" << 0 << " " << false
                                                                  << "Meier (Bau GmbH)";
        QTest::newRow("shared brackets, position 4 empty, values") << lastEmpty << "values" << 0 << " " << false
                                                                   << "Meier (Bau GmbH)";
        QTest::newRow("shared brackets, position 4 empty, map") << lastEmpty << "map" << 0 << "" << false
                                                                << "Meier, (Bau GmbH)";

        const Format firstName{2, {2, 3, 4, 1}, false, true};
        QTest::newRow("first name, model") << firstName << "model" << 0 << "  " << false
                                           << "Hans  Meier  Bau GmbH  (Bauherr)";
        // The values functions receive company, lastname and type but no first name, so position 1
        // adds nothing although its index is 2.
        QTest::newRow("first name unknown to values") << firstName << "values" << 0 << "  " << false
                                                      << "Meier  Bau GmbH  (Bauherr)";
        // Index 0 in the second position leaves no gap: just one separator stands between the
        // company and the type.
        const Format gap{2, {0, 0, 4, 1}, false, false};
        QTest::newRow("empty position takes no separator") << gap << "model" << 0 << "  " << false << "Bau GmbH  Bauherr";
        QTest::newRow("empty position, values") << gap << "values" << 0 << "  " << false << "Bau GmbH  Bauherr";

        const Format plain{2, {0, 3, 4, 1}, false, false};
        // The line break takes the place of the space before the last field.
        QTest::newRow("map, last on a new line") << plain << "map" << 0 << "" << true << "Meier, Bau GmbH\nBauherr";
        // The type stands inside the brackets opened before the company, so the request for a new
        // line has no effect and the comma stays.
        QTest::newRow("map, open bracket keeps the comma") << PersonSharedBrackets << "map" << 0 << "" << true
                                                           << "Meier, (Bau GmbH, Bauherr)";

        QTest::newRow("format 1 defaults, cell") << CompanyDefaults << "model" << 0 << "  " << false << "Bau GmbH  (Bauherr)";
        QTest::newRow("format 1 defaults, map") << CompanyDefaults << "map" << 0 << "" << false << "Bau GmbH (Bauherr)";
        QTest::newRow("format 1 defaults, values") << CompanyDefaults << "values" << 1 << " " << false << "Bau GmbH ()";
        // For format 1 the shared pair lies around positions 2 and 3, here company and type.
        const Format companyShared{1, {3, 4, 1}, true, true};
        QTest::newRow("format 1 shared brackets") << companyShared << "model" << 0 << " " << false
                                                  << "Meier (Bau GmbH, Bauherr)";
        const Format companySecond{1, {0, 4, 1}, true, false};
        QTest::newRow("format 1 position 2 bracketed") << companySecond << "map" << 0 << "" << false
                                                       << "(Bau GmbH) Bauherr";
    }

    // Runs one row: it sets the format, then calls the function of the same number for the route
    // that variant names. Every name other than "model" and "values" ends up at the map.
    void formatting()
    {
        QFETCH(Format, format);
        QFETCH(QString, variant);
        QFETCH(int, company);
        QFETCH(QString, separator);
        QFETCH(bool, newlineBeforeLast);
        QFETCH(QString, expected);
        apply(format);
        const QStringList values = Companies.at(company);

        QString text;
        if (variant == "model") {
            text = format.format == 2 ? formatCompanyOutput2FromModel(m_model.get(), company, separator)
                                      : formatCompanyOutput1FromModel(m_model.get(), company, separator);
        } else if (variant == "values") {
            // The functions take company, lastname and type in this order, which is not the order
            // of Companies.
            text = format.format == 2 ? formatCompanyOutput2(values.at(2), values.at(1), values.at(3), separator)
                                      : formatCompanyOutput1(values.at(2), values.at(1), values.at(3), separator);
        } else {
            text = format.format == 2 ? formatCompanyOutput2FromMap(recordOf(values), newlineBeforeLast)
                                      : formatCompanyOutput1FromMap(recordOf(values), newlineBeforeLast);
        }
        QCOMPARE(text, expected);
    }

    void nothingToFormat()
    {
        // This sets format 2 alone, so the format 1 checks run with the fields set before. A null
        // model, row -1 and an empty map have to give empty text whatever the brackets and the
        // line break ask for.
        apply(PersonDefaults);
        QCOMPARE(formatCompanyOutput2FromModel(nullptr, 0, "  "), QString());
        QCOMPARE(formatCompanyOutput2FromModel(m_model.get(), -1, "  "), QString());
        QCOMPARE(formatCompanyOutput1FromModel(m_model.get(), -1, "  "), QString());
        QCOMPARE(formatCompanyOutput2FromMap({}, true), QString());
        QCOMPARE(formatCompanyOutput1FromMap({}, false), QString());
    }
};

WL_TEST_MAIN(TestCompanyOutputFormats)
#include "tst_companyoutputformats.moc"
