/*
 * Composes a display text for a company from up to four fields, with the choice of fields and the
 * brackets held in settings shared by the whole process. The getters and setters work on those
 * settings; a formatting call turns them into a Layout, collects the parts from a table model,
 * from three given values or from a map, and has assemble() join them. Format 1 has three fields
 * and is mapped onto the same four positions, so one set of rules serves both. Fields are chosen
 * by their index in fieldNames(), where 0 stands for no field. The shared settings have no lock,
 * so setters and formatting calls belong on one thread.
 */
#include "diary/document/companyoutputformats.h"

#include <QSqlTableModel>
#include <QStringList>

#include <array>
#include <optional>

namespace {

// The order is fixed by the indexes kept in FormatValues: moving a name changes the meaning of
// every index already set. "empty" has to stay first, because 0 is tested as "no field" further
// down.
const QStringList &fieldNames()
{
    static const QStringList names = {
        QStringLiteral("empty"), QStringLiteral("type"), QStringLiteral("firstname"), QStringLiteral("lastname"),
        QStringLiteral("company"), QStringLiteral("street"), QStringLiteral("plz"), QStringLiteral("city"),
        QStringLiteral("telephone"), QStringLiteral("telefax"), QStringLiteral("mobile"), QStringLiteral("email"),
    };
    return names;
}

// By default format 2 gives lastname, company and type, and format 1 gives lastname and company;
// the first position of both is unused.
struct FormatValues {
    int format2[4] = {0, 3, 4, 1};
    bool format2Field3InBrackets = false;
    bool format2Field4InBrackets = false;
    int format1[3] = {0, 3, 4};
    bool format1Field2InBrackets = false;
    bool format1Field3InBrackets = false;
};

// Returns a reference to the one instance, so the setters change what later formatting calls read.
FormatValues &values()
{
    static FormatValues formatValues;
    return formatValues;
}

// Both formats are built by one set of rules over four positions; format 1 leaves the second one empty, so
// that its positions 2 and 3 take the part of positions 3 and 4.
struct Layout {
    int fields[4];
    bool thirdInBrackets;
    bool fourthInBrackets;

