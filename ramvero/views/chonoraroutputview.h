#pragma once

#include "ramvero/calc/ccalcdatahonorar.h"
#include "ramvero/views/cramverooutputview.h"

// The result page of a fee calculation, "Ergebnis - Honorarermittlung": the eligible costs, the
// fees of the nine work phases with the basic fee, the extras with the additional fee, and the
// total with the value-added tax, each section closed by a rule.
class CHonorarOutputView : public CRamveroOutputView
{
    Q_OBJECT

public:
    explicit CHonorarOutputView(QWidget *parent = nullptr);

    // Shows a copy of the result with the document's project texts until the next one.
    void SetResults(const CCalcDataHonorar &results);
    const CCalcDataHonorar &GetResults() const { return m_results; }

protected:
    bool HasResult() const override { return m_bResultPresent; }
    CString PageTitle() const override;
    int PaperTop() const override;
    void DrawRows(RamveroPage &page, int x, int y) override;

private:
    CCalcDataHonorar m_results;
    bool m_bResultPresent = false;
};
