#pragma once

#include "diary/report/cwlequipmentuse.h"
#include "diary/report/cwlprintoutreport.h"

#include <QBitArray>
#include <QDate>
#include <QList>

// The equipment use of many reports: a summary grouped by equipment and company with sums, and on request a
// table per company and equipment with the period and summed times, each part titled on every page.
class CWlPrintoutEquipment : public CWlPrintoutReport
{
    Q_OBJECT

public:
    CWlPrintoutEquipment(QObject *parent, int entryId, const QList<int> &entryIds);

    // Options: bit 0 the current report only, bit 1 also rows without company, bit 2 only companyIds. Order bit 1
    // set lists the days ascending. 1 when printed, 0 when there was nothing or the output did not begin.
    int print(bool pdf, QBitArray &options, QBitArray &order, bool dateRange, QDate from, QDate to,
              QList<int> &companyIds, int &companyListOutput, const QString &fileName);

    // The summary's equipment, day-and-times and reasons-and-note columns; false when a statement failed.
    bool getEquipmentData(CWlTextColumn &equipment, CWlTextColumn &times, CWlTextColumn &reasons,
                          const QBitArray &options, const QBitArray &order, bool dateRange, QDate from, QDate to,
                          const QList<int> &companyIds);
    void getEquipmentCompanyData(const QBitArray &options, const QBitArray &order, bool dateRange, QDate from,
                                 QDate to, const QList<int> &companyIds, QList<CWlEquipmentUse> &uses);
    using CWlPrintoutReport::companyFilter;
    // "h:mm", with "-" before negative values.
    static QString formatMinutes(int minutes);

    // The page frame: the part's title at the top of every body.
    void firstPage(QPainter *painter) { titledFirstPage(painter); }
    void nextPage(QPainter *painter) { titledNextPage(painter); }
    void pageHead(QPainter *painter, int y) { titledPageHead(painter, y); }

    void measureSummaryColumns(QPainter *painter, const CWlTextColumn &equipment, const CWlTextColumn &times,
                               int &w1, int &w2, int &w3);
    void printSummaryTable(QPainter *painter, const CWlTextColumn &equipment, const CWlTextColumn &times,
                           const CWlTextColumn &reasons, int w1, int w2, int w3);
    void printCompanyList(QPainter *painter, const QBitArray &options, const QBitArray &order, bool dateRange,
                          QDate from, QDate to, const QList<int> &companyIds);

private:
    // Runs an equipment statement restricted by the options, ordered by ordering with the date's direction last.
    bool runEquipmentStatement(QSqlQuery &query, QString sql, bool withCompany, const QString &ordering,
                               const QBitArray &options, const QBitArray &order, bool dateRange, QDate from, QDate to,
                               const QList<int> &companyIds);
    // "Einsatzzeit: h:mm Stunden" and "Leistungszeit: h:mm Stunden".
    QString operatingText(int minutes) const;
    QString workingText(int minutes) const;

    int m_entryId;
};
