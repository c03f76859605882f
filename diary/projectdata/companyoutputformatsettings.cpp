#include "diary/projectdata/companyoutputformatsettings.h"

#include "diary/document/companyoutputformats.h"

#include <QSettings>

namespace {

// The index stored under key; defaultIndex when the key is absent.
int fieldIndex(const QSettings &settings, const QString &key, int defaultIndex)
{
    return companyOutputFieldIndex(settings.value(key, companyOutputFieldName(defaultIndex)).toString());
}

enum FieldIndex { Empty = 0, Type = 1, Lastname = 3, Company = 4 };

} // namespace

void loadCompanyOutputFormats()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("CompanyOutputFormats"));
    setCompanyOutputFormat2FieldIdx1(fieldIndex(settings, QStringLiteral("format2Field1"), Empty));
    setCompanyOutputFormat2FieldIdx2(fieldIndex(settings, QStringLiteral("format2Field2"), Lastname));
    setCompanyOutputFormat2FieldIdx3(fieldIndex(settings, QStringLiteral("format2Field3"), Company));
    setCompanyOutputFormat2FieldIdx4(fieldIndex(settings, QStringLiteral("format2Field4"), Type));
    setCompanyOutputFormat2Field3InBrackets(settings.value(QStringLiteral("format2Field3InBrackets"), false).toBool());
    setCompanyOutputFormat2Field4InBrackets(settings.value(QStringLiteral("format2Field4InBrackets"), false).toBool());
    setCompanyOutputFormat1FieldIdx1(fieldIndex(settings, QStringLiteral("format1Field1"), Empty));
    setCompanyOutputFormat1FieldIdx2(fieldIndex(settings, QStringLiteral("format1Field2"), Company));
    setCompanyOutputFormat1FieldIdx3(fieldIndex(settings, QStringLiteral("format1Field3"), Type));
    setCompanyOutputFormat1Field2InBrackets(settings.value(QStringLiteral("format1Field2InBrackets"), false).toBool());
    setCompanyOutputFormat1Field3InBrackets(settings.value(QStringLiteral("format1Field3InBrackets"), false).toBool());
}
