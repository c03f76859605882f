#pragma once

#include "ramvero/calc/ccalcdataverkauf.h"
#include "ramvero/views/certragoutputview.h"

// The result page of a sale document, "Ergebnis - Verkauf": investment, interim financing and
// equity interest against the proceeds, the surplus and the return, and the advice on financing
// and taxes with the possible saving of a quarter of the interim-financing interest.
class CVerkaufOutputView : public CErtragOutputView
{
    Q_OBJECT

public:
    explicit CVerkaufOutputView(QWidget *parent = nullptr);

    // Shows a copy of the result with the document's project texts until the next one.
    void SetResults(const CCalcDataVerkauf &results);
    const CCalcDataVerkauf &GetResults() const { return m_results; }

protected:
    const CCalcDataErtrag &Results() const override { return m_results; }
    CString PageTitle() const override;
    int PaperTop() const override;
    void DrawRows(RamveroPage &page, int x, int y) override;

private:
    // The advice below the rule at `rule`.
    void DrawAdvice(RamveroPage &page, int x, int rule);

    CCalcDataVerkauf m_results;
};
