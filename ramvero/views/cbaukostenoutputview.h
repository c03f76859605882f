#pragma once

#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/views/cramverooutputview.h"

class CBaukostenDoc;

// The result page of a cost estimate, "Ergebnis - Baukostenüberschlag": the cost groups KG 100 to
// KG 700, the unforeseen costs, the taxes and the gross total, then the cost per m² of main
// usable area with its advice.
class CBaukostenOutputView : public CRamveroOutputView
{
    Q_OBJECT

public:
    explicit CBaukostenOutputView(QWidget *parent = nullptr);

    // Shows a copy of the result with the document's project texts until the next one.
    void SetResults(const CCalcDataBaukosten &results);
    const CCalcDataBaukosten &GetResults() const { return m_results; }

protected:
    bool HasResult() const override { return m_bResultPresent; }
    CString PageTitle() const override;
    int PaperTop() const override;
    void DrawRows(RamveroPage &page, int x, int y) override;

private:
    CCalcDataBaukosten m_results;
    bool m_bResultPresent = false;
};
