#pragma once

#include "ramvero/calc/ccalcdatavermietung.h"
#include "ramvero/views/certragoutputview.h"

#include <QStringList>

// The result page of a rental document, "Ergebnis - Vermietung": the yearly costs against the
// yearly rents, the surplus, the initial net rental yield and the rent factor with its
// explanation and its verdict.
class CVermietungOutputView : public CErtragOutputView
{
    Q_OBJECT

public:
    explicit CVermietungOutputView(QWidget *parent = nullptr);

    // Shows a copy of the result with the document's project texts until the next one.
    void SetResults(const CCalcDataVermietung &results);
    const CCalcDataVermietung &GetResults() const { return m_results; }

    // The verdict on a rent factor as the page breaks it into lines; none for a factor that is
    // not a number.
    static QStringList VerdictLines(double rentFactor);

protected:
    const CCalcDataErtrag &Results() const override { return m_results; }
    CString PageTitle() const override;
    int PaperTop() const override;
    void DrawRows(RamveroPage &page, int x, int y) override;

private:
    // The explanation of the rent factor and the verdict below the rule at `rule`.
    void DrawRentFactor(RamveroPage &page, int x, int rule);

    CCalcDataVermietung m_results;
};
