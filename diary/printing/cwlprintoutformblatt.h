#pragma once

#include "diary/printing/cwlprintout.h"

#include <QString>
#include <QStringList>

// The empty daily report for filling in by hand: under the page header a head line for the report number, the
// page and the date of the site inspection, then the report's section headings, each with four writing lines
// in two columns.
class CWlPrintoutFormblatt : public CWlPrintout
{
    Q_OBJECT

public:
    explicit CWlPrintoutFormblatt(QObject *parent);
    ~CWlPrintoutFormblatt() override;

    void print(bool pdf);

protected:
    void measureHead(QPainter *painter);
    void measureSection(QPainter *painter);
    int countPages() const;
    // Draws the head line and the sections from heading next on; true while headings remain.
    bool printPage(QPainter *painter, int &next);
    void printHead(QPainter *painter);
    void printSection(QPainter *painter, int x, int y, int heading);

    int headHeight = 0;
    int sectionHeight = 0;
    int sectionGap = 0;
    QStringList headings;
    int formColumnWidth = 0;
    int leftColumnX = 0;
    int rightColumnX = 0;
    QString reportNumberLabel;
    QString pageLabel;
    QString inspectionLabel;

private:
    // Whether a section goes on the page below used units of the body. The first section of a page always
    // does, clipped when the body is lower, so that every heading is printed.
    bool sectionFits(int used, bool firstOnPage) const;
};