    // The field name at position 1 to 4; empty for "empty".
    QString name(int position) const
    {
        // Positions count from 1 and are not checked, so callers have to stay within 1 to 4.
        const int index = fields[position - 1];
        return index == 0 ? QString() : companyOutputFieldName(index);
    }
};

Layout format2Layout()
{
    const FormatValues &v = values();
    return {{v.format2[0], v.format2[1], v.format2[2], v.format2[3]}, v.format2Field3InBrackets,
            v.format2Field4InBrackets};
}

Layout format1Layout()
{
    const FormatValues &v = values();
    // The default {0, 3, 4} becomes {0, 0, 3, 4}, and the bracket flags of fields 2 and 3 move to
    // positions 3 and 4 along with them.
    return {{v.format1[0], 0, v.format1[1], v.format1[2]}, v.format1Field2InBrackets, v.format1Field3InBrackets};
}

// What separates the bracketed pair inside its brackets: a comma is added for the blank separators.
QString separatorInsideBrackets(const QString &separator)
{
    // One blank becomes ", " and two become a comma with two blanks; something like " / " stays as
    // it is.
    if (separator == QLatin1String(" ") || separator == QLatin1String("  "))
        return QLatin1Char(',') + separator;
    return separator;
}

// The values at positions 1 to 4; a missing one is left out together with its separator.
using Parts = std::array<std::optional<QString>, 4>;

struct Separators {
    QString between;
    QString insideBrackets; // before position 4 while position 3's bracket is open
    QString beforeLast;     // before position 4 otherwise
};

// With A, B and C at positions 2 to 4, a blank as separator and both bracket flags set, the result
// is "A (B, C)". With only the third flag it is "A (B) C", with only the fourth "A B (C)".
QString assemble(const Layout &layout, const Parts &parts, const Separators &separators)
{
    QString text = parts[0].value_or(QString());
    bool open = false;
    if (parts[1]) {
        // The text so far is tested, not the previous part, so no separator leads the result when
        // earlier positions are missing.
        if (!text.isEmpty())
            text += separators.between;
        text += *parts[1];
    }
    if (parts[2]) {
        if (!text.isEmpty())
            text += separators.between;
        if (layout.thirdInBrackets) {
            text += QLatin1Char('(');
            open = true;
        }
        text += *parts[2];
        // If position 4 is to be bracketed too, the bracket stays open so that both values share
        // one pair.
        if (layout.thirdInBrackets && !layout.fourthInBrackets) {
            text += QLatin1Char(')');
            open = false;
        }
    }
    if (parts[3]) {
        if (!text.isEmpty())
            text += open ? separators.insideBrackets : separators.beforeLast;
        // Position 4 opens its own bracket if position 3 is missing or not bracketed: without B,
        // both flags give "A (C)".
        if (layout.fourthInBrackets && !open)
            text += QLatin1Char('(');
        text += *parts[3];
        if (layout.fourthInBrackets)
            text += QLatin1Char(')');
    } else if (open) {
        // Position 4 is missing although the bracket was kept open for it, so it is closed here:
        // "A (B)".
        text += QLatin1Char(')');
    }
    return text;
}

// Turns null and empty strings alike into a missing part, which keeps stray separators and
// brackets out of the text.
std::optional<QString> unlessEmpty(const QString &value)
{
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

QString fromModel(const Layout &layout, const QSqlTableModel *model, int row, const QString &separator)
{
    if (!model || row < 0)
        return QString();
    Parts parts;
    for (int position = 1; position <= 4; ++position) {
        const QString name = layout.name(position);
        // A field that the model does not have gives column -1 and so an invalid index; its empty
        // value is left out like an empty cell.
        if (!name.isEmpty())
            parts[position - 1] =
                unlessEmpty(model->data(model->index(row, model->fieldIndex(name)), Qt::EditRole).toString());
    }
    return assemble(layout, parts, {separator, separatorInsideBrackets(separator), separator});
}

QString fromValues(const Layout &layout, const QString &company, const QString &lastname, const QString &type,
                   const QString &separator)
{
    // Only these three fields are known here; a position naming another is left out with its separator.
    Parts parts;
    // The values are stored even if they are empty, unlike in fromModel() and fromMap(), so such a
    // position still counts as present and keeps its separator and brackets.
    for (int position = 1; position <= 4; ++position) {
        const QString name = layout.name(position);
        if (name == QLatin1String("company"))
            parts[position - 1] = company;
        else if (name == QLatin1String("lastname"))
            parts[position - 1] = lastname;
        else if (name == QLatin1String("type"))
            parts[position - 1] = type;
    }
    return assemble(layout, parts, {separator, separatorInsideBrackets(separator), separator});
}

QString fromMap(const Layout &layout, const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    if (record.isEmpty())
        return QString();
    Parts parts;
    for (int position = 1; position <= 4; ++position) {
        if (layout.fields[position - 1] != 0)
            parts[position - 1] = unlessEmpty(record.value(layout.name(position)));
    }
    const QString comma = QStringLiteral(", ");
    // Three values without brackets give "A, B C", or "A, B" and C on a new line. While positions
    // 3 and 4 share a bracket the comma is used instead, and newlineBeforeLast has no effect.
    return assemble(layout, parts,
                    {comma, comma, newlineBeforeLast ? QStringLiteral("\n") : QStringLiteral(" ")});
}

} // namespace

int companyOutputFormat2FieldIdx1() { return values().format2[0]; }
int companyOutputFormat2FieldIdx2() { return values().format2[1]; }
int companyOutputFormat2FieldIdx3() { return values().format2[2]; }
int companyOutputFormat2FieldIdx4() { return values().format2[3]; }
bool companyOutputFormat2Field3InBrackets() { return values().format2Field3InBrackets; }
bool companyOutputFormat2Field4InBrackets() { return values().format2Field4InBrackets; }
// The setters take any index unchecked; one outside the list is met only when its name is looked
// up.
void setCompanyOutputFormat2FieldIdx1(int index) { values().format2[0] = index; }
void setCompanyOutputFormat2FieldIdx2(int index) { values().format2[1] = index; }
void setCompanyOutputFormat2FieldIdx3(int index) { values().format2[2] = index; }
void setCompanyOutputFormat2FieldIdx4(int index) { values().format2[3] = index; }
void setCompanyOutputFormat2Field3InBrackets(bool inBrackets) { values().format2Field3InBrackets = inBrackets; }
void setCompanyOutputFormat2Field4InBrackets(bool inBrackets) { values().format2Field4InBrackets = inBrackets; }

int companyOutputFormat1FieldIdx1() { return values().format1[0]; }
int companyOutputFormat1FieldIdx2() { return values().format1[1]; }
int companyOutputFormat1FieldIdx3() { return values().format1[2]; }
bool companyOutputFormat1Field2InBrackets() { return values().format1Field2InBrackets; }
bool companyOutputFormat1Field3InBrackets() { return values().format1Field3InBrackets; }
// Indexes 1 to 3 here are those of format 1 itself; format1Layout() does the shift to the four
// positions.
void setCompanyOutputFormat1FieldIdx1(int index) { values().format1[0] = index; }
void setCompanyOutputFormat1FieldIdx2(int index) { values().format1[1] = index; }
void setCompanyOutputFormat1FieldIdx3(int index) { values().format1[2] = index; }
void setCompanyOutputFormat1Field2InBrackets(bool inBrackets) { values().format1Field2InBrackets = inBrackets; }
void setCompanyOutputFormat1Field3InBrackets(bool inBrackets) { values().format1Field3InBrackets = inBrackets; }

QString companyOutputFieldName(int index)
{
    // An index outside the list, negative ones included, gives "empty" instead of failing.
    return fieldNames().value(index, fieldNames().first());
}

int companyOutputFieldIndex(const QString &name)
{
    // indexOf() returns -1 for an unknown name, which becomes 0 and so means no field. The
    // comparison is case-sensitive: "city" gives 7, "City" gives 0.
    return qMax(0, fieldNames().indexOf(name));
}

// For index 0 these return an empty string, whereas companyOutputFieldName(0) returns "empty".
QString companyOutputFormat2FieldName1() { return format2Layout().name(1); }
QString companyOutputFormat2FieldName2() { return format2Layout().name(2); }
QString companyOutputFormat2FieldName3() { return format2Layout().name(3); }
QString companyOutputFormat2FieldName4() { return format2Layout().name(4); }
QString companyOutputFormat1FieldName1() { return format1Layout().name(1); }
// Fields 2 and 3 of format 1 sit at layout positions 3 and 4, hence the shifted numbers.
QString companyOutputFormat1FieldName2() { return format1Layout().name(3); }
QString companyOutputFormat1FieldName3() { return format1Layout().name(4); }

QString formatCompanyOutput2FromModel(const QSqlTableModel *model, int row, const QString &separator)
{
    // The layout is built anew for each call, so a changed setting takes effect with the next
    // text.
    return fromModel(format2Layout(), model, row, separator);
}

QString formatCompanyOutput1FromModel(const QSqlTableModel *model, int row, const QString &separator)
{
    return fromModel(format1Layout(), model, row, separator);
}

QString formatCompanyOutput2(const QString &company, const QString &lastname, const QString &type,
                             const QString &separator)
{
    return fromValues(format2Layout(), company, lastname, type, separator);
}

QString formatCompanyOutput1(const QString &company, const QString &lastname, const QString &type,
                             const QString &separator)
{
    // With the default fields the type is not used: lastname A and company B with a blank as
    // separator give "A B".
    return fromValues(format1Layout(), company, lastname, type, separator);
}

QString formatCompanyOutput2FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    return fromMap(format2Layout(), record, newlineBeforeLast);
}

QString formatCompanyOutput1FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    // With two fields the second already counts as the last one, so the defaults give "A B"
    // without a comma, or B on a new line.
    return fromMap(format1Layout(), record, newlineBeforeLast);
}
