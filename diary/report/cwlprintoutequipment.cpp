/*
 * Prints the equipment use as a summary table and, on request, a company table after it. print()
 * gathers the text columns and gives up with a message when they are empty; otherwise it hands
 * printListJob() one callback that measures and one that prints. Both share the widths, which are
 * locals of print(), so measuring has to come first and neither may be called after print()
 * returns.
 */
#include "diary/report/cwlprintoutequipment.h"

#include "diary/printing/cwltexts.h"
#include "platform/ui/messagebox.h"

#include <QPainter>

#include <algorithm>

CWlPrintoutEquipment::CWlPrintoutEquipment(QObject *parent, int entryId, const QList<int> &entryIds)
    : CWlPrintoutReport(parent, entryIds)
    , m_entryId(entryId)
{
    // The lambda holds this, so the page break must not be used after the object is gone.
    setPageBreak([this](QPainter *painter) { nextPage(painter); });
}

int CWlPrintoutEquipment::print(bool pdf, QBitArray &options, QBitArray &order, bool dateRange, QDate from, QDate to,
                                QList<int> &companyIds, int &companyListOutput, const QString &fileName)
{
    CWlTextColumn equipment;
    CWlTextColumn times;
    CWlTextColumn reasons;
    getEquipmentData(equipment, times, reasons, options, order, dateRange, from, to, companyIds);
    // Checked before the job starts, so an empty selection opens no print job; the 0 keeps the
    // dialog open.
    if (allTextsEmpty(equipment) && allTextsEmpty(times) && allTextsEmpty(reasons)) {
        platform::ui::MessageBox::information(nullptr, tr("Geräteeinsatz drucken"),
                                              tr("Der ausgewählte Datumsbereich enthält keinen Geräteeinsatz!"),
                                              QMessageBox::Ok);
        return 0;
    }

    int w1 = 0;
    int w2 = 0;
    int w3 = 0;
    const bool companyList = companyListOutput != 0;
    return printListJob(
        pdf, fileName, [&](QPainter *painter) { measureSummaryColumns(painter, equipment, times, w1, w2, w3); },
        [&](QPainter *painter) {
            // Set inside the callback, because printCompanyList() changes title and a repeated
            // call would otherwise begin with text 70.
            title = CWlTexts::instance()->text(69);
            printSummaryTable(painter, equipment, times, reasons, w1, w2, w3);
            if (companyList)
                printCompanyList(painter, options, order, dateRange, from, to, companyIds);
        });
}

// Shares out the width from left to right and leaves the rest to the reasons. With m_xyWidth 20
// and contentWidth 1000, free is 980 and gaps 50, so columnWidth() gets 310 for the equipment. If
// w1 becomes 250, it gets 340 for the times; if w2 becomes 300, w3 is 380.
void CWlPrintoutEquipment::measureSummaryColumns(QPainter *painter, const CWlTextColumn &equipment,
                                                 const CWlTextColumn &times, int &w1, int &w2, int &w3)
{
    // One gap before the first column, one before the second and half a gap before the third,
    // matching x1 to x3 in printSummaryTable().
    const double gaps = 2.5 * m_xyWidth;
    const int free = contentWidth - m_xyWidth;
    w1 = columnWidth(painter, equipment, int((free - gaps) / 3));
    w2 = columnWidth(painter, times, int((free - w1 - gaps) / 2));
    w3 = int(free - w1 - w2 - gaps);
}

void CWlPrintoutEquipment::printSummaryTable(QPainter *painter, const CWlTextColumn &equipment,
                                             const CWlTextColumn &times, const CWlTextColumn &reasons, int w1, int w2,
                                             int w3)
{
    firstPage(painter);
    const int measureFlags[] = {Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap};
    const int drawFlags[] = {measureFlags[0] | Qt::TextExpandTabs, measureFlags[1], measureFlags[2]};
    const int rows = std::max({equipment.size(), times.size(), reasons.size()});
    const int x1 = marginLeft + m_titleColumnWidth + m_xyWidth;
    const int x2 = x1 + w1 + m_xyWidth;
    const int x3 = int(x2 + w2 + 0.5 * m_xyWidth);
    const int xs[] = {x1, x2, x3};
    const int widths[] = {w1, w2, w3};

    for (int i = 0; i < rows && !stoppedByUser(); ++i) {
        const CWlTextCell cells[] = {equipment.value(i), times.value(i), reasons.value(i)};
        int height = 0;
        for (int c = 0; c < 3; ++c)
            height = std::max(height,
                              blockRectByLines(painter, normalFont, widths[c], cells[c], measureFlags[c]).height());
        if (paragraphOverflows(m_y, roomToStart(height)))
            nextPage(painter);

        if (allTextsEmpty({cells[0], cells[1], cells[2]})) {
            // The rule before a sums row, in the gap above it.
            if (m_drawing) {
                clipToPage(painter);
                // With a line height of 50 and the previous row ending at 1000, m_y is 1050 and
                // the rule lies at 1010. m_y is not advanced, so the rule takes no room of its
                // own.
                const int y = int(m_y - 0.8 * m_lineHeight);
                painter->drawLine(x1 + 5, y, x3 + w3 - 5, y);
            }
            continue;
        }
        QVector<SideCell> row;
        for (int c = 0; c < 3; ++c)
            row.append({xs[c], widths[c], drawFlags[c], cells[c]});
        const QVector<int> ends = printCellsTogether(painter, normalFont, row, m_y);
        // The lowest cell end counts, so the next row clears the longest column.
        m_y = std::max(m_y, *std::max_element(ends.cbegin(), ends.cend())) + m_lineHeight;
    }
}

void CWlPrintoutEquipment::printCompanyList(QPainter *painter, const QBitArray &options, const QBitArray &order,
                                            bool dateRange, QDate from, QDate to, const QList<int> &companyIds)
{
    QList<CWlEquipmentUse> uses;
    getEquipmentCompanyData(options, order, dateRange, from, to, companyIds, uses);
    // Switched before nextPage(), so that the new page already begins with this title.
    title = CWlTexts::instance()->text(70);
    nextPage(painter);

    CWlTextColumn companies;
    CWlTextColumn periods;
    CWlTextColumn times;
    for (const CWlEquipmentUse &use : qAsConst(uses)) {
        // The three columns get one cell each per use, which keeps their rows aligned. A companyId
        // of 0 gives a blank name whatever company holds.
        companies << CWlTextCell{CWlTextItem(use.companyId != 0 ? use.company : QString()), CWlTextItem(use.equipment)};
        periods << CWlTextCell{CWlTextItem(periodText(use.firstDate, use.lastDate))};
        const QString hoursWord = QLatin1Char(' ') + tr("Stunden");
        times << CWlTextCell{CWlTextItem(tr("Einsatzzeiten: ") + formatMinutes(use.operatingMinutes) + hoursWord),
                             CWlTextItem(tr("Leistungszeiten: ") + formatMinutes(use.workingMinutes) + hoursWord)};
    }
    printCompanyTable(painter, companies, periods, times);
}
