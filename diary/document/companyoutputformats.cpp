#include "diary/document/companyoutputformats.h"

#include <QSqlTableModel>
#include <QStringList>

namespace {

const QStringList &fieldNames()
{
    static const QStringList names = {
        QStringLiteral("empty"), QStringLiteral("type"), QStringLiteral("firstname"), QStringLiteral("lastname"),
        QStringLiteral("company"), QStringLiteral("street"), QStringLiteral("plz"), QStringLiteral("city"),
        QStringLiteral("telephone"), QStringLiteral("telefax"), QStringLiteral("mobile"), QStringLiteral("email"),
    };
    return names;
}

struct FormatValues {
    int format2[4] = {0, 3, 4, 1};
    bool format2Field3InBrackets = false;
    bool format2Field4InBrackets = false;
    int format1[3] = {0, 3, 4};
    bool format1Field2InBrackets = false;
    bool format1Field3InBrackets = false;
};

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
    return {{v.format1[0], 0, v.format1[1], v.format1[2]}, v.format1Field2InBrackets, v.format1Field3InBrackets};
}

// What separates the bracketed pair inside its brackets: a comma is added for the blank separators.
QString separatorInsideBrackets(const QString &separator)
{
    if (separator == QLatin1String(" ") || separator == QLatin1String("  "))
        return QLatin1Char(',') + separator;
    return separator;
}

QString fromModel(const Layout &layout, const QSqlTableModel *model, int row, const QString &separator)
{
    if (!model || row < 0)
        return QString();
    const auto valueAt = [&](const QString &name) {
        return model->data(model->index(row, model->fieldIndex(name)), Qt::EditRole).toString();
    };
    QString text;
    bool open = false;
    if (!layout.name(1).isEmpty())
        text = valueAt(layout.name(1));
    if (!layout.name(2).isEmpty()) {
        const QString value = valueAt(layout.name(2));
        if (!value.isEmpty()) {
            if (!text.isEmpty())
                text += separator;
            text += value;
        }
    }
    if (!layout.name(3).isEmpty()) {
        const QString value = valueAt(layout.name(3));
        if (!value.isEmpty()) {
            if (!text.isEmpty())
                text += separator;
            if (layout.thirdInBrackets) {
                text += QLatin1Char('(');
                open = true;
            }
            text += value;
            if (layout.thirdInBrackets && !layout.fourthInBrackets) {
                text += QLatin1Char(')');
                open = false;
            }
        }
    }
    if (!layout.name(4).isEmpty()) {
        const QString value = valueAt(layout.name(4));
        if (value.isEmpty()) {
            if (open)
                text += QLatin1Char(')');
        } else {
            if (!text.isEmpty())
                text += open ? separatorInsideBrackets(separator) : separator;
            if (layout.fourthInBrackets && !open)
                text += QLatin1Char('(');
            text += value;
            if (layout.fourthInBrackets)
                text += QLatin1Char(')');
        }
    } else if (open) {
        text += QLatin1Char(')');
    }
    return text;
}

QString fromValues(const Layout &layout, const QString &company, const QString &lastname, const QString &type,
                   const QString &separator)
{
    // Only these three fields are known here; a position naming another is left out with its separator.
    const auto known = [&](int position, QString *value) {
        const QString name = layout.name(position);
        if (name == QLatin1String("company"))
            *value = company;
        else if (name == QLatin1String("lastname"))
            *value = lastname;
        else if (name == QLatin1String("type"))
            *value = type;
        else
            return false;
        return true;
    };
    QString text;
    bool open = false;
    QString value;
    if (known(1, &value))
        text += value;
    if (known(2, &value)) {
        if (!text.isEmpty())
            text += separator;
        text += value;
    }
    if (known(3, &value)) {
        if (!text.isEmpty())
            text += separator;
        if (layout.thirdInBrackets) {
            text += QLatin1Char('(');
            open = true;
        }
        text += value;
        if (layout.thirdInBrackets && !layout.fourthInBrackets) {
            text += QLatin1Char(')');
            open = false;
        }
    }
    if (known(4, &value)) {
        if (!text.isEmpty())
            text += open ? separatorInsideBrackets(separator) : separator;
        if (layout.fourthInBrackets && !open)
            text += QLatin1Char('(');
        text += value;
        if (layout.fourthInBrackets)
            text += QLatin1Char(')');
    } else if (open) {
        text += QLatin1Char(')');
    }
    return text;
}

