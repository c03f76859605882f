#pragma once

#include "ramvero/views/cramverooutputview.h"

#include <initializer_list>

class CCalcDataErtrag;

// What the sale and the rental result page share: a page is shown, and printed as page 2, only
// while the result names a usage in row A; the proceeds of the use rows and the parking spaces
// with their total, the rows "vor Steuern", the surplus word and the percentages.
class CErtragOutputView : public CRamveroOutputView
{
    Q_OBJECT

public:
    explicit CErtragOutputView(QWidget *parent);

    // "ÜBERSCHUSS" for a surplus above 0, else "UNTERDECKUNG".
    static CString SurplusWord(double surplus);
    // A percentage with two decimals, cut: 13.2075 gives "13,20 %".
    static CString Percent(double value);

protected:
    virtual const CCalcDataErtrag &Results() const = 0;
    bool HasResult() const override;

    // From the first proceeds row at y: "<verb>" with the usage name for rows A to D, then the
    // parking row, a row step apart, in the text font; "Gesamtnutzen" two lines below in the bold
    // font. Returns the y of "Gesamtnutzen".
    int DrawProceeds(RamveroPage &page, int x, int y, const CString &verb, const CString &parkingLabel,
                     const CString &tag, int valueLeft);
    // A bold row with "vor Steuern" in the text font beside the label; how much lower than one text
    // line it ends.
    int DrawBeforeTaxRow(RamveroPage &page, int x, int y, const CString &label, const CString &value);
    // Lines in the current font, one text line apart from y down; returns the y of the last.
    static int DrawLines(RamveroPage &page, int x, int y, std::initializer_list<const char *> lines);
};
