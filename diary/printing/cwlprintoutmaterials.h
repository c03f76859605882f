#pragma once

#include "diary/printing/cwltableprintout.h"

// The construction materials of the reports as a table: the material with its details, company, recorded on.
class CWlPrintoutMaterials : public CWlTablePrintout
{
    Q_OBJECT

public:
    // The columns of a material entry as read, trimmed.
    struct Material {
        QString material;
        QString quantity;
        QString unit;
        QString process;
        QString temperature;
        QString conditions;
        QString workflow;
        QString note;
        QString document;
    };

    CWlPrintoutMaterials(QObject *parent, int entryId);

    // Selection bit 0: only the report entryId; bit 1: also the rows without company; bit 2: only the
    // companies of companyIds. False after an SQL error.
    bool read_data(const QBitArray &selection, bool useDateRange, QDate fromDate, QDate toDate,
                   const QList<int> &companyIds);
    QString recordedOnText(const QString &date) const;

    // The material and its details joined by ", ", the company among them when companyText is set, the
    // document on a line of its own.
    static QString materialText(const Material &material, const QString &companyText);
};
