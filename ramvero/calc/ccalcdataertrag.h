#pragma once

#include "platform/mfc-core/cobject.h"
#include "platform/mfc-core/cstring.h"

#include <array>

class CDataErtrag;

// What the sale and the rental calculation share: the yield of the four use rows and the
// parking spaces, the equity interest and the balance. Amounts in the document's currency.
class CCalcDataErtrag : public CObject
{
public:
    ~CCalcDataErtrag() override = default;

    double m_dNutzenA = 0;       // proceeds or rents of use rows A to D
    double m_dNutzenB = 0;
    double m_dNutzenC = 0;
    double m_dNutzenD = 0;
    double m_dStellplaetze = 0;  // proceeds or rents of the parking spaces
    double m_dNutzenSumme = 0;   // sum of the rounded row and parking values
    double m_dZins = 0;          // on the borrowed part: interim interest, or interest and repayment
    double m_dEKZins = 0;        // equity interest
    double m_dKostenSumme = 0;   // sum of rounded values
    double m_dSumme = 0;         // surplus above 0, shortfall at or below 0
    double m_dRendite = 0;       // percent, not rounded
    std::array<CString, 4> m_strNutzung{};  // the use names of rows A to D, as in the record

protected:
    static constexpr double s_perMille = 1000;  // the rates are tenths of a percent
    // Added to every divisor, so that no division is by zero.
    static constexpr double s_divisorOffset = 0.0000001;

    CCalcDataErtrag() = default;
    CCalcDataErtrag(const CCalcDataErtrag &) = default;
    CCalcDataErtrag &operator=(const CCalcDataErtrag &) = default;

    // Copies the use names and fills the row values, the parking value, their sum and the equity
    // interest; `months` is 1 for selling prices and 12 for monthly rents.
    void CalcNutzen(const CDataErtrag &input, double months);
};
