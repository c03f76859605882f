#include "diary/printing/cwlprintoutmaterials.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/helpers.h"
#include "diary/printing/cwltexts.h"

#include <QLocale>

CWlPrintoutMaterials::CWlPrintoutMaterials(QObject *parent, int entryId)
    : CWlTablePrintout(parent, entryId, CWlTexts::instance()->text(25))
{
    dateCell = 3;
    companyCell = 1;
    cellCount = 4;
}

bool CWlPrintoutMaterials::read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                                     const QList<int> &companyIds)
{
    const auto materialRow = [this](const ListResult &result) {
        const Material material{result.text(QStringLiteral("material")),
                                result.text(QStringLiteral("quantity")),
                                result.text(QStringLiteral("unit")),
                                result.text(QStringLiteral("process")),
                                result.text(QStringLiteral("material_temperature")),
                                result.text(QStringLiteral("conditions")),
                                result.text(QStringLiteral("workflow")),
                                result.text(QStringLiteral("note")),
                                result.text(QStringLiteral("document"))};
        TableRow row(cellCount);
        row[3] = result.dateText(QStringLiteral("inspection_date"));
        row[2] = recordedOnText(row.at(3));
        row[1] = result.withCompany() ? formatCompanyOutput1FromMap(result.company, false) : QString();
        row[0] = materialText(material, row.at(1));
        return row;
    };
    const QString materialReport = QStringLiteral(" AND entry_constructionmaterial.entry_id=:id");
    const QVector<ListStatement> statements{
        {QStringLiteral("SELECT entry_constructionmaterial.material,entry_constructionmaterial.quantity,"
                        "entry_constructionmaterial.unit,entry_constructionmaterial.process,"
                        "entry_constructionmaterial.material_temperature,entry_constructionmaterial.conditions,"
                        "entry_constructionmaterial.workflow,entry_constructionmaterial.note,"
                        "entry_constructionmaterial.document,entry.inspection_date,company.type,company.firstname,"
                        "company.lastname,company.company,company.street,company.plz,company.city,"
                        "company.telephone,company.telefax,company.mobile,company.email "
                        "FROM entry_constructionmaterial,entry,company "
                        "ON entry.id=entry_constructionmaterial.entry_id "
                        "AND company.id = entry_constructionmaterial.company_id "
                        "WHERE LENGTH(TRIM(entry_constructionmaterial.material))>0"),
         materialReport, materialRow},
        {QStringLiteral("SELECT entry_constructionmaterial.material,entry_constructionmaterial.quantity,"
                        "entry_constructionmaterial.unit,entry_constructionmaterial.process,"
                        "entry_constructionmaterial.material_temperature,entry_constructionmaterial.conditions,"
                        "entry_constructionmaterial.workflow,entry_constructionmaterial.note,"
                        "entry_constructionmaterial.document,entry.inspection_date "
                        "FROM entry_constructionmaterial,entry "
                        "ON entry.id=entry_constructionmaterial.entry_id "
                        "WHERE (entry_constructionmaterial.company_id IS NULL "
                        "OR NOT EXISTS (SELECT * FROM company where "
                        "company.id=entry_constructionmaterial.company_id)) "
                        "AND LENGTH(TRIM(entry_constructionmaterial.material))>0"),
         materialReport, materialRow}};
    return readListRows(QStringLiteral("entry_constructionmaterial"), statements,
                        {selection, useDateRange, fromDate, toDate, companyIds}, QStringLiteral("CWlPrintoutMaterials"),
                        false);
}

QString CWlPrintoutMaterials::recordedOnText(const QString &date) const
{
    return date.isEmpty() ? QString() : tr("Erfasst am: ") + date;
}

QString CWlPrintoutMaterials::materialText(const Material &material, const QString &companyText)
{
    const CWlTexts *texts = CWlTexts::instance();
    const QString comma = QStringLiteral(", ");
    QString text = material.material;
    // A fraction reads in the locale's notation with two decimals; a whole number as stored.
    const QString quantity = material.quantity.contains(QLatin1Char('.'))
                                 ? QLocale().toString(material.quantity.toDouble(), 'f', 2)
                                 : material.quantity;
    if (!quantity.isEmpty() || !material.unit.isEmpty())
        appendPart(text, comma, quantity + QLatin1Char(' ') + material.unit);
    if (!material.process.isEmpty())
        appendPart(text, comma, material.process);
    if (!companyText.isEmpty())
        appendPart(text, comma, texts->text(26).arg(companyText));
    bool isNumber = false;
    if (material.temperature.toInt(&isNumber, 10) > 0 && isNumber)
        appendPart(text, comma, texts->text(27).arg(material.temperature));
    if (!material.conditions.isEmpty())
        appendPart(text, comma, texts->text(28).arg(material.conditions));
    if (!material.workflow.isEmpty())
        appendPart(text, comma, texts->text(29).arg(material.workflow));
    if (!material.note.isEmpty())
        appendPart(text, comma, material.note);
    if (!material.document.isEmpty())
        appendPart(text, QStringLiteral("\n"), texts->text(45).arg(attachmentDisplayName(material.document)));
    return text;
}
