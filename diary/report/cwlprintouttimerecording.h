#pragma once

#include "diary/report/cwlcompanyhours.h"
#include "diary/report/cwlprintoutreport.h"
#include "diary/report/cwltimerecordingentry.h"

#include <QBitArray>
#include <QDate>
#include <QList>

// The staffing and hour lists of many reports: per report a heading with its persons and man-hours and its
// staffing table, on request followed by the man-hours of every company; each part titled on every page.
class CWlPrintoutTimeRecording : public CWlPrintoutReport
{
    Q_OBJECT

public:
    // The staffing table's widths: company (the rest), person count, person type, man-hours.
    struct StaffingWidths {
        int company = 0;
        int count = 30;
        int type = 100;
        int hours = 150;
    };

    CWlPrintoutTimeRecording(QObject *parent, int entryId, const QList<int> &entryIds);

    // Options: bit 0 the current report only, bit 1 also rows without company, bit 2 only companyIds. Order bit 1
    // set lists the reports by ascending date. 1 when printed, 0 when there was nothing or the output did not
    // begin.
    int print(bool pdf, QBitArray &options, QBitArray &order, bool dateRange, QDate from, QDate to,
              QList<int> &companyIds, int &companyListOutput, const QString &fileName);

    void getEntries2Print(const QBitArray &options, const QBitArray &order, bool dateRange, QDate from, QDate to,
                          QList<CWlTimeRecordingEntry> &entries);
    // One report's staffing table; the total persons, and the total man-hours in totalHours.
    int getTimeRecordingData(int entryId, CWlTextColumn &companies, CWlTextColumn &counts, CWlTextColumn &types,
                             CWlTextColumn &hours, const QBitArray &options, const QList<int> &companyIds,
                             double &totalHours);
    // One record per company name, in name order.
    void getTimeRecordingCompanyData(const QBitArray &options, bool dateRange, QDate from, QDate to,
                                     const QList<int> &companyIds, QList<CWlCompanyHours> &companies);
    // Null when the report does not exist.
    QDate getInspectionDate(int entryId);
    using CWlPrintoutReport::companyFilter;

    // The page frame: the part's title at the top of every body.
    void firstPage(QPainter *painter) { titledFirstPage(painter); }
    void nextPage(QPainter *painter) { titledNextPage(painter); }
    void pageHead(QPainter *painter, int y) { titledPageHead(painter, y); }

    // Widens the widths to the staffing of every report; they never shrink.
    void measureEntries(QPainter *painter, const QBitArray &options, const QList<int> &companyIds,
                        const QList<CWlTimeRecordingEntry> &entries, StaffingWidths &widths);
    void measureEntry(QPainter *painter, const QBitArray &options, const QList<int> &companyIds,
                      const CWlTimeRecordingEntry &entry, StaffingWidths &widths);
    void measureStaffingColumns(QPainter *painter, const CWlTextColumn &companies, const CWlTextColumn &counts,
                                const CWlTextColumn &types, const CWlTextColumn &hours, StaffingWidths &widths);
    void printEntries(QPainter *painter, const QBitArray &options, const QList<int> &companyIds,
                      const QList<CWlTimeRecordingEntry> &entries, const StaffingWidths &widths);
    void printEntryStaffing(QPainter *painter, const QBitArray &options, const QList<int> &companyIds,
                            const CWlTimeRecordingEntry &entry, const StaffingWidths &widths);
    // On the next page where the table's first row cannot start below it (see roomToStart).
    void printEntryHeading(QPainter *painter, const CWlTextCell &heading, int firstRowHeight);
    // The height of a staffing row whose cells are lined up (see lineUpStaffing).
    int staffingRowHeight(QPainter *painter, const StaffingWidths &widths, const CWlTextCell &company,
                          const CWlTextCell &count, const CWlTextCell &type, const CWlTextCell &hour);
    void printStaffingTable(QPainter *painter, const CWlTextColumn &companies, const CWlTextColumn &counts,
                            const CWlTextColumn &types, const CWlTextColumn &hours, const StaffingWidths &widths);
    void printCompanyList(QPainter *painter, const QBitArray &options, bool dateRange, QDate from, QDate to,
                          const QList<int> &companyIds);

private:
    int m_entryId;
};
