#pragma once

#include "ramvero/calc/ccalcdataverkauf.h"
#include "ramvero/documents/cdataverkauf.h"
#include "ramvero/documents/certragdoc.h"

// The yield of selling the building ("Verkauf", *.rvk), with the sale calculation and its result
// page.
class CVerkaufDoc : public CErtragDoc
{
public:
    CVerkaufDoc();
    ~CVerkaufDoc() override;

    void ShowResults() override;
    CDataErtrag &Data() override { return m_data; }
    const CDataErtrag &Data() const override { return m_data; }
    const CCalcDataErtrag &Results() const override { return m_calc; }

    CDataVerkauf m_data;
    CDataVerkauf m_dataSaved;
    CCalcDataVerkauf m_calc;

protected:
    CDataErtrag &SavedData() override { return m_dataSaved; }
    const CDataErtrag &SavedData() const override { return m_dataSaved; }
    void CalcData() override;
    void FillResultTemplate(CRTFTemplateFile &file) const override;
};
