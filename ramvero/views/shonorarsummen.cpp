/*
 * Turns a fee result's percentages into amounts of the basic fee and adds tax to the total.
 */
#include "ramvero/views/shonorarsummen.h"

#include "ramvero/calc/ccalcdatahonorar.h"

namespace {

constexpr double taxRate = 0.19;
constexpr double grossFactor = 1.19;

} // namespace

// Members are initialised in the order the header declares them, so m_dGesamt is ready before the
// tax and the gross amount read it.
SHonorarSummen::SHonorarSummen(const CCalcDataHonorar &result)
    : m_dUmbauzuschlag(result.m_dUZ / 100 * result.m_dH),
      m_dSonstigeZuschlaege(result.m_dSZ / 100 * result.m_dH),
      m_dAbzuege(result.m_dAB / -100 * result.m_dH),
      m_dGesamt(result.m_dH + result.m_dZ),
      m_dMehrwertsteuer(m_dGesamt * taxRate),
      m_dBrutto(m_dGesamt * grossFactor)
{
}
