#pragma once

#include "baukosten/model/cbaukostendoc.h"

#include <QString>

// The house the detail prices are calibrated on: an "Einfamilienhaus" of 140 m² living and 70 m²
// cellar area in the average region, with its quick estimate and the seven detail quantities.
struct ReferenceHouse {
    // Quick net building costs: 990.12969 × (140 + 0.7 × 70).
    static constexpr double quickNet = 187134.51141;

    static void Fill(CBaukostenDoc &doc)
    {
        doc.m_nWohnflaeche = 140;
        doc.m_nKellerflaeche = 70;
        doc.m_nBgMenge = 350;
        doc.m_nGrMenge = 100;
        doc.m_nAwMenge = 260;
        doc.m_nIwMenge = 220;
        doc.m_nDeMenge = 200;
        doc.m_nDaMenge = 160;
        doc.m_nTeMenge = 300;
        doc.CalcSchnell();
        doc.RecalcDetail();
    }

    // The number of a money text such as "1.234,56 EUR" or "10,69 EUR / m3".
    static double Amount(const CString &text)
    {
        QString number = text.ToQString().section(QLatin1Char(' '), 0, 0);
        number.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double value = number.toDouble(&ok);
        return ok ? value : qQNaN();
    }
};
