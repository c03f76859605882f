/*
 * Moves the two company output formats between the settings and the accessors of
 * companyoutputformats.h. Every load and save opens the formats' settings group through a
 * FormatSettings object, which closes it again at the end of the function. Fields are stored by
 * name and converted to and from their index on the way, while the bracket switches are stored as
 * booleans. Loading and saving must use the same keys, or a value falls back to its default at the
 * next load.
 */
#include "diary/projectdata/companyoutputformatsettings.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/sharedsettings.h"

#include <QSettings>

namespace {

// The settings group of the formats, open while this lives.
class FormatSettings
{
public:
    // Pairs beginGroup with the endGroup of the destructor, so keys used in between are relative
    // to the group on every path out of a function.
    FormatSettings() { m_settings->beginGroup(QStringLiteral("CompanyOutputFormats")); }
    ~FormatSettings() { m_settings->endGroup(); }
    // A copy would end the group a second time, hence no copying.
    FormatSettings(const FormatSettings &) = delete;
    FormatSettings &operator=(const FormatSettings &) = delete;
    // Gives a writable QSettings even from a const object; the load functions hold theirs as const
    // and pass it on for reading.
    QSettings &operator*() const { return *m_settings; }
    QSettings *operator->() const { return &*m_settings; }

private:
    SharedSettings::Access m_settings;
};

// The index stored under key; defaultIndex when the key is absent.
int fieldIndex(const QSettings &settings, const QString &key, int defaultIndex)
{
    return companyOutputFieldIndex(settings.value(key, companyOutputFieldName(defaultIndex)).toString());
}

// Storing the name rather than the number keeps saved formats independent of the numbering of the
// fields.
void saveField(QSettings &settings, const QString &key, int index)
{
    settings.setValue(key, companyOutputFieldName(index));
}

// The indexes serving as defaults below, in the numbering of companyOutputFieldName; they must be
// changed together with it. Index 2 is not used as a default and so has no name here.
enum FieldIndex { Empty = 0, Type = 1, Lastname = 3, Company = 4 };

} // namespace

// With nothing stored, the format is an empty first field, then last name, company and type,
// without brackets. Only fields 3 and 4 have a bracket switch.
void loadCompanyOutputFormat2()
{
    const FormatSettings settings;
    setCompanyOutputFormat2FieldIdx1(fieldIndex(*settings, QStringLiteral("format2Field1"), Empty));
    setCompanyOutputFormat2FieldIdx2(fieldIndex(*settings, QStringLiteral("format2Field2"), Lastname));
    setCompanyOutputFormat2FieldIdx3(fieldIndex(*settings, QStringLiteral("format2Field3"), Company));
    setCompanyOutputFormat2FieldIdx4(fieldIndex(*settings, QStringLiteral("format2Field4"), Type));
    setCompanyOutputFormat2Field3InBrackets(settings->value(QStringLiteral("format2Field3InBrackets"), false).toBool());
    setCompanyOutputFormat2Field4InBrackets(settings->value(QStringLiteral("format2Field4InBrackets"), false).toBool());
}

// With nothing stored, the format is an empty first field, then company and type, without
// brackets. Here fields 2 and 3 have the bracket switch.
void loadCompanyOutputFormat1()
{
    const FormatSettings settings;
    setCompanyOutputFormat1FieldIdx1(fieldIndex(*settings, QStringLiteral("format1Field1"), Empty));
    setCompanyOutputFormat1FieldIdx2(fieldIndex(*settings, QStringLiteral("format1Field2"), Company));
    setCompanyOutputFormat1FieldIdx3(fieldIndex(*settings, QStringLiteral("format1Field3"), Type));
    setCompanyOutputFormat1Field2InBrackets(settings->value(QStringLiteral("format1Field2InBrackets"), false).toBool());
    setCompanyOutputFormat1Field3InBrackets(settings->value(QStringLiteral("format1Field3InBrackets"), false).toBool());
}

// Each call opens and closes the group itself, so the two do not nest.
void loadCompanyOutputFormats()
{
    loadCompanyOutputFormat2();
    loadCompanyOutputFormat1();
}

// Writes all six values, including those equal to the defaults, so a later change of the defaults
// does not affect a format once saved.
void saveCompanyOutputFormat2()
{
    FormatSettings settings;
    saveField(*settings, QStringLiteral("format2Field1"), companyOutputFormat2FieldIdx1());
    saveField(*settings, QStringLiteral("format2Field2"), companyOutputFormat2FieldIdx2());
    saveField(*settings, QStringLiteral("format2Field3"), companyOutputFormat2FieldIdx3());
    saveField(*settings, QStringLiteral("format2Field4"), companyOutputFormat2FieldIdx4());
    settings->setValue(QStringLiteral("format2Field3InBrackets"), companyOutputFormat2Field3InBrackets());
    settings->setValue(QStringLiteral("format2Field4InBrackets"), companyOutputFormat2Field4InBrackets());
}

// Writes the five values of this format only; the keys of the other format in the same group stay
// untouched.
void saveCompanyOutputFormat1()
{
    FormatSettings settings;
    saveField(*settings, QStringLiteral("format1Field1"), companyOutputFormat1FieldIdx1());
    saveField(*settings, QStringLiteral("format1Field2"), companyOutputFormat1FieldIdx2());
    saveField(*settings, QStringLiteral("format1Field3"), companyOutputFormat1FieldIdx3());
    settings->setValue(QStringLiteral("format1Field2InBrackets"), companyOutputFormat1Field2InBrackets());
    settings->setValue(QStringLiteral("format1Field3InBrackets"), companyOutputFormat1Field3InBrackets());
}
