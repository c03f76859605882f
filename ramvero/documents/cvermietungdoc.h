#pragma once

#include "ramvero/calc/ccalcdatavermietung.h"
#include "ramvero/documents/cdatavermietung.h"
#include "ramvero/documents/certragdoc.h"

// The yield of renting the building out ("Vermietung", *.rvm), with the rental calculation in the
// document's currency and its result page.
class CVermietungDoc : public CErtragDoc
{
public:
    CVermietungDoc();
    ~CVermietungDoc() override;

    void ShowResults() override;
    CDataErtrag &Data() override { return m_data; }
    const CDataErtrag &Data() const override { return m_data; }
    const CCalcDataErtrag &Results() const override { return m_calc; }

    CDataVermietung m_data;
    CDataVermietung m_dataSaved;
    CCalcDataVermietung m_calc;

protected:
    CDataErtrag &SavedData() override { return m_dataSaved; }
    const CDataErtrag &SavedData() const override { return m_dataSaved; }
    void CalcData() override;
    void FillResultTemplate(CRTFTemplateFile &file) const override;
};