QString fromMap(const Layout &layout, const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    if (record.isEmpty())
        return QString();
    const auto valueAt = [&](int position) {
        return layout.fields[position - 1] == 0 ? QString() : record.value(layout.name(position));
    };
    const QString comma = QStringLiteral(", ");
    QString text = valueAt(1);
    bool open = false;
    const QString second = valueAt(2);
    if (!second.isEmpty()) {
        if (!text.isEmpty())
            text += comma;
        text += second;
    }
    const QString third = valueAt(3);
    if (!third.isEmpty()) {
        if (!text.isEmpty())
            text += comma;
        if (layout.thirdInBrackets) {
            text += QLatin1Char('(');
            open = true;
        }
        text += third;
        if (layout.thirdInBrackets && !layout.fourthInBrackets) {
            text += QLatin1Char(')');
            open = false;
        }
    }
    if (layout.fields[3] != 0) {
        const QString fourth = valueAt(4);
        if (!fourth.isEmpty()) {
            if (!text.isEmpty()) {
                if (open)
                    text += comma;
                else
                    text += newlineBeforeLast ? QStringLiteral("\n") : QStringLiteral(" ");
            }
            if (layout.fourthInBrackets && !open)
                text += QLatin1Char('(');
            text += fourth;
            if (layout.fourthInBrackets)
                text += QLatin1Char(')');
        } else if (open) {
            text += QLatin1Char(')');
        }
    } else if (open) {
        text += QLatin1Char(')');
    }
    return text;
}

} // namespace

int companyOutputFormat2FieldIdx1() { return values().format2[0]; }
int companyOutputFormat2FieldIdx2() { return values().format2[1]; }
int companyOutputFormat2FieldIdx3() { return values().format2[2]; }
int companyOutputFormat2FieldIdx4() { return values().format2[3]; }
bool companyOutputFormat2Field3InBrackets() { return values().format2Field3InBrackets; }
bool companyOutputFormat2Field4InBrackets() { return values().format2Field4InBrackets; }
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
void setCompanyOutputFormat1FieldIdx1(int index) { values().format1[0] = index; }
void setCompanyOutputFormat1FieldIdx2(int index) { values().format1[1] = index; }
void setCompanyOutputFormat1FieldIdx3(int index) { values().format1[2] = index; }
void setCompanyOutputFormat1Field2InBrackets(bool inBrackets) { values().format1Field2InBrackets = inBrackets; }
void setCompanyOutputFormat1Field3InBrackets(bool inBrackets) { values().format1Field3InBrackets = inBrackets; }

QString companyOutputFieldName(int index)
{
    return fieldNames().value(index, fieldNames().first());
}

int companyOutputFieldIndex(const QString &name)
{
    return qMax(0, fieldNames().indexOf(name));
}

QString companyOutputFormat2FieldName1() { return format2Layout().name(1); }
QString companyOutputFormat2FieldName2() { return format2Layout().name(2); }
QString companyOutputFormat2FieldName3() { return format2Layout().name(3); }
QString companyOutputFormat2FieldName4() { return format2Layout().name(4); }
QString companyOutputFormat1FieldName1() { return format1Layout().name(1); }
QString companyOutputFormat1FieldName2() { return format1Layout().name(3); }
QString companyOutputFormat1FieldName3() { return format1Layout().name(4); }

QString formatCompanyOutput2FromModel(const QSqlTableModel *model, int row, const QString &separator)
{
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
    return fromValues(format1Layout(), company, lastname, type, separator);
}

QString formatCompanyOutput2FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    return fromMap(format2Layout(), record, newlineBeforeLast);
}

QString formatCompanyOutput1FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast)
{
    return fromMap(format1Layout(), record, newlineBeforeLast);
}
