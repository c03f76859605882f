#pragma once

class CCalcDataHonorar;

// The amounts that the fee's result page and its export derive from a result, in double and
// unrounded: the surcharges and deductions as shares of the basic fee, and the total with the
// value-added tax at the fixed rate of 19 %, whatever the percentage presets say.
struct SHonorarSummen {
    explicit SHonorarSummen(const CCalcDataHonorar &result);

    double m_dUmbauzuschlag;       // m_dUZ / 100 × m_dH
    double m_dSonstigeZuschlaege;  // m_dSZ / 100 × m_dH
    double m_dAbzuege;             // m_dAB / -100 × m_dH: negative, -0 for no deduction
    double m_dGesamt;              // m_dH + m_dZ
    double m_dMehrwertsteuer;      // m_dGesamt × 0.19
    double m_dBrutto;              // m_dGesamt × 1.19
};
