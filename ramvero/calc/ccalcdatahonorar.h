#pragma once

#include "platform/mfc-core/cobject.h"

class CDataHonorar;
class CRamveroApp;
class HoaiFeeTable;

// The architect's fee for buildings: eligible costs of the three groups of work phases, the
// phase fees from the fee table and the additional fee. Amounts in the document's currency.
class CCalcDataHonorar : public CObject
{
public:
    ~CCalcDataHonorar() override = default;

    // Currency id 2 uses the HOAI 2013 table and id 1 the older one. Any other currency is
    // converted into currency 1 for the older table and the amounts back afterwards; the record
    // itself is never changed.
    void Calc(const CDataHonorar &input, int currencyId, const CRamveroApp &app);

    // The fee of work phase 1 to 9 (m_dH1 to m_dH9).
    double PhaseFee(int phase) const;

    double m_dAK14 = 0;  // eligible costs of work phases 1 to 4
    double m_dAK57 = 0;  // 5 to 7
    double m_dAK89 = 0;  // 8 and 9
    double m_dH1 = 0;
    double m_dH2 = 0;
    double m_dH3 = 0;
    double m_dH4 = 0;
    double m_dH5 = 0;
    double m_dH6 = 0;
    double m_dH7 = 0;
    double m_dH8 = 0;
    double m_dH9 = 0;
    double m_dH = 0;   // basic fee: the sum of the rounded phase fees
    double m_dBL = 0;  // special services
    double m_dZL = 0;  // additional services
    double m_dSL = 0;  // other services
    double m_dZH = 0;  // time-based fee
    double m_dNK = 0;  // incidental expenses
    double m_dUZ = 0;  // rebuilding surcharge, whole percent of the basic fee
    double m_dSZ = 0;  // other surcharges, whole percent
    double m_dAB = 0;  // deductions, whole percent
    double m_dZ = 0;   // additional fee, not rounded

private:
    // The whole calculation in the currency of the given table.
    void CalcWithTable(const CDataHonorar &input, const HoaiFeeTable &table);
};
