#pragma once

#include <QMap>
#include <QString>

class QSqlTableModel;

// How a company or person of the two company lists reads as one line: format 2 (person related) takes four
// positions, format 1 (company related) three. Each position names a field of table `company` by its index in
// the field table (0 "empty" shows nothing); the last two positions may stand in brackets, and when both do
// they share one pair. The values are process-wide; the project data dialog loads and stores them.

int companyOutputFormat2FieldIdx1();
int companyOutputFormat2FieldIdx2();
int companyOutputFormat2FieldIdx3();
int companyOutputFormat2FieldIdx4();
bool companyOutputFormat2Field3InBrackets();
bool companyOutputFormat2Field4InBrackets();
void setCompanyOutputFormat2FieldIdx1(int index);
void setCompanyOutputFormat2FieldIdx2(int index);
void setCompanyOutputFormat2FieldIdx3(int index);
void setCompanyOutputFormat2FieldIdx4(int index);
void setCompanyOutputFormat2Field3InBrackets(bool inBrackets);
void setCompanyOutputFormat2Field4InBrackets(bool inBrackets);

int companyOutputFormat1FieldIdx1();
int companyOutputFormat1FieldIdx2();
int companyOutputFormat1FieldIdx3();
bool companyOutputFormat1Field2InBrackets();
bool companyOutputFormat1Field3InBrackets();
void setCompanyOutputFormat1FieldIdx1(int index);
void setCompanyOutputFormat1FieldIdx2(int index);
void setCompanyOutputFormat1FieldIdx3(int index);
void setCompanyOutputFormat1Field2InBrackets(bool inBrackets);
void setCompanyOutputFormat1Field3InBrackets(bool inBrackets);

// "empty", "type", "firstname", ... "email" for 0 to 11; "empty" for any other index.
QString companyOutputFieldName(int index);
// The first index whose name equals name; 0 when none does.
int companyOutputFieldIndex(const QString &name);

// The field name at a position; the empty string where the position is "empty".
QString companyOutputFormat2FieldName1();
QString companyOutputFormat2FieldName2();
QString companyOutputFormat2FieldName3();
QString companyOutputFormat2FieldName4();
QString companyOutputFormat1FieldName1();
QString companyOutputFormat1FieldName2();
QString companyOutputFormat1FieldName3();

// The line of a model row (edit-role values); empty for a null model or a row below 0. Empty values take no
// separator; the separator "  " of the table cells and " " of the pickers joins the bracketed pair with a comma.
QString formatCompanyOutput2FromModel(const QSqlTableModel *model, int row, const QString &separator);
QString formatCompanyOutput1FromModel(const QSqlTableModel *model, int row, const QString &separator);

// The line of three values; positions naming another field than company, lastname or type contribute nothing.
// Empty values still bring their separator and brackets.
QString formatCompanyOutput2(const QString &company, const QString &lastname, const QString &type,
                             const QString &separator);
QString formatCompanyOutput1(const QString &company, const QString &lastname, const QString &type,
                             const QString &separator);

// The line of a record keyed by column name, the printouts' form: ", " between fields, the last one after a
// blank or, with newlineBeforeLast, on a line of its own unless a bracket is open.
QString formatCompanyOutput2FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast);
QString formatCompanyOutput1FromMap(const QMap<QString, QString> &record, bool newlineBeforeLast);
